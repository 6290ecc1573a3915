#pragma once

class QApplication;

// The planner's look: colours and spacing shared by its windows.
namespace PlannerStyle
{
void apply(QApplication& app);
}
