#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// Basic types of the in-process component layer. Everything here is plain data so it
// crosses a library boundary unchanged.
namespace Com {
using HResult = std::int32_t;

// Zero or positive is success, negative is failure.
constexpr HResult Ok = 0;
constexpr HResult False = 1;
constexpr HResult NotImplemented = static_cast<HResult>(0x80004001u);
constexpr HResult NoInterface = static_cast<HResult>(0x80004002u);
constexpr HResult Pointer = static_cast<HResult>(0x80004003u);
constexpr HResult Fail = static_cast<HResult>(0x80004005u);
constexpr HResult Unexpected = static_cast<HResult>(0x8000FFFFu);
constexpr HResult OutOfMemory = static_cast<HResult>(0x8007000Eu);
constexpr HResult InvalidArg = static_cast<HResult>(0x80070057u);
constexpr HResult NoAggregation = static_cast<HResult>(0x80040110u);
constexpr HResult ClassNotAvailable = static_cast<HResult>(0x80040111u);
constexpr HResult ClassNotRegistered = static_cast<HResult>(0x80040154u);
constexpr HResult LibraryNotFound = static_cast<HResult>(0x8007007Eu);
constexpr HResult ErrorInLibrary = static_cast<HResult>(0x800401F9u);
constexpr HResult RegistryWriteFailed = static_cast<HResult>(0x80040151u);

constexpr bool succeeded(HResult r)
{
    return r >= 0;
}
constexpr bool failed(HResult r)
{
    return r < 0;
}
QString statusText(HResult r);

// A 128-bit identifier of a class, interface or category.
struct Guid
{
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const Guid& a, const Guid& b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }

    bool isNull() const { return *this == Guid(); }
    // Registry format: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString toString() const;
    // Accepts the registry format only (braces required, any letter case).
    static std::optional<Guid> fromString(const QString& text);
};

// The window handle a host passes to a plug-in: a 32-bit value taken from QWidget::winId().
using WindowHandle = std::uint32_t;
} // namespace Com

} // namespace platform
