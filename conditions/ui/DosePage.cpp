/*
 * Builds the dose page: a question and a date line, two editable substance boxes with amount
 * fields, and save and clear buttons. open loads one day's dose record and remembers its month and
 * day, and save and clear then act on that remembered day. Their results come back through the
 * return value and the refusal text. Amounts are read and written through ReadingValue, so typed
 * text and stored numbers go through the same conversion.
 */
#include "conditions/ui/DosePage.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "foundation/DateFormat.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
QLineEdit* amountEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    // Amounts as readings are typed: "," or "." as the decimal separator in any locale.
    static const QRegularExpression amount(QStringLiteral("[0-9]{0,9}([.,][0-9]{0,2})?"));
    edit->setValidator(new QRegularExpressionValidator(amount, edit));
    return edit;
}

QComboBox* substanceBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(170);
    return box;
}

double amountOf(const QLineEdit* edit)
{
    // Text that ReadingValue::read cannot turn into a number, empty text included, counts as 0.
    return ReadingValue::read(edit->text()).value_or(0);
}
} // namespace

DosePage::DosePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageDose"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Question = new QLabel(this);
    Question->setObjectName(QStringLiteral("lblDoseQuestion"));
    Question->setStyleSheet(QStringLiteral("color: #1F3A4D;"));
    grid->addWidget(Question, 0, 0, 1, 3);
    DateLabel = new QLabel(this);
    DateLabel->setObjectName(QStringLiteral("lblDoseDate"));
    DateLabel->setStyleSheet(QStringLiteral("color: #2D7FF9; font-weight: 600;"));
    grid->addWidget(DateLabel, 1, 0, 1, 3);
    Substance1 = substanceBox(QStringLiteral("cboSubstance1"), this);
    Substance2 = substanceBox(QStringLiteral("cboSubstance2"), this);
    Amount1 = amountEdit(QStringLiteral("edtAmount1"), this);
    Amount2 = amountEdit(QStringLiteral("edtAmount2"), this);
    grid->addWidget(Substance1, 2, 0);
    grid->addWidget(Amount1, 2, 1);
    grid->addWidget(Substance2, 3, 0);
    grid->addWidget(Amount2, 3, 1);
    Save = new QPushButton(QStringLiteral("save"), this);
    Save->setObjectName(QStringLiteral("btnDoseSave"));
    Clear = new QPushButton(QStringLiteral("clear"), this);
    Clear->setObjectName(QStringLiteral("btnDoseClear"));
    grid->addWidget(Save, 2, 2);
    grid->addWidget(Clear, 3, 2);
    // The stretches in column 3 and row 4 keep the controls packed to the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    // Starts with both amounts at zero, formatted as the loaded amounts are.
    setAmounts(0, 0);
}

double DosePage::amount1() const
{
    return amountOf(Amount1);
}

double DosePage::amount2() const
{
    return amountOf(Amount2);
}

void DosePage::setAmounts(double amount1, double amount2)
{
    Amount1->setText(ReadingValue::showComputed(QStringLiteral("0.00"), amount1));
    Amount2->setText(ReadingValue::showComputed(QStringLiteral("0.00"), amount2));
}

void DosePage::open(const ReadingsStore& store, const QString& parameter, const QDate& date)
{
    // Only the month and day are kept. save takes the year as an argument, so it must be given the
    // year the day was opened for.
    m_month = date.month();
    m_day = date.day();
    Question->setText(QStringLiteral("What did you dose this day to change '") + parameter + QStringLiteral("'?"));
    DateLabel->setText(DateFormat::format(QStringLiteral("dddd mmm d "), date));
    const DoseRecord record = store.LoadDose(parameter, date.year(), m_month, m_day);
    // Each box offers both stored names, so either substance can be moved to the other line.
    for (QComboBox* box : {Substance1, Substance2}) {
        box->clear();
        box->addItems({record.Substance1, record.Substance2});
    }
    Substance1->setCurrentText(record.Substance1);
    Substance2->setCurrentText(record.Substance2);
    setAmounts(ReadingValue::value(record.Amount1, 0), ReadingValue::value(record.Amount2, 0));
}

bool DosePage::save(const ReadingsStore& store, const QString& parameter, int year, ReadingsTable& table,
                    QString* refusal)
{
    // No day has been opened, so nothing is checked or saved and refusal is left untouched.
    if (m_month == 0)
        return false;
    const QString s1 = Substance1->currentText().trimmed();
    const QString s2 = Substance2->currentText().trimmed();
    const double a1 = amount1();
    const double a2 = amount2();
    *refusal = ReadingsStore::checkDose(s1, s2, a1, a2);
    if (!refusal->isEmpty())
        return false;
    switch (store.SaveDose(parameter, year, m_month, m_day, s1, s2, a1, a2, &table)) {
    case ReadingsStore::DoseResult::Saved:
        DateLabel->setText(DateFormat::format(QStringLiteral("dddd mmm d "), QDate(year, m_month, m_day)) +
                           QStringLiteral(" data saved "));
        return true;
    case ReadingsStore::DoseResult::InvalidDate:
        *refusal = ReadingsStore::invalidDoseDateMessage();
        return false;
    case ReadingsStore::DoseResult::WriteFailed:
        Dialogs::instance().error(QStringLiteral("Could not save the dose file ") +
                                  store.DoseFileName(parameter, year));
        return false;
    }
    // Reached only by a result outside the three handled cases.
    return false;
}

bool DosePage::clear(ReadingsTable& table)
{
    // The amounts are emptied even when no day is open.
    setAmounts(0, 0);
    if (m_month == 0)
        return false;
    // Only the table's dose flag for the day is cleared. The other flags are written back
    // unchanged, and the store is not called.
    TCellData flags = table.flags(m_month, m_day);
    flags.HasDose = false;
    table.setFlags(m_month, m_day, flags);
    return true;
}

} // namespace conditions
