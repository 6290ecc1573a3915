#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace conditions {

class ReadingsStore;
class ReadingsTable;

// The bottom panel's note page: the day's note text and its buttons. The memo belongs to
// the day it was opened for, and is saved there whatever the window shows by then.
class NotePage : public QWidget
{
    Q_OBJECT

public:
    explicit NotePage(QWidget* parent);

    // Shows the note of a day of a log book and year.
    void open(const ReadingsStore& store, const QString& parameter, int year, int month, int day);
    // Saves the memo to its own day when it changed (empty text and the word "note" are not
    // saved); shown, the table of shownParameter and shownYear, gets the day's flag when it
    // is the note's own. A failed write is shown. False when there was nothing to save.
    bool saveToItsDay(const ReadingsStore& store, const QString& shownParameter, int shownYear, ReadingsTable& shown);
    // Deletes the note of its day (flag in table) and empties the memo; false with no day.
    bool deleteItsNote(const ReadingsStore& store, ReadingsTable& table);
    // The memo belongs to no day any more (another log book was opened).
    void forgetDay() { m_month = 0; }

    QLabel* Caption = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* ViewAll = nullptr;

signals:
    // The memo lost the keyboard focus.
    void memoLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_parameter;
    int m_year = 0;
    int m_month = 0; // 0: the memo belongs to no day
    int m_day = 0;
};

} // namespace conditions
