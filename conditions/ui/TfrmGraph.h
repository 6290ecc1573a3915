#pragma once

#include "conditions/core/GraphData.h"
#include "foundation/SaveResult.h"

#include <QDialog>

class QAbstractSeries;
class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QValueAxis;
namespace foundation {
class TPluginDir;
}

namespace conditions {

// What the readings window hands the graph window when it opens it.
struct GraphInputs
{
    QString Tank;
    QString Book;        // the selected log book
    int Year = 0;        // the displayed year
    QStringList Books;   // the log-book list, in list order
    QString Unit;        // the shown unit, empty when the log book has none
    QString Recommended; // the recommended text
};

// The large chart of one log book for one year: the readings as a line or as bars,
// compared with the safe limits, the doses, last year or another log book, with a
// statistics line; zoom, printing and saving as a JPEG picture. Series indexes follow
// the chart's fixed layout: 0 bars, 2 and 3 comparisons, 4 and 5 safe limits, 7 line.
class TfrmGraph : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SeriesCount = 8;

    TfrmGraph(const foundation::TPluginDir& dir, const GraphInputs& inputs, QWidget* parent);
    ~TfrmGraph() override;

    // Opens the window modally with the log book's safe limits and writes them back
    // when it closes.
    static void Open(const foundation::TPluginDir& dir, const GraphInputs& inputs, QWidget* parent);

    void FillCompareList();
    void Prepare();
    void PlotYear(int series, const QString& book, const QString& yearText);
    void PlotDoses();
    void PlotSafeValues();
    void cboCompareWithChange();
    bool SavePicture(const QString& fileName);
    void SaveClick();
    void PrintClick();
    // kind: a platform::PrintTarget::Kind.
    void printTo(int kind);
    void BarGraphClick();
    void LineGraphClick();
    void ZoomOut();
    void ZoomIn();
    void UnZoom();
    // Reads the limits of the log book into the fields, and writes them back.
    void ReadLimits();
    foundation::SaveResult WriteLimits() const;

    void selectCompare(int index);
    int compareIndex() const;
    QStringList compareItems() const;
    double high() const;
    double low() const;
    void setLimits(double high, double low); // as typed, then left

    const QList<GraphPoint>& points(int series) const { return m_points[series]; }
    bool seriesVisible(int series) const;
    bool limitsShown() const;
    QString note() const;
    QString parameterLabel() const;
    QString chartTitle() const;
    bool ready() const { return m_ready; }
    QChartView* chartView() const { return m_view; }

private:
    void clearSeries(int series);
    void setPoints(int series, const QList<GraphPoint>& points);
    void showSeries(int series, bool shown);
    void updateRange();
    // Draws a comparison series against the right-hand scale (own) or the readings' scale.
    void setOwnAxis(int series, bool own);
    void setLimitsShown(bool shown);
    double field(QLineEdit* edit) const;

    const foundation::TPluginDir& m_dir;
    GraphInputs m_in;
    QString m_unit;
    QString m_parenUnit;
    bool m_ready = false;
    QList<GraphPoint> m_points[SeriesCount];
    QAbstractSeries* m_series[SeriesCount] = {};

    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QDateTimeAxis* m_x = nullptr;
    QValueAxis* m_y = nullptr;
    QValueAxis* m_y2 = nullptr; // on the right: doses and another log book, in their own units
    QLabel* m_parameter = nullptr;
    QLabel* m_note = nullptr;
    QComboBox* m_compare = nullptr;
    QLineEdit* m_high = nullptr;
    QLineEdit* m_low = nullptr;
    QLabel* m_highCaption = nullptr;
    QLabel* m_lowCaption = nullptr;
    QLabel* m_compareCaption = nullptr;
    QRadioButton* m_line = nullptr;
    QRadioButton* m_bar = nullptr;
    QTimer* m_zoomTimer = nullptr; // the safe limits' late zoom
};

} // namespace conditions
