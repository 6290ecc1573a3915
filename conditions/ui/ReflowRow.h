#pragma once

#include <QWidget>

class QBoxLayout;

namespace conditions {

// A row of parts that stacks them one under the other when it is narrower than the parts
// need side by side, so a small window shows every part whole (inside a scroll area it
// then scrolls down) instead of squeezing and overlapping them.
class ReflowRow : public QWidget
{
    Q_OBJECT

public:
    explicit ReflowRow(QWidget* parent);

    QBoxLayout* row() const { return m_row; }
    bool stacked() const;
    // As narrow as the widest part, so the row is offered the width there is and can
    // choose how to lay its parts out.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width the parts need side by side.
    int sideBySideWidth() const;

    QBoxLayout* m_row;
};

} // namespace conditions
