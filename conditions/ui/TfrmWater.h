#pragma once

#include "conditions/ui/ViewFrame.h"

#include "conditions/core/WaterLog.h"
#include "conditions/core/WaterSheet.h"

namespace foundation {
class TLevelLog;
}
namespace foundation {
class TPluginDir;
}
class QChart;
class QChartView;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class QTreeWidget;

namespace conditions {

class TankPicture;

// The "Water Change" view of one tank: the history of partial water changes, the
// clean-water model with its grade, the charts and tank picture, the statistics sheet and
// the water change report page.
class TfrmWater : public ViewFrame
{
    Q_OBJECT

public:
    TfrmWater(const foundation::TPluginDir& dir, QWidget* parent, foundation::TLevelLog* log = nullptr);

    void setTank(const QString& tank, const QString& node);
    // Open for the tank set: list, sheet, tank values, save, report pictures.
    void Load();
    void Open(const QString& tank, const QString& node);
    // The page control that the host's Resize sizes.
    QTabWidget* PageControl() const { return m_pages; }

    // What the buttons do. AddClick asks through the water change dialog; AddChange is
    // the rest of it.
    void AddClick();
    void AddChange(const QDate& day, int percent);
    void DeleteClick();
    void Save();
    void ChartClick();
    void BackClick();
    void CalculateClick();
    // The clean-water model up to the selected row.
    void ComputeSelected();

    const QList<conditions::WaterChange>& changes() const { return m_changes; }
    const conditions::WaterTank& tankValues() const { return m_tank; }
    const conditions::WaterSheet& sheet() const { return m_sheet; }
    QString score() const;
    QString summary() const;
    QString chartTitle() const;
    QString cleanText() const;
    QString historyFile() const;
    QString sheetFile() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The sheet and the report pages, and the history unless it is as it was read.
    void saveFiles(bool history);
    QWidget* buildMainPage();
    QWidget* buildSheetPage();
    void fillList();
    void readTank();
    void rebuildSheet();
    void sheetToGrid();
    void gridToSheet();
    void writePictures();
    void reportPages();
    bool tankUsable() const;

    const foundation::TPluginDir& m_dir;
    foundation::TLevelLog* m_log;
    QString m_node;
    QList<conditions::WaterChange> m_changes;
    conditions::WaterTank m_tank;
    conditions::WaterSheet m_sheet;
    bool m_emptied = false; // the last entry was deleted: water.txt is written empty

    QTabWidget* m_pages = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_basedOn = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_clean = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    conditions::TankPicture* m_tankPicture = nullptr;
    QChart* m_history = nullptr;
    QChartView* m_historyView = nullptr;
    QChart* m_bars = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_sheetTitle = nullptr;
};

} // namespace conditions
