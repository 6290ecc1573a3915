/*
 * Walks each widget under root that is visible relative to it, skipping Qt's internal qt_ parts.
 * Labels and buttons are checked along with their text; combo boxes, spin boxes and line edits are
 * checked without text, and other widgets are skipped. A widget is reported when it is smaller
 * than its smallest size, or when its geometry does not fit inside its parent's rect. Each report
 * is one line giving the name or class, up to 40 characters of text, and both sizes.
 */
#include "tests/support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace LayoutCheck {
QStringList squeezed(const QWidget& root)
{
    QStringList found;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        // Parts of a control (a spin box's line edit) are the control's business.
        if (!w->isVisibleTo(&root) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else if (!qobject_cast<const QComboBox*>(w) && !qobject_cast<const QAbstractSpinBox*>(w) &&
                 !qobject_cast<const QLineEdit*>(w))
            continue;
        // expandedTo takes the larger value in each dimension: a hint of 80x20 and a minimum of
        // 100x10 give 100x20.
        const QSize smallest = w->minimumSizeHint().expandedTo(w->minimumSize());
        const bool cut = w->width() < smallest.width() || w->height() < smallest.height();
        // geometry is in the parent's coordinates, so it is compared with the parent's rect, which
        // starts at 0,0.
        const bool outside = w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry());
        if (cut || outside)
            found.append(QStringLiteral("%1: \"%2\" %3x%4, needs %5x%6%7")
                             .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->objectName(),
                                  text.left(40))
                             .arg(w->width())
                             .arg(w->height())
                             .arg(smallest.width())
                             .arg(smallest.height())
                             .arg(outside ? QStringLiteral(", outside its parent") : QString()));
    }
    return found;
}
} // namespace LayoutCheck
