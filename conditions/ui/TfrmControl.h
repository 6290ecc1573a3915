#pragma once

#include <QWidget>

namespace conditions {

// The control page: a placeholder for plug-ins that drive equipment.
class TfrmControl : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmControl(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace conditions
