#pragma once

#include <QString>

namespace platform {

// Texts cross interfaces as null-terminated UTF-16 (const char16_t*). The caller keeps
// the QString alive for the duration of the call; the callee copies what it keeps.
namespace Com {
inline const char16_t* wide(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

inline QString fromWide(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}
} // namespace Com

} // namespace platform
