#include "host/ui/TfrmPrintable.h"

#include "host/core/PrintableForms.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace platform;

namespace tidewell {

TfrmPrintable::TfrmPrintable(const QString& installDir, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintable"));
    setWindowTitle(QStringLiteral("Printable Forms"));
    setStyleSheet(QStringLiteral("QDialog#frmPrintable { background: #F4F7FA; }"
                                 "QLabel#lblHeader { font-size: 15pt; font-weight: 600; color: #1F3A4D; }"
                                 "QLabel#lblParam { font-size: 11pt; color: #2D6F9F; }"
                                 "QListWidget#Department { background: #FFFFFF; border: 1px solid #D8DEE4;"
                                 " font-size: 10pt; outline: 0; }"
                                 "QListWidget#Department::item { height: 28px; }"
                                 "QListWidget#Department::item:selected { background: #2D7FF9; color: white; }"
                                 "QScrollArea#ScrollBox { border: 1px solid #D8DEE4; }"
                                 "QWidget#ScrollViewport, QStackedWidget#PageControl { background: #E9EEF2; }"));
    auto* outer = new QHBoxLayout(this);
    Department = new QListWidget(this);
    Department->setObjectName(QStringLiteral("Department"));
    Department->setFixedWidth(150);
    outer->addWidget(Department);

    auto* right = new QVBoxLayout();
    outer->addLayout(right, 1);
    auto* head = new QHBoxLayout();
    auto* header = new QLabel(QStringLiteral("Form"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    head->addWidget(header);
    lblParam = new QLabel(this);
    lblParam->setObjectName(QStringLiteral("lblParam"));
    head->addWidget(lblParam, 1);
    right->addLayout(head);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->viewport()->setObjectName(QStringLiteral("ScrollViewport"));
    m_pages = new QStackedWidget();
    m_pages->setObjectName(QStringLiteral("PageControl"));
    for (const PrintableForms::Sheet& sheet : PrintableForms::sheets()) {
        Department->addItem(sheet.caption);
        QImage picture(PrintableForms::picturePath(installDir, sheet));
        auto* label = new QLabel(m_pages);
        label->setObjectName(QStringLiteral("page") + sheet.caption);
        label->setProperty("caption", sheet.caption);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (picture.isNull())
            label->setText(QStringLiteral("The form picture \"%1\" is missing.").arg(sheet.file));
        else
            label->setPixmap(QPixmap::fromImage(picture));
        m_pictures.append(picture);
        m_pages->addWidget(label);
    }
    scroll->setWidget(m_pages);
    scroll->setWidgetResizable(false);
    m_pages->adjustSize();
    right->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    connect(print, &QPushButton::clicked, this, &TfrmPrintable::SpeedButton1Click);
    bottom->addWidget(print);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    right->addLayout(bottom);

    connect(Department, &QListWidget::itemSelectionChanged, this, &TfrmPrintable::DepartmentClick);
    // The first sheet is chosen a moment after the window shows, as if the user had clicked it.
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("StartTimer"));
    m_startTimer->setInterval(300);
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        m_startTimer->stop();
        Department->setCurrentRow(0);
        DepartmentClick();
    });
    m_startTimer->start();
    resize(900, 760);
}

void TfrmPrintable::DepartmentClick()
{
    const QListWidgetItem* item = Department->currentItem();
    if (!item || !item->isSelected())
        return;
    lblParam->setText(u'\'' + item->text() + QStringLiteral("' printable form"));
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->property("caption").toString() == item->text())
            m_pages->setCurrentIndex(i);
    }
}

int TfrmPrintable::shownSheet() const
{
    return m_pages->currentIndex();
}

void TfrmPrintable::SpeedButton1Click()
{
    const int index = shownSheet();
    if (m_pictures.value(index).isNull()) {
        Dialogs::instance().message(
            Dialogs::Warning, windowTitle(),
            QStringLiteral("The form picture \"%1\" is missing.").arg(PrintableForms::sheets().value(index).file));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PrintableForms::sheets().value(index).caption);
    if (!Dialogs::instance().choosePrinter(printer))
        return;
    if (printSheet(printer, index).isEmpty())
        Dialogs::instance().message(Dialogs::Error, windowTitle(), QStringLiteral("The form could not be printed."));
}

QRect TfrmPrintable::printSheet(QPrinter& printer, int index) const
{
    const QImage picture = m_pictures.value(index);
    if (picture.isNull())
        return {};
    QPainter painter;
    if (!painter.begin(&printer))
        return {};
    // The picture is laid out in hundredths of an inch, so it prints the same size at any
    // printer resolution.
    const QRect target = PrintableForms::printRect(picture.size(), printer.logicalDpiX(), printer.logicalDpiY());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.end();
    return target;
}

void TfrmPrintable::open(const QString& installDir, QWidget* parent)
{
    TfrmPrintable form(installDir, parent);
    Dialogs::instance().runModal(form);
}

} // namespace tidewell
