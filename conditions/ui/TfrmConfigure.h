#pragma once

#include "conditions/ui/ViewFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
namespace foundation {
class TPluginDir;
}
namespace platform {
class UndoBar;
}

namespace conditions {

class TConfig;

// The plug-in's page in the host's settings: its log books (add, delete) and the currency
// and kWh price the power-cost figures use. Every close writes "config.ini". A deleted log
// book can be taken back from the undo bar until the offer ends or the page closes.
class TfrmConfigure : public ViewFrame
{
    Q_OBJECT

public:
    TfrmConfigure(const foundation::TPluginDir& dir, TConfig& config, QWidget* parent);
    ~TfrmConfigure() override;

    // edName is cleaned when it is left, so before "Add" runs.
    void NameExit();
    void AddClick();
    void DeleteClick();
    // Stores the price and currency and writes "config.ini"; false when it could not.
    bool SaveClick();
    void FillList();
    platform::UndoBar* undoBar() const { return m_undoBar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildBooksPage();
    QWidget* buildOptionsPage();

    const foundation::TPluginDir& m_dir;
    TConfig& m_config;
    bool m_saved = false; // written by the last close; the destructor need not again
    QListWidget* m_lbox = nullptr;
    QLineEdit* m_edName = nullptr;
    QComboBox* m_cboDollar = nullptr;
    QLabel* m_symbol = nullptr;
    QLineEdit* m_edPrice = nullptr;
    platform::UndoBar* m_undoBar = nullptr;
};

} // namespace conditions
