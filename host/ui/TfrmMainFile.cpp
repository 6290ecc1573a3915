// The File, Aquarium and Settings menus of the main window.
#include "foundation/SafeName.h"
#include "host/core/Migration.h"
#include "host/core/TConfig.h"
#include "host/core/TankEditor.h"
#include "host/core/TfrmFile.h"
#include "host/core/plugin/TPlugin.h"
#include "host/ui/MainMenus.h"
#include "host/ui/PreferencesDialog.h"
#include "host/ui/TankDialogs.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/UndoBar.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

using namespace foundation;
using namespace platform;

namespace tidewell {

void TfrmMain::createFileManager()
{
    TfrmFile::Hooks hooks;
    // Opening unpacks beside the data root and saving writes beside the file, so a stop
    // mid-way leaves both as they were: both may be cancelled.
    hooks.busy = [this](const QString& text) {
        m_wait.reset();
        if (!text.isEmpty())
            m_wait = std::make_unique<ProgressWindow>(text, ProgressWindow::CanCancel, this);
    };
    hooks.progress = [this](int percent) { return !m_wait || m_wait->step(percent); };
    hooks.dataRootChanged = [this](const QString& base, bool tellPlugins) { dataRootChanged(base, tellPlugins); };
    m_file = std::make_unique<TfrmFile>(*m_context.dir(), *m_context.log(), hooks);
    m_file->UseDefault(false);
}

void TfrmMain::dataRootChanged(const QString& base, bool tellPlugins)
{
    if (tellPlugins && m_plugins) {
        hidePluginPages();
        m_plugins->SetDataRoot(base);
    }
    // The journal travels with the data: a tank file's entries and photo are its own.
    if (const TDir* dir = m_context.dir(); dir && m_notes->journal())
        m_notes->OpenJournal(dir->BlogDir);
    ShowRecentFiles();
}

void TfrmMain::ShowRecentFiles()
{
    m_menus->showRecent(m_file ? m_file->Recent : QStringList());
}

void TfrmMain::afterFileCommand(bool isDefault)
{
    restoreHeldTanks();
    LoadTrack();
    ShowRecentFiles();
    m_menus->DefaultFile->setChecked(isDefault);
    file_name->setText(m_file->label());
    m_menus->FolderFileDir->setEnabled(!m_file->CurrentPath.isEmpty());
    // What the windows wrote to show the file is not a change of the user's.
    m_file->markUnchanged();
    fileStateChanged();
}

bool TfrmMain::openTankFile(const QString& path)
{
    settleDeletions();
    if (!m_file || !m_file->OpenFile(path))
        return false;
    afterFileCommand(false);
    return true;
}

void TfrmMain::wireFileMenus()
{
    MainMenus& m = *m_menus;
    m.DefaultFile->setCheckable(true);
    m.DefaultFile->setChecked(true);
    for (QAction* a : {m.NewFile, m.OpenFile, m.DefaultFile, m.Save, m.SaveAs, m.AddTank, m.RenameTank, m.DeleteTank,
                       m.ApplicationSettings, m.Migrate})
        a->setEnabled(true);
    connect(m.NewFile, &QAction::triggered, this, [this] {
        settleDeletions();
        if (m_file && m_file->NewFile())
            afterFileCommand(false);
    });
    connect(m.OpenFile, &QAction::triggered, this, [this] {
        settleDeletions();
        if (m_file && m_file->OpenDialog())
            afterFileCommand(false);
    });
    for (QAction* recent : m.RecentFile)
        connect(recent, &QAction::triggered, this, [this, recent] { openTankFile(recent->text()); });
    connect(m.DefaultFile, &QAction::triggered, this, [this] {
        settleDeletions();
        if (!m_file)
            return;
        m_file->UseDefault(true);
        afterFileCommand(true);
    });
    // Saving never changes the data root; the tree is rebuilt all the same, as after every
    // File command.
    connect(m.Save, &QAction::triggered, this, [this] {
        settleDeletions();
        if (m_file && m_file->Save())
            afterFileCommand(m_menus->DefaultFile->isChecked());
    });
    connect(m.SaveAs, &QAction::triggered, this, [this] {
        settleDeletions();
        if (m_file && m_file->SaveAs())
            afterFileCommand(m_menus->DefaultFile->isChecked());
    });
    connect(m.FolderFileDir, &QAction::triggered, this, [this] {
        if (m_file && !m_file->CurrentPath.isEmpty())
            Shell::openPath(QFileInfo(m_file->CurrentPath).absolutePath());
    });
    auto tankWindow = [this](auto makeDialog) {
        return [this, makeDialog] {
            if (!m_context.config())
                return;
            TankEditor editor = tankEditor();
            auto dialog = makeDialog(editor);
            Dialogs::instance().runModal(*dialog);
            LoadTrack();
        };
    };
    connect(m.AddTank, &QAction::triggered, this,
            tankWindow([this](TankEditor& e) { return std::make_unique<AddTankDialog>(e, this); }));
    connect(m.RenameTank, &QAction::triggered, this,
            tankWindow([this](TankEditor& e) { return std::make_unique<RenameTankDialog>(e, this); }));
    connect(m.DeleteTank, &QAction::triggered, this, &TfrmMain::deleteTank);
    connect(m.ApplicationSettings, &QAction::triggered, this, [this] {
        if (!m_context.config())
            return;
        PreferencesDialog dialog(*m_context.config(), QApplication::applicationFilePath(), preferenceRows(), this);
        Dialogs::instance().runModal(dialog);
        // A plug-in row hid the docked page: the page shown before comes back, while the
        // window that held the plug-in's settings still exists to be hidden.
        restorePluginPage();
    });
    connect(m.Migrate, &QAction::triggered, this, [this] {
        settleDeletions();
        const TDir* dir = m_context.dir();
        if (!dir || Dialogs::instance().confirm(QString(), Migration::confirmText(dir->UserDataDir)) != Dialogs::Yes)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Migration(*dir, *m_context.log()).Run();
        QApplication::restoreOverrideCursor();
        Dialogs::instance().info(Migration::doneText());
        Shell::openPath(m_context.log()->CurrentFile());
    });
}

TankEditor TfrmMain::tankEditor() const
{
    return TankEditor(*m_context.config(), m_context.dir()->ConfigDir + QStringLiteral("aquariums.ini"),
                      m_context.dir()->NotesDir,
                      SafeName::folderIn(m_context.dir()->DataRoot, QStringLiteral("todo_data")));
}

void TfrmMain::deleteTank()
{
    if (!m_context.config())
        return;
    TankEditor editor = tankEditor();
    DeleteTankDialog dialog(editor, this);
    Dialogs::instance().runModal(dialog);
    LoadTrack();
    const std::optional<DeletionHold::Slot> held = dialog.held();
    if (!held)
        return;
    const DeletionHold::Slot slot = *held;
    m_undoBar->offer(
        QStringLiteral("Deleted tank '%1'.").arg(slot.label),
        [this, slot] {
            const SaveResult back = tankEditor().restore(slot);
            if (!back) {
                // The slot stays held: the next start brings the tank back.
                Dialogs::instance().error(back.message());
                return false;
            }
            LoadTrack();
            if (const QList<QTreeWidgetItem*> found = tv2->findItems(slot.label, Qt::MatchExactly); !found.isEmpty()) {
                tv2->setCurrentItem(found.first());
                tv2Click();
            }
            return true;
        },
        [this, slot] { (void)tankEditor().hold().discard(slot); });
}

void TfrmMain::settleDeletions()
{
    if (m_undoBar)
        m_undoBar->settle();
}

void TfrmMain::restoreHeldTanks()
{
    if (!m_context.config() || !m_context.dir())
        return;
    // Read the root's own list first: the editor writes it back with the tank in its place.
    m_context.config()->Read(m_context.dir()->ConfigDir);
    for (const QString& name : tankEditor().restoreLeftovers())
        m_context.log()->Info(QStringLiteral("Tank brought back: ") + name +
                              QStringLiteral(" (the program ended before its deletion was final)"));
}

bool TfrmMain::confirmClose()
{
    if (!m_file || !m_file->hasChanges())
        return true;
    switch (Dialogs::instance().question(QString(), QStringLiteral("Do you want to save changes?"), true)) {
    case Dialogs::Cancel:
        return false;
    case Dialogs::Yes:
        // A save that failed (it said why) or was cancelled keeps the window open.
        return m_file->Save().ok();
    default:
        return true;
    }
}

} // namespace tidewell
