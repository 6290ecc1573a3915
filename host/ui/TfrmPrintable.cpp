/*
 * Shows a modal window of blank form pictures, one stacked page per sheet from
 * PrintableForms::sheets(), and prints the sheet on show or writes it to PDF. The constructor
 * loads every picture once into m_pictures, in the same order as the pages. A page index therefore
 * doubles as a picture index for printShown and printSheet. A missing picture still gets a page,
 * with a text note and a null image. open builds the window on the stack and runs it modally, so
 * the window lives only for that call.
 */
#include "host/ui/TfrmPrintable.h"

#include "host/core/PrintableForms.h"
#include "platform/Dialogs.h"
#include "platform/ui/PrintTarget.h"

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

TfrmPrintable::TfrmPrintable(const QString& installDir, QWidget* parent)
    : ToolWindow(QStringLiteral("frmPrintable"), QStringLiteral("Printable Forms"), QStringLiteral("Form"),
                 QStringLiteral("QScrollArea#ScrollBox { border: 1px solid #D8DEE4; }"
                                "QWidget#ScrollViewport, QStackedWidget#PageControl { background: #E9EEF2; }"),
                 parent)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->viewport()->setObjectName(QStringLiteral("ScrollViewport"));
    QStackedWidget* stack = pages();
    for (const PrintableForms::Sheet& sheet : PrintableForms::sheets()) {
        QImage picture(PrintableForms::picturePath(installDir, sheet));
        auto* label = new QLabel(stack);
        label->setObjectName(QStringLiteral("page") + sheet.caption);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (picture.isNull())
            label->setText(QStringLiteral("The form picture \"%1\" is missing.").arg(sheet.file));
        else
            label->setPixmap(QPixmap::fromImage(picture));
        // Appended even when null, so m_pictures keeps one entry per sheet and stays aligned with
        // the page indexes.
        m_pictures.append(picture);
        addPage(label, sheet.caption);
    }
    scroll->setWidget(stack);
    // The stack is not stretched to the viewport; adjustSize gives it its natural size, so
    // pictures show at full size and the area scrolls around them.
    scroll->setWidgetResizable(false);
    stack->adjustSize();
    body()->addWidget(scroll, 1);

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    connect(print, &QPushButton::clicked, this, &TfrmPrintable::SpeedButton1Click);
    auto* pdf = new QPushButton(QStringLiteral("Save as PDF…"), this);
    pdf->setObjectName(QStringLiteral("btnSavePdf"));
    connect(pdf, &QPushButton::clicked, this, &TfrmPrintable::savePdfClick);
    finish({print, pdf}, 300);
    resize(900, 760);
}

QString TfrmPrintable::paramText(const QString& caption) const
{
    // Example: the caption "pH" gives "'pH' printable form".
    return u'\'' + caption + QStringLiteral("' printable form");
}

int TfrmPrintable::shownSheet() const
{
    return pages()->currentIndex();
}

void TfrmPrintable::SpeedButton1Click()
{
    printShown(false);
}

void TfrmPrintable::savePdfClick()
{
    printShown(true);
}

void TfrmPrintable::printShown(bool toPdf)
{
    const int index = shownSheet();
    // QList::value gives a null image for an index out of range, such as -1 when no page is
    // current, so that case also gets this warning, naming the file of a default sheet.
    if (m_pictures.value(index).isNull()) {
        Dialogs::instance().message(
            Dialogs::Warning, windowTitle(),
            QStringLiteral("The form picture \"%1\" is missing.").arg(PrintableForms::sheets().value(index).file));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PrintableForms::sheets().value(index).caption);
    // Returns false when the user cancels the choice; nothing is printed then.
    if (!PrintTarget::choose(printer, toPdf ? PrintTarget::Pdf : PrintTarget::Printer))
        return;
    // The picture was checked above, so an empty rectangle here means the painter could not start
    // on the chosen printer or file.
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
