#pragma once

#include <QImage>
#include <QWidget>

class QChartView;

namespace conditions {

// The tank picture of the water change view: 129 pixels of water, the clean part drawn
// over the old water from the bottom up.
class TankPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TankPicture(QWidget* parent);
    void setOverlayHeight(int pixels);
    int overlayHeight() const { return m_overlay; }
    QSize sizeHint() const override { return {150, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_overlay = 0;
};

// The water picture of the water change dialog: its level drops by the share changed.
class WaterLevelPicture : public QWidget
{
    Q_OBJECT

public:
    explicit WaterLevelPicture(QWidget* parent);
    void setPercent(int percent);
    QSize sizeHint() const override { return {120, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};

// A chart drawn into a picture of the view's own size (650 x 400 while it has none).
QImage chartImage(QChartView* view);

} // namespace conditions
