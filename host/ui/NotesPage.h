#pragma once

#include "host/core/Journal.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace tidewell {

class BrowserPage;

// The "Notes" view: the journal's edit page (entry list, title, text, owner photo) and its
// "Preview" tab showing the page the report site publishes.
class NotesPage : public QWidget
{
    Q_OBJECT
public:
    explicit NotesPage(QWidget* parent = nullptr);
    ~NotesPage() override;

    // Points the page at a blog folder: shows its photo, its entries and the newest entry.
    // Problems are shown on the page rather than in a message.
    void OpenJournal(const QString& blogDir);
    Journal* journal() const { return m_journal.get(); }

    bool LoadList();
    void ShowEntry();
    void DeleteEntry();
    void WriteJournalPage();
    void changePhoto();
    void editIntro();
    // The ID of the entry shown; 0 when none.
    qint64 shownId() const { return m_shownId; }
    // Selects the list row of an entry (the first row when it is not listed) and shows it.
    void selectEntry(qint64 id);

signals:
    void publishRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEditPage();
    void newClick();
    void cancelClick();
    void saveClick();
    void saveItClick();
    void linkClick();
    void appendText(const QString& text);
    void setEditing(bool adding);
    void showPhoto();
    void showState(const QString& text);
    void tabChanged(int index);

    std::unique_ptr<Journal> m_journal;
    qint64 m_shownId = 0;

    QTabWidget* m_tabs;
    QTreeWidget* vl;
    QLineEdit* ebName;
    QLabel* Post_Date;
    QPlainTextEdit* memNotes;
    QLabel* Blog_Photo;
    QLabel* lblState;
    QPushButton* btnNew;
    QPushButton* btnSaveIt;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QPushButton* btnDelete;
    BrowserPage* wbBlog;
};

} // namespace tidewell
