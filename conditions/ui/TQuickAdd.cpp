/*
 * Dialog that collects one typed value for each given parameter, plus a date. The constructor adds
 * one labelled line edit per Row, in the order given, and records each parameter with its edit in
 * m_values. entries() and valueEdit() both read through those pairs, so callers get the typed text
 * back after the dialog closes.
 */
#include "conditions/ui/TQuickAdd.h"

#include "foundation/Clock.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace foundation;

namespace conditions {

TQuickAdd::TQuickAdd(const QList<Row>& rows, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QuickAdd"));
    setWindowTitle(QStringLiteral("Quick Add"));
    auto* outer = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Enter the readings of one day. Empty rows are left alone."), this);
    intro->setStyleSheet(QStringLiteral("color: #5B6B78;"));
    outer->addWidget(intro);
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight);
    const int year = Clock::today().year();
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    // The date range runs from January 1 to December 31 of the clock's current year.
    m_date->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    m_date->setDate(Clock::today());
    form->addRow(QStringLiteral("Date"), m_date);
    for (const Row& row : rows) {
        auto* edit = new QLineEdit(this);
        // The object name is built from the parameter, so each edit can be found by name.
        edit->setObjectName(QStringLiteral("qa_") + row.Parameter);
        edit->setMaximumWidth(120);
        // Example labels: "Temperature" with unit "°C" gives "Temperature (°C)"; "pH" with unit
        // "pH" or with no unit gives "pH ".
        form->addRow(rowKey(row.Parameter, row.Unit), edit);
        m_values.append({row.Parameter, edit});
    }
    outer->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

QString TQuickAdd::rowKey(const QString& parameter, const QString& unit)
{
    if (unit.isEmpty() || unit == parameter)
        return parameter + u' ';
    return parameter + QStringLiteral(" (") + unit + u')';
}

QDate TQuickAdd::date() const
{
    return m_date->date();
}

void TQuickAdd::setDate(const QDate& date)
{
    m_date->setDate(date);
}

QList<TQuickAdd::Entry> TQuickAdd::entries() const
{
    QList<Entry> list;
    for (const auto& [parameter, edit] : m_values) {
        // Text that is only whitespace trims to empty, and that row produces no entry.
        const QString text = edit->text().trimmed();
        if (!text.isEmpty())
            list.append({parameter, text});
    }
    return list;
}

QLineEdit* TQuickAdd::valueEdit(const QString& parameter) const
{
    // When a parameter appears twice, the first row's edit is returned; a name that no row has
    // gives nullptr.
    for (const auto& [name, edit] : m_values)
        if (name == parameter)
            return edit;
    return nullptr;
}

} // namespace conditions
