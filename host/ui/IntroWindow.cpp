#include "host/ui/IntroWindow.h"

#include "host/ui/BrowserPage.h"
#include "platform/TextFile.h"
#include "platform/ui/XmlHighlighter.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace platform;

namespace tidewell {

IntroWindow::IntroWindow(const QString& introPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QStringLiteral("Edit / Preview "));
    resize(640, 480);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabsIntro"));
    auto* editor = new QPlainTextEdit(tabs);
    editor->setObjectName(QStringLiteral("memIntro"));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(TextFile::read(introPath).value_or(QString()));
    new XmlHighlighter(editor->document());
    tabs->addTab(editor, QStringLiteral("Edit"));
    auto* preview = new BrowserPage(QStringLiteral("wbIntro"), tabs);
    preview->showsLocalPages();
    tabs->addTab(preview, QStringLiteral("Preview"));
    // The browser starts only when its tab is first shown.
    connect(tabs, &QTabWidget::currentChanged, this, [tabs, preview, introPath](int index) {
        if (tabs->widget(index) == preview && preview->target().isEmpty())
            preview->load(QUrl::fromLocalFile(introPath));
    });
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(row);
}

} // namespace tidewell
