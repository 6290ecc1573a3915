#pragma once

#include <QFrame>
#include <QMap>

#include <functional>

class QLabel;
class QStackedWidget;

namespace conditions {

// The panel under the readings: the unit calculators, the dose page and the note page,
// one at a time, with a close mark.
class BottomPanel : public QFrame
{
    Q_OBJECT

public:
    explicit BottomPanel(QWidget* parent);

    void addPage(const QString& name, QWidget* page);
    bool hasPage(const QString& name) const { return m_pages.contains(name); }
    QWidget* page(const QString& name) const { return m_pages.value(name); }
    // Shows the panel on the named page.
    void showPage(const QString& name);
    // The shown page's name; empty when the panel is hidden.
    QString shownPage() const;

signals:
    void pageChanged(const QString& name);
    void closed();

private:
    QLabel* m_caption = nullptr;
    QStackedWidget* m_stack = nullptr;
    QMap<QString, QWidget*> m_pages;
};

// The calculator pages "Temperature", "Salinity", "Calcium", "Alkalinity" and "Nitrate".
namespace CalculatorPages {
QStringList names();
// chartRequested(name) is called by the "Temperature Chart" and "Conversion Chart" links.
QWidget* create(const QString& name, QWidget* parent, const std::function<void(const QString&)>& chartRequested);
} // namespace CalculatorPages

} // namespace conditions
