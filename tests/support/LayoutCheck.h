#pragma once

#include <QStringList>

class QWidget;

// Whether a window shows all it holds at a given size.
namespace LayoutCheck {
// The shown labels, buttons and fields under root that are smaller than their smallest
// size (a cut text, a squeezed control) or reach out of their parent; each as
// "objectName or class: text, size, smallest size". Empty when everything fits.
QStringList squeezed(const QWidget& root);
} // namespace LayoutCheck
