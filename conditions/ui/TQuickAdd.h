#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

class QDateEdit;
class QLineEdit;

namespace conditions {

// "Quick Add": one day's readings of every log book at once.
class TQuickAdd : public QDialog
{
    Q_OBJECT

public:
    struct Row
    {
        QString Parameter;
        QString Unit;
    };
    struct Entry
    {
        QString Parameter;
        QString Text; // as typed, trimmed
    };

    // The date is limited to the current year (today's year of the clock).
    TQuickAdd(const QList<Row>& rows, QWidget* parent);

    // parameter + " (" + unit + ")"; parameter + " " without a unit or when the unit is the name.
    static QString rowKey(const QString& parameter, const QString& unit);

    QDate date() const;
    void setDate(const QDate& date);
    // Rows with a non-empty value, in order.
    QList<Entry> entries() const;
    QLineEdit* valueEdit(const QString& parameter) const;

private:
    QDateEdit* m_date = nullptr;
    QList<QPair<QString, QLineEdit*>> m_values;
};

} // namespace conditions
