#pragma once

#include <QWidget>

namespace dayloom {
class TimeTracker;

// The time grid: a date header over 33 day columns, the hour labels on the left, each
// column's total on top and its 48 half-hour slots below. It paints what the tracker holds
// and reports clicks on slots; the tracker decides what a click does.
class TimeGridView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LabelWidth = 60;
    static constexpr int HeaderRowHeight = 14;
    static constexpr int TotalRowHeight = 16;
    static constexpr int SlotHeight = 7;

    explicit TimeGridView(const TimeTracker& tracker, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The cell of a day column (1..33) and slot (1..48), or of its total with slot 0.
    QRect cellRect(int column, int slot) const;

signals:
    void slotClicked(int column, int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int columnWidth() const;
    int columnLeft(int column) const;
    int slotTop(int slot) const;
    void paintHeader(class QPainter& p) const;
    void paintLabels(class QPainter& p) const;

    const TimeTracker& m_tracker;
};
} // namespace dayloom
