#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QDate;

namespace conditions {

class ReadingsStore;
class ReadingsTable;

// The bottom panel's dose page: two substances and the amounts dosed on one day.
class DosePage : public QWidget
{
    Q_OBJECT

public:
    explicit DosePage(QWidget* parent);

    // Shows what was dosed on a day of a log book; Save and Clear act on that day.
    void open(const ReadingsStore& store, const QString& parameter, const QDate& date);
    // Saves what is typed for the day into the log book and year (the day's flag in table).
    // True when saved; a refused dose leaves its reason in refusal; a failed write is shown.
    bool save(const ReadingsStore& store, const QString& parameter, int year, ReadingsTable& table, QString* refusal);
    // Empties the amounts and the day's dose flag in table; false with no day open.
    bool clear(ReadingsTable& table);

    // Amounts as typed in the user's locale; 0 when empty or not a number.
    double amount1() const;
    double amount2() const;
    void setAmounts(double amount1, double amount2);

    QLabel* Question = nullptr;
    QLabel* DateLabel = nullptr;
    QComboBox* Substance1 = nullptr;
    QComboBox* Substance2 = nullptr;
    QLineEdit* Amount1 = nullptr;
    QLineEdit* Amount2 = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Clear = nullptr;

private:
    int m_month = 0; // 0: no day open
    int m_day = 0;
};

} // namespace conditions
