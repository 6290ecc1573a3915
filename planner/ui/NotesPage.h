#pragma once

#include "planner/core/NoteList.h"
#include "platform/ui/PrintTarget.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace dayloom {

class DayPageHost;

// The "Notes" page: the six note lists of the selected entry, one tab each, with a heading
// and a line saying what the list is for. A list is written when it changed and something
// switches away (another entry, leaving the list, Save All, exit).
class NotesPage : public QWidget
{
    Q_OBJECT

public:
    NotesPage(DayPageHost* host, QWidget* parent = nullptr);
    ~NotesPage() override;

    // Loads the entry's lists from its data folder; the entry "Summary" shows every list
    // across the project list instead. Unsaved lists are written first.
    void load(const QString& entry, const QString& dataFolder, const QStringList& entries, const QString& documentsDir);
    // Writes every changed list; false when one could not be written (it stays changed and the
    // status line says so).
    bool saveAll();
    // Forgets the lists without writing them (their entry was deleted).
    void forget();

    void clearText(); // asks first
    void printCurrent(platform::PrintTarget::Kind target = platform::PrintTarget::Printer);
    void openLinkAtCaret();

    QTabWidget* tabs() const { return m_tabs; }
    QPlainTextEdit* edit(int tab) const;
    const NoteList& list(int tab) const;
    QString printTitle() const; // "'" + entry + ">" + the tab's caption + "'"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tab;
    bool saveTab(Tab& tab, bool trim);
    void setHeadings(const QString& entry);

    DayPageHost* m_host;
    QTabWidget* m_tabs;
    std::vector<std::unique_ptr<Tab>> m_lists;
    QString m_entry;
    bool m_loading = false;
};

} // namespace dayloom
