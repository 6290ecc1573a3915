#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace conditions {

// The bottom panel's dose page: two substances and the amounts dosed on one day.
class DosePage : public QWidget
{
    Q_OBJECT

public:
    explicit DosePage(QWidget* parent);

    // Amounts as typed in the user's locale; 0 when empty or not a number.
    double amount1() const;
    double amount2() const;
    void setAmounts(double amount1, double amount2);

    QLabel* Question = nullptr;
    QLabel* DateLabel = nullptr;
    QComboBox* Substance1 = nullptr;
    QComboBox* Substance2 = nullptr;
    QLineEdit* Amount1 = nullptr;
    QLineEdit* Amount2 = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Clear = nullptr;
};

} // namespace conditions
