#pragma once

#include "conditions/ui/ViewFrame.h"

#include "conditions/core/TankPhysics.h"

#include <QMap>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
namespace foundation {
class TLevelLog;
}
namespace foundation {
class TPluginDir;
}

namespace conditions {

class TConfig;

// The "Calculations" view of one tank: shape, dimensions, walls, water, substrate, rock,
// plumbing and lighting in; volumes, weights, pressure, evaporation, light, flow, heating
// and salt out. Inputs and figures live in the host's "aquariums.ini" ("Tank_" + tank) and
// every change rebuilds the calculation report pages.
class TfrmPhysics : public ViewFrame
{
    Q_OBJECT

public:
    enum Page
    {
        TankPage = 0,
        PlumbingPage = 1,
        WiringPage = 2
    };

    TfrmPhysics(const foundation::TPluginDir& dir, TConfig& config, foundation::TLevelLog* log, QWidget* parent);
    ~TfrmPhysics() override;

    void Open(const QString& tank);
    // Saves the inputs, computes and shows the figures, writes them, rebuilds the pages.
    // Inputs that cannot be a tank empty the figures and say why (in a box when asked).
    void CalculateClick(bool tellProblems = true);
    void ShowPage(Page page);
    // The recommendation figures ("More") or the basic ones ("Back").
    void MoreClick();
    void BackClick();
    // Copies a picture the user picks as the page's diagram; clear deletes it.
    void ChangeDiagramClick(const QString& kind);
    void ClearDiagramClick(const QString& kind);

    conditions::TankInputs Inputs() const;
    const conditions::TankFigures& Figures() const { return m_figures; }
    // The shown text of a figure's label ("Water Volume: 59 litres").
    QString FigureText(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTankPage();
    QWidget* buildDiagramPage(const QString& kind, QSpinBox*& amount, const QString& amountUnit);
    QWidget* buildShapePage(int shape);
    void showInputs(const conditions::TankInputs& tank);
    void shapeChanged(int shape);
    void setUnitCaptions();
    void showFigures();
    bool saveInputs();
    void rebuildReports();
    void loadDiagram(const QString& kind);
    // ReportImageDir + tank + "-" + kind + suffix; empty for a tank name that cannot be a file name.
    QString diagramFile(const QString& kind, const QString& suffix) const;
    QString section() const { return QStringLiteral("Tank_") + tank(); }

    const foundation::TPluginDir& m_dir;
    TConfig& m_config;
    foundation::TLevelLog* m_log;
    bool m_open = false;
    bool m_closed = false;
    conditions::TankFigures m_figures;

    QLabel* m_lblTank = nullptr;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_cboShape = nullptr;
    QLabel* m_imgShape = nullptr;
    QStackedWidget* m_pgShape = nullptr;
    QList<QMap<QString, QSpinBox*>> m_dimensions; // per shape, by key
    QList<QLabel*> m_sizedIn;
    QSpinBox* m_height = nullptr;
    QDoubleSpinBox* m_level = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_material = nullptr;
    QDoubleSpinBox* m_walls = nullptr;
    QDoubleSpinBox* m_substrate = nullptr;
    QComboBox* m_substrateType = nullptr;
    QSpinBox* m_rock = nullptr;
    QComboBox* m_rockType = nullptr;
    QDoubleSpinBox* m_extra = nullptr;
    QSpinBox* m_flowRate = nullptr;
    QSpinBox* m_light = nullptr;
    QMap<QString, QLabel*> m_unitLabels; // "H", "level", "Walls", "Substrate", "Rock", "Extra"
    QStackedWidget* m_results = nullptr;
    QMap<QString, QLabel*> m_figureLabels;
    QLabel* m_salt = nullptr;
    QLabel* m_problem = nullptr;
    QMap<QString, QLabel*> m_diagrams; // "Plumbing", "Wiring"
};

} // namespace conditions
