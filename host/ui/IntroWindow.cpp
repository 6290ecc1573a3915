/*
 * A modal editor for the intro text, with a preview of the page made from it that starts only when
 * first shown. The text is read once in the constructor. save() writes it, clears the document's
 * modified flag, emits saved() so the owner can rebuild the page, and then reloads the preview if
 * it was ever shown. Every way of closing goes through reject(), which asks confirmClose() before
 * dropping unsaved edits.
 */
#include "host/ui/IntroWindow.h"

#include "host/ui/BrowserPage.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/ui/XmlHighlighter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

IntroWindow::IntroWindow(const QString& introPath, const QString& pagePath, QWidget* parent)
    : QDialog(parent), m_introPath(introPath), m_pagePath(pagePath)
{
    setObjectName(QStringLiteral("frmIntro"));
    // The [*] placeholder shows a mark while the editor's document is modified, through the
    // modificationChanged connection below.
    setWindowTitle(QStringLiteral("Edit Intro - %1[*]").arg(QDir::toNativeSeparators(introPath)));
    resize(640, 480);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* saveAction = file->addAction(QStringLiteral("&Save"));
    saveAction->setObjectName(QStringLiteral("mnuIntroSave"));
    saveAction->setShortcut(QKeySequence::Save);
    // The result is dropped here because save() already reports a failure itself.
    connect(saveAction, &QAction::triggered, this, [this] { (void)save(); });
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("E&xit"));
    connect(exitAction, &QAction::triggered, this, &IntroWindow::reject);
    exitAction->setObjectName(QStringLiteral("mnuIntroExit"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabsIntro"));
    m_editor = new QPlainTextEdit(tabs);
    m_editor->setObjectName(QStringLiteral("memIntro"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A file that cannot be read leaves the editor empty rather than stopping the window.
    m_editor->setPlainText(TextFile::read(introPath).value_or(QString()));
    new XmlHighlighter(m_editor->document());
    tabs->addTab(m_editor, QStringLiteral("Edit"));
    m_preview = new BrowserPage(QStringLiteral("wbIntro"), tabs);
    m_preview->showsLocalPages();
    tabs->addTab(m_preview, QStringLiteral("Preview"));
    // The browser starts only when its tab is first shown.
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
        if (tabs->widget(index) == m_preview)
            showPreview();
    });
    connect(m_preview, &BrowserPage::browserRequested, this,
            [this] { Shell::openUrlOrTell(QUrl::fromLocalFile(m_pagePath).toString()); });
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);

    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    connect(exit, &QPushButton::clicked, this, &IntroWindow::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(tabs, 1);
    layout->addLayout(row);
}

SaveResult IntroWindow::save()
{
    // A false result means the write failed: the modified flag and the text are left as they were,
    // so the title keeps its mark.
    if (SaveResult failed = TextFile::write(m_introPath, m_editor->toPlainText()); !failed) {
        Dialogs::instance().error(failed.message());
        return failed;
    }
    m_editor->document()->setModified(false);
    // Emitted before the preview reloads, so a directly connected slot that rewrites the page runs
    // first and the preview then shows the new page.
    emit saved();
    // A preview already shown follows the page made from the saved text.
    if (!m_preview->target().isEmpty())
        m_preview->load(QUrl::fromLocalFile(m_pagePath));
    return SaveResult::saved();
}

bool IntroWindow::confirmClose()
{
    if (!m_editor->document()->isModified())
        return true;
    const QString question =
        QStringLiteral("Do you want to save changes to '%1'?").arg(QFileInfo(m_introPath).fileName());
    // Yes closes only if the save worked; No closes and drops the edits; any other answer keeps
    // the window open.
    switch (Dialogs::instance().question(QString(), question, true)) {
    case Dialogs::Yes:
        return save().ok();
    case Dialogs::No:
        return true;
    default:
        return false;
    }
}

void IntroWindow::reject()
{
    if (confirmClose())
        QDialog::reject();
}

void IntroWindow::showPreview()
{
    // An empty target means nothing was loaded yet; later visits to the tab keep the page already
    // shown, and save() does the reloading.
    if (m_preview->target().isEmpty())
        m_preview->load(QUrl::fromLocalFile(m_pagePath));
}

} // namespace tidewell
