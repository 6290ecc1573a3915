#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTimer;

namespace tidewell {

// "Convert": temperature, salinity, alkalinity and nitrogen figures between units. Each page
// holds a row of fields; the two buttons between neighbours convert one into the other.
class TForm_Convert : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Convert(QWidget* parent = nullptr);

    void DepartmentClick();
    QLineEdit* field(const QString& name) const;
    // Shows the first page, as a right click on the "Alkalinity" page does.
    void showFirstPage();

    static void open(QWidget* parent);

private:
    void convert(QLineEdit* from, QLineEdit* to, double (*formula)(double), int decimals);

    QListWidget* Department;
    QLabel* lblParam;
    QStackedWidget* m_pages;
    QTimer* m_startTimer;
};

} // namespace tidewell
