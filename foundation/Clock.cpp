/*
 * A function-local static holds an optional time source; now() uses it when set and the system
 * clock otherwise, and today() follows now().
 */
#include "foundation/Clock.h"

namespace foundation {

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

namespace Clock {
QDateTime now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setNow(std::function<QDateTime()> s)
{
    source() = std::move(s);
}
} // namespace Clock

} // namespace foundation
