#pragma once

class QApplication;
class QLabel;
class QString;
class QWidget;

namespace dayloom {

// The planner's look: colours and spacing shared by its windows.
namespace PlannerStyle {
void apply(QApplication& app);
// A page's title: large, bold, in the heading colour.
QLabel* pageHeading(const QString& objectName, QWidget* parent);
} // namespace PlannerStyle

} // namespace dayloom
