#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace dayloom {

// Plain lists of text on paper: a title rule at the top of each page, "Page n" at the
// bottom, on a 3 x 5 inch index card or an 8 x 11 inch sheet.
namespace ListPrinter {

enum class Paper
{
    Card,
    Sheet
};

// Asks "You are about to print " + title + ". Are your printing on index cards?" (Yes: card,
// No: sheet, Cancel: nothing), then the printer dialog; says how many pages were printed.
void printTitled(const QString& title, const QStringList& lines, QWidget* parent);

// Sets the paper and prints; the number of pages, 0 when the printer could not start.
int print(QPrinter& printer, Paper paper, const QString& title, const QStringList& lines);

} // namespace ListPrinter

} // namespace dayloom
