#pragma once

#include <QDateTime>
#include <functional>

namespace foundation {

// The one seam for "now": tests pin it, everything else asks it.
namespace Clock {
QDateTime now();
QDate today();
void setNow(std::function<QDateTime()> source); // empty restores the system clock
} // namespace Clock

} // namespace foundation
