#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;

namespace conditions {

class ReadingsChart;
class ReadingsStore;

// The Graph page of the readings window: the chart of the shown log book and year, the
// "Compare With:" list (doses, last year, other log books), line or bars, and zoom.
class MonitorGraphPage : public QWidget
{
    Q_OBJECT

public:
    explicit MonitorGraphPage(QWidget* parent);

    ReadingsChart* chart() const { return m_chart; }
    // The log book and year the comparisons are read for; store may be null.
    void setBook(const ReadingsStore* store, const QString& parameter, int year);
    // Fills the comparison list: the fixed entries, then every other log book.
    void fillCompareList(const QStringList& books);
    // Back to the line style, no comparison, no zoom (a new log book or year).
    void resetView();
    // The list's row: 1 and 2 the doses, 3 last year, further rows other log books.
    void CompareClick(int index);
    // A narrow view gets a narrower comparison list.
    void setNarrow(bool narrow);

signals:
    void backClicked();

private:
    const ReadingsStore* m_store = nullptr;
    QString m_parameter;
    int m_year = 2006;
    ReadingsChart* m_chart = nullptr;
    QListWidget* m_compare = nullptr;
};

} // namespace conditions
