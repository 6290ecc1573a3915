#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QMenu;

namespace dayloom {

class DayPageHost;

// The "Files" page: the entries of the selected project's collect folder (folders first,
// then files, by name), a menu to make, rename and delete them, and the files dropped on
// the window copied in.
class FilesPage : public QWidget
{
    Q_OBJECT

public:
    FilesPage(DayPageHost* host, QWidget* parent = nullptr);

    // The collect folder (created when missing) becomes the root; projectFolder is its parent.
    void setRoot(const QString& entry, const QString& projectFolder, const QString& collectFolder);
    const QString& root() const { return m_root; }

    void refresh();
    void newTextFile();
    void renameFocused(); // asks for the new name
    void deleteFocused(); // asks first; to the trash
    void openFocused();
    void openCollectFolder();
    // Copies the files among paths into the collect folder; folders and vanished files are
    // named in one message. Returns how many files were copied.
    int dropFiles(const QStringList& paths);

    QListWidget* list() const { return m_list; }
    QMenu* menu() const { return m_menu; }
    QString focusedName() const;

private:
    DayPageHost* m_host;
    QString m_root;
    QString m_projectFolder;
    QLabel* m_heading;
    QLabel* m_links;
    QListWidget* m_list;
    QMenu* m_menu;
};

} // namespace dayloom
