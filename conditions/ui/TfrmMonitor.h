#pragma once

#include "conditions/ui/ViewFrame.h"

#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReadingsTable.h"
#include "conditions/ui/TQuickAdd.h"

#include <QList>
#include <QMetaObject>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
namespace foundation {
class TLevelLog;
}
namespace foundation {
class TPluginDir;
}

namespace conditions {

class BottomPanel;
class DosePage;
class NotePage;
class ReadingsChart;
class ReadingsGrid;
class MonitorGraphPage;
class MonitorHelpPage;

// The "Chemistry" view of one tank: the year table of one log book at a time, typed in,
// converted to the other units, annotated with notes and doses, charted and compared.
// Every full save also writes the chart picture and the chemistry report pages.
class TfrmMonitor : public ViewFrame
{
    Q_OBJECT

public:
    enum Page
    {
        DataPage = 0,
        GraphPage = 1,
        HelpPage = 2
    };

    TfrmMonitor(const foundation::TPluginDir& dir, foundation::TLevelLog* log, QWidget* parent);
    ~TfrmMonitor() override;

    void Open(const QString& tank);
    // The host-given size the layout follows (initially 650 high).
    void setLayoutSize(int height, int width);
    void layoutControls();
    // The one-shot save shortly after opening, so the picture and reports are fresh.
    void StartSaveTimer(int intervalMs = 1000);

    int LayoutHeight = 650;
    int LayoutWidth = 0;

    QString Parameter() const { return m_parameter; }
    int Year() const { return m_year; }
    bool dirty() const { return m_dirty; }
    bool Loaded() const { return m_loaded; }
    ReadingsGrid* DataGrid() const { return m_data; }
    ReadingsGrid* currentGrid() const { return m_current; }
    ReadingsChart* Chart() const { return m_chart; }
    conditions::MonitorGraphPage* Graph() const { return m_graph; }
    conditions::MonitorHelpPage* Help() const { return m_help; }
    const ReadingsStore* Store() const { return m_store.get(); }
    // The unit of the shown grid (the current unit on the data page).
    QString shownUnit() const;

    // The full save: chart picture, readings file, report pages, unit files. When the
    // readings cannot be written the edits stay, the table stays dirty and the message
    // names the file.
    bool FullSave();
    // Saves when the table holds unsaved edits (closing, hiding, leaving the grid); false
    // when they could not be written.
    bool saveIfDirty();

    // What the buttons and menu items do.
    void selectLogBook(const QString& name);
    // Shows a log book of the list with the table of year; an unknown name changes nothing.
    void showBook(const QString& name, int year);
    void YearPrevClick();
    void YearNextClick();
    void NoteClick();
    void NoteSaveClick();
    void NoteDeleteClick();
    void ViewNotesClick();
    void DoseClick();
    void DoseSaveClick();
    void DoseClearClick();
    void ConvertClick();
    void ShowPage(Page page);
    void HelpClick();
    void QuickAddClick();
    void applyQuickAdd(const QDate& date, const QList<TQuickAdd::Entry>& entries);
    void AutoCalculateClick();
    void ImportHistoryClick();
    void ExportClick();
    void ImportClick();
    void PrintChartClick();
    // kind: a platform::PrintTarget::Kind.
    void printChartTo(int kind);
    void ClearChartClick();
    void OpenDataFolderClick();
    void FindProductsClick();
    void LogfileClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildDataPage(QWidget* page);
    QMenu* buildMenu();
    // Asks "Save Changes?" when dirty; Yes saves, No forgets the edits (undoing what the
    // autosave wrote). False when the edits could not be saved: stay where you are.
    bool confirmLeave();
    // Shows the log book's table of year: the year changes only with its table.
    void loadBook(const QString& name, int year);
    void loadTable();
    void setupUnitBar();
    void unitPageChanged(int index);
    void unitChosen(int index);
    void showYear();
    void fillCompareList();
    void readingEdited(int month, int day);
    void dayClicked(int month, int day);
    void autosaveTick();
    // Asks before relabelling readings with another unit; false to keep the unit.
    bool confirmUnitSwitch(const QString& from, const QString& to);
    void bottomPageChanged(const QString& name);
    void saveShownNote();
    void showMessage(const QString& text);
    void showRecommended(const QString& text);
    bool inDataGrid(const QWidget* widget) const;
    QString calculatorPageFor(const QString& parameter) const;
    QStringList logBooks() const;

    const foundation::TPluginDir& m_dir;
    foundation::TLevelLog* m_log;
    std::unique_ptr<ReadingsStore> m_store;
    QString m_parameter;
    int m_year = 2006;
    int m_openedYear = 2006;
    bool m_dirty = false;
    bool m_loaded = false;
    bool m_saving = false;
    ReadingsTable m_savedTable; // the table as loaded or last saved
    bool m_autosaved = false;   // the autosave wrote edits the user has not confirmed
    bool m_saveFailed = false;  // the last full save could not write the readings
    QStringList m_pageUnits;    // unit of each unit page, page 0 the current unit

    QWidget* m_bookColumn = nullptr;
    QListWidget* m_books = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_work = nullptr;
    QStackedWidget* m_pgMain = nullptr;
    QPushButton* m_btnHelp = nullptr;
    QLabel* m_lblParam = nullptr;
    QLabel* m_lblYear = nullptr;
    QLineEdit* m_recommended = nullptr;
    QPushButton* m_btnConvert = nullptr;
    QWidget* m_unitBar = nullptr;
    QComboBox* m_cboUnit = nullptr;
    QPushButton* m_btnAutoCalc = nullptr;
    QPushButton* m_btnImportHistory = nullptr;
    QTabWidget* m_pgParam = nullptr;
    ReadingsGrid* m_data = nullptr;
    QList<ReadingsGrid*> m_converted;
    ReadingsGrid* m_current = nullptr;
    conditions::MonitorGraphPage* m_graph = nullptr;
    conditions::MonitorHelpPage* m_help = nullptr;
    ReadingsChart* m_chart = nullptr; // the graph page's
    BottomPanel* m_bottom = nullptr;
    NotePage* m_notePage = nullptr;
    DosePage* m_dosePage = nullptr;
    QTimer* m_autosave = nullptr;
    QTimer* m_openSave = nullptr;
    QMetaObject::Connection m_focusWatch;
};

} // namespace conditions
