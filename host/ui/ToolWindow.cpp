#include "host/ui/ToolWindow.h"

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
    setStyleSheet(QStringLiteral("QDialog#%1 { background: #F4F7FA; }"
                                 "QLabel#lblHeader { font-size: 15pt; font-weight: 600; color: #1F3A4D; }"
                                 "QLabel#lblParam { font-size: 11pt; color: #2D6F9F; }"
                                 "QListWidget#Department { background: #FFFFFF; border: 1px solid #D8DEE4;"
                                 " font-size: 10pt; outline: 0; }"
                                 "QListWidget#Department::item { height: 28px; }"
                                 "QListWidget#Department::item:selected { background: #2D7FF9; color: white; }")
                      .arg(objectName) +
                  style);
    auto* outer = new QHBoxLayout(this);
    Department = new QListWidget(this);
    Department->setObjectName(QStringLiteral("Department"));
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

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    connect(Department, &QListWidget::itemSelectionChanged, this, &ToolWindow::DepartmentClick);
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("StartTimer"));
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        m_startTimer->stop();
        Department->setCurrentRow(0);
        DepartmentClick();
    });
}

void ToolWindow::addPage(QWidget* page, const QString& caption)
{
    Department->addItem(caption);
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
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    m_body->addLayout(bottom);
    m_startTimer->setInterval(startDelayMs);
    m_startTimer->start();
}

void ToolWindow::DepartmentClick()
{
    const QListWidgetItem* item = Department->currentItem();
    if (!item || !item->isSelected())
        return;
    lblParam->setText(paramText(item->text()));
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->property("caption").toString() == item->text())
            m_pages->setCurrentIndex(i);
    }
}

} // namespace tidewell
