/*
 * Decides where a QPrinter's pages go: the print dialog, or a PDF file named after the document
 * and placed in a folder remembered in the settings store between runs. choose() sends Pdf
 * requests, and prints that find no printer and no file set, through choosePdf(). Restore records
 * the output file name when it is built and puts it back when it is destroyed, re-applying the
 * page layout each time the file changes.
 */
#include "platform/ui/PrintTarget.h"

#include "platform/Dialogs.h"
#include "platform/RegistryStore.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform {

namespace {
const QString Key = QStringLiteral("Software/Quillfen/Printing");
const QString FolderValue = QStringLiteral("PdfFolder");

// A document title as a file name: no separators or characters file managers stumble on.
QString fileNameFor(const QString& documentName)
{
    QString name = documentName.simplified();
    // Each run of separators, wildcards, quotes, pipes or control characters becomes one hyphen:
    // "Q3: a/b" becomes "Q3- a-b".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]+"));
    name.replace(unsafe, QStringLiteral("-"));
    // Leading dots and hyphens go: "..notes" becomes "notes".
    while (name.startsWith(u'.') || name.startsWith(u'-'))
        name.remove(0, 1);
    // A title that is empty, or made only of dots and hyphens, becomes "document".
    if (name.isEmpty())
        name = QStringLiteral("document");
    // The stem is cut to 120 characters, so the name is at most 124 with ".pdf".
    return name.left(120) + QStringLiteral(".pdf");
}
} // namespace

bool PrintTarget::printerInstalled()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QString PrintTarget::noPrinterQuestion()
{
    return QStringLiteral("No printer is installed. Save the pages as a PDF file instead?");
}

QString PrintTarget::lastFolder()
{
    const QString saved = RegistryStore().read(Key, FolderValue);
    // A saved folder is used only while it still exists as a directory.
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return saved;
    const QString documents = StandardFolders::documents();
    return documents.isEmpty() ? QDir::homePath() : documents;
}

bool PrintTarget::choosePdf(QPrinter& printer, const QString& documentName)
{
    const QString name = fileNameFor(documentName.isEmpty() ? printer.docName() : documentName);
    QString file = Dialogs::instance().saveFileName(QStringLiteral("Save as PDF"), QDir(lastFolder()).filePath(name),
                                                    QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return false;
    // "report" becomes "report.pdf"; "report.txt" keeps its own suffix.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    // The chosen file's folder is stored for the next lastFolder().
    RegistryStore().write(Key, FolderValue, QFileInfo(file).absolutePath());
    // The page layout the print path set stays: only where the pages go changes.
    const QPageLayout layout = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(layout);
    return true;
}

bool PrintTarget::choose(QPrinter& printer, Kind kind, const QString& documentName)
{
    if (kind == Pdf)
        return choosePdf(printer, documentName);
    // Without a printer, Qt would quietly write a PDF somewhere; the user is asked instead.
    if (printer.outputFileName().isEmpty() && !printerInstalled()) {
        // Any answer but Yes cancels the whole print.
        if (Dialogs::instance().question(QString(), noPrinterQuestion()) != Dialogs::Yes)
            return false;
        return choosePdf(printer, documentName);
    }
    // With a printer installed, or a file already set, the print dialog decides.
    return Dialogs::instance().choosePrinter(printer);
}

PrintTarget::Restore::Restore(QPrinter& printer) : m_printer(printer), m_file(printer.outputFileName())
{
}

bool PrintTarget::Restore::savingPdf() const
{
    // Any change of file name since construction counts as a PDF chosen for this print.
    return m_printer.outputFileName() != m_file;
}

PrintTarget::Restore::~Restore()
{
    if (m_printer.outputFileName() == m_file)
        return;
    const QPageLayout layout = m_printer.pageLayout();
    m_printer.setOutputFileName(m_file);
    // The layout is re-applied after the file name changes, as in choosePdf().
    m_printer.setPageLayout(layout);
}

} // namespace platform
