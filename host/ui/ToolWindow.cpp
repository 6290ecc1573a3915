/*
 * Builds the frame shared by the tool windows. The topic list sits on the left, and the right-hand
 * column holds a header line, the pages, and the bottom bar once finish adds it. A subclass calls
 * addPage for each topic, places pages() inside body(), and then calls finish, which starts a
 * timer that fires once to select row 0. DepartmentClick matches the selected item's text against
 * each page's "caption" property, shows that page, and asks the subclass's paramText for the
 * header text. The look is one stylesheet whose colours follow the palette.
 */
#include "host/ui/ToolWindow.h"

#include "platform/ui/Tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tidewell {

ToolWindow::ToolWindow(const QString& objectName, const QString& title, const QString& header, const QString& style,
                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // A light window of its own on a light desktop; on a dark one the desktop's colours, with
    // the headings' colours mirrored to stay readable.
    namespace Tones = platform::Tones;
    const QPalette& p = palette();
    const bool dark = Tones::isDark(p);
    // %1 is this window's object name, so the rules hit only this dialog, not dialogs it opens.
    // The caller's style is appended last, so on equal specificity its rules win.
    setStyleSheet(QStringLiteral("QDialog#%1 { background: %2; }"
                                 "QLabel#lblHeader { font-size: 15pt; font-weight: 600; color: %3; }"
                                 "QLabel#lblParam { font-size: 11pt; color: %4; }"
                                 "QListWidget#Department { background: %5; border: 1px solid %6;"
                                 " font-size: 10pt; outline: 0; }"
                                 "QListWidget#Department::item { height: 28px; }"
                                 "QListWidget#Department::item:selected { background: #1F6FE0; color: white; }")
                      .arg(objectName, dark ? QStringLiteral("palette(window)") : QStringLiteral("#F4F7FA"),
                           Tones::onWindow(p, QColor(0x1F, 0x3A, 0x4D)).name(),
                           Tones::onWindow(p, QColor(0x2D, 0x6F, 0x9F)).name(),
                           dark ? QStringLiteral("palette(base)") : QStringLiteral("#FFFFFF"),
                           dark ? QStringLiteral("palette(mid)") : QStringLiteral("#D8DEE4")) +
                  style);
    auto* outer = new QHBoxLayout(this);
    Department = new QListWidget(this);
    Department->setObjectName(QStringLiteral("Department"));
    // The topic column never grows; stretch 1 on the body below gives the body all extra width.
    Department->setFixedWidth(150);
    outer->addWidget(Department);

    m_body = new QVBoxLayout();
    outer->addLayout(m_body, 1);
    auto* head = new QHBoxLayout();
    auto* headerLabel = new QLabel(header, this);
    headerLabel->setObjectName(QStringLiteral("lblHeader"));
    head->addWidget(headerLabel);
    lblParam = new QLabel(this);
    lblParam->setObjectName(QStringLiteral("lblParam"));
    head->addWidget(lblParam, 1);
    m_body->addLayout(head);

    // The stack goes into no layout here; the subclass places it through pages() and body().
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    connect(Department, &QListWidget::itemSelectionChanged, this, &ToolWindow::DepartmentClick);
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("StartTimer"));
    // Stopping first makes the timer fire once. DepartmentClick is also called directly, so the
    // header is set even when selecting row 0 signals no selection change. With no topics, nothing
    // gets selected and DepartmentClick returns early.
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        m_startTimer->stop();
        Department->setCurrentRow(0);
        DepartmentClick();
    });
}

void ToolWindow::addPage(QWidget* page, const QString& caption)
{
    Department->addItem(caption);
    // The page is found later by this caption, not by its index.
    page->setProperty("caption", caption);
    m_pages->addWidget(page);
}

void ToolWindow::finish(const QList<QPushButton*>& buttons, int startDelayMs)
{
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    for (QPushButton* button : buttons)
        bottom->addWidget(button);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Enter closes, as Escape does; printing is a click (or its key) away.
    close->setDefault(true);
    // Close accepts rather than rejects; it comes after the subclass's buttons.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    m_body->addLayout(bottom);
    // The countdown starts here, when finish runs, not when the window is shown; the first topic
    // gets chosen once the event loop runs after startDelayMs.
    m_startTimer->setInterval(startDelayMs);
    m_startTimer->start();
}

void ToolWindow::DepartmentClick()
{
    const QListWidgetItem* item = Department->currentItem();
    // A deselected or missing item leaves both the header and the page as they were.
    if (!item || !item->isSelected())
        return;
    lblParam->setText(paramText(item->text()));
    // No break, so if two pages share a caption, the later one is shown.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->property("caption").toString() == item->text())
            m_pages->setCurrentIndex(i);
    }
}

} // namespace tidewell
