#pragma once

#include <QString>

class QPrinter;

namespace platform {

// Where a print goes: a printer, or a PDF file. Every print path asks here, so each one offers
// the PDF the same way and the file chooser starts in the folder used last.
class PrintTarget
{
public:
    enum Kind
    {
        Printer, // the print dialog; with no printer installed, a PDF file is offered instead
        Pdf      // "Save as PDF…": a file name is asked for
    };

    // Points printer at what the user chose and returns true; false when the user chose
    // neither. documentName names the suggested file (printer's document name when empty).
    static bool choose(QPrinter& printer, Kind kind, const QString& documentName = QString());
    // Asks for a PDF file name and sets printer to write it; false when cancelled.
    static bool choosePdf(QPrinter& printer, const QString& documentName = QString());
    static bool printerInstalled();

    // The folder the PDF chooser starts in: the one a PDF was saved to last, else Documents.
    static QString lastFolder();
    // The question asked when a print finds no printer installed.
    static QString noPrinterQuestion();

    // Puts a printer that lives on (a window's own) back on its printer when the scope ends, so a
    // PDF chosen for one print does not catch the next.
    class Restore
    {
    public:
        explicit Restore(QPrinter& printer);
        ~Restore();
        // True once a PDF file was chosen for this print.
        bool savingPdf() const;
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;

    private:
        QPrinter& m_printer;
        QString m_file;
    };
};

} // namespace platform
