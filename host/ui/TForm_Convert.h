#pragma once

#include "host/ui/ToolWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTimer;

namespace tidewell {

// "Convert": temperature, salinity, alkalinity and nitrogen figures between units. Each page
// holds a row of fields; the two buttons between neighbours convert one into the other.
class TForm_Convert : public ToolWindow
{
    Q_OBJECT

public:
    explicit TForm_Convert(QWidget* parent = nullptr);

    QLineEdit* field(const QString& name) const;
    // Shows the first page, as a right click on the "Alkalinity" page does.
    void showFirstPage();

    static void open(QWidget* parent);

protected:
    QString paramText(const QString& caption) const override;

private:
    void convert(QLineEdit* from, QLineEdit* to, double (*formula)(double), int decimals);
};

} // namespace tidewell
