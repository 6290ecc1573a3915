#pragma once

class QApplication;

namespace dayloom {

// The planner's look: colours and spacing shared by its windows.
namespace PlannerStyle {
void apply(QApplication& app);
}

} // namespace dayloom
