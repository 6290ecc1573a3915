#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

#include <cstdint>

namespace platform {

// The interfaces between the host and its plug-ins. Method order is part of the contract:
// never reorder, insert or remove a method. Texts are null-terminated UTF-16, window
// handles 32-bit values from QWidget::winId(); every method returns a status (>= 0 success).
namespace Finplug {
using Com::Guid;
using Com::HResult;
using Com::WindowHandle;

// Implemented by the host, handed to each plug-in at initialisation.
class IPlugHost : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0xAA217C11, 0x82CE, 0x48B9, {0x81, 0x95, 0xA8, 0x0E, 0xC6, 0x89, 0x9F, 0x7D}};
    virtual HResult RelaySubmit(std::int32_t a, std::int32_t b, std::int32_t* result, std::int32_t d) = 0;

protected:
    ~IPlugHost() = default;
};

// The core interface every plug-in offers.
class IFinplug : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0xC4470664, 0xEBFB, 0x457E, {0xAD, 0xE3, 0xD3, 0xC1, 0xDC, 0x79, 0x3A, 0xCF}};
    virtual HResult Initialize(const char16_t* appDir, IPlugHost* host) = 0;
    virtual HResult Finalize() = 0;
    virtual HResult SetDataRoot(const char16_t* base) = 0;
    virtual HResult Reserved() = 0;
    virtual HResult Activate(std::int32_t value) = 0;

protected:
    ~IFinplug() = default;
};

class IFinplugWebpage : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x26621447, 0x7C0A, 0x4FD9, {0x9F, 0x4F, 0x49, 0x11, 0x88, 0xCD, 0x5B, 0xED}};
    virtual HResult WebPageRefresh() = 0;
    virtual HResult WebPageSubmit(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t* result,
                                  std::int32_t e) = 0;

protected:
    ~IFinplugWebpage() = default;
};

class IFinplugConfigure : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x12FBE09F, 0x86EF, 0x460C, {0x9D, 0x03, 0x57, 0xD4, 0x4F, 0x12, 0xFD, 0x4F}};
    virtual HResult Show(WindowHandle parent) = 0;
    virtual HResult Hide() = 0;

protected:
    ~IFinplugConfigure() = default;
};

class IFinplugControl : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x19792C61, 0x4B6B, 0x4EB8, {0xB7, 0xF4, 0xB3, 0x0D, 0xF0, 0x95, 0xA7, 0x4A}};
    virtual HResult Show(WindowHandle parent) = 0;
    virtual HResult Hide() = 0;

protected:
    ~IFinplugControl() = default;
};

// Pages under a tank in the host's tree.
class IFinplugTrack : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x4416E213, 0xE7D1, 0x47A7, {0xBD, 0x2D, 0xB7, 0x9F, 0x81, 0xC3, 0x68, 0x3B}};
    virtual HResult Show(WindowHandle parent, const char16_t* tank, const char16_t* node) = 0;
    virtual HResult Hide() = 0;
    virtual HResult Resize(std::int32_t width, std::int32_t height) = 0;

protected:
    ~IFinplugTrack() = default;
};

class IFinplugLog : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0xED044067, 0x7E68, 0x4D3F, {0xA1, 0x40, 0x0C, 0x86, 0x60, 0x0B, 0x9A, 0x1B}};
    // Level 1 info, 2 warning, 3 error, 4 debug, 5 other; any other level writes nothing.
    virtual HResult Write(std::int32_t level, const char16_t* text) = 0;

protected:
    ~IFinplugLog() = default;
};

class IFinplugInvoke : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x971FB6A3, 0x7DF1, 0x4629, {0x86, 0xC9, 0x5B, 0x61, 0x98, 0x54, 0x80, 0xA6}};
    // "shellexecute" or "winexecute"; params is an array whose elements 0 and 1 are a
    // program (or document) and its arguments. The seven trailing values are not used.
    virtual HResult Execute(const char16_t* command, const Com::Variant* params, Com::Variant* result, std::int32_t r1,
                            std::int32_t r2, std::int32_t r3, std::int32_t r4, std::int32_t r5, std::int32_t r6,
                            std::int32_t r7) = 0;

protected:
    ~IFinplugInvoke() = default;
};

// Plug-ins outside this suite; the host calls only Show, Hide and (Monitor) Resize.
class IFinplugTrigger : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0xDA33BDF5, 0xF8C5, 0x4A9F, {0x86, 0x3F, 0x54, 0xE0, 0xB3, 0x0A, 0x0B, 0xC2}};
    virtual HResult Fire(std::int32_t value) = 0;
    virtual HResult Poll(std::int32_t* value) = 0;
    virtual HResult Show(WindowHandle parent) = 0;
    virtual HResult Hide() = 0;

protected:
    ~IFinplugTrigger() = default;
};

class IFinplugCommand : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x2D604458, 0xCECE, 0x4CA6, {0x88, 0x30, 0x38, 0xED, 0x39, 0x11, 0x55, 0xCC}};
    virtual HResult Run(const char16_t* command) = 0;
    virtual HResult Status(std::int32_t* value) = 0;
    virtual HResult Show(WindowHandle parent) = 0;
    virtual HResult Hide() = 0;

protected:
    ~IFinplugCommand() = default;
};

class IFinplugMonitor : public Com::IUnknown
{
public:
    static constexpr Guid Iid = {0x862979B2, 0xD14F, 0x4157, {0xA9, 0x25, 0x0A, 0xB7, 0xF4, 0xDA, 0x05, 0x48}};
    virtual HResult Start() = 0;
    virtual HResult Stop() = 0;
    virtual HResult Sample(std::int32_t* value) = 0;
    virtual HResult Show(WindowHandle parent) = 0;
    virtual HResult Hide() = 0;
    virtual HResult Resize(std::int32_t width, std::int32_t height) = 0;

protected:
    ~IFinplugMonitor() = default;
};

// The component category every plug-in class implements.
constexpr Guid PluginCategory = {0x5111C0AC, 0x7397, 0x11D3, {0xA8, 0x01, 0x00, 0x00, 0xB4, 0x55, 0x2A, 0x27}};
inline constexpr char16_t PluginCategoryDescription[] = u"Finplug Plugins";

// The conditions plug-in's class.
constexpr Guid ConditionsClass = {0xF8F4B5BC, 0x1FB5, 0x48EE, {0x8F, 0x05, 0xC5, 0x1A, 0x82, 0x2F, 0x66, 0x77}};
// The inventory plug-in's class.
constexpr Guid InventoryClass = {0x4C358528, 0xECB4, 0x4EAE, {0xAE, 0xDC, 0x32, 0x11, 0x51, 0x42, 0x90, 0x24}};
} // namespace Finplug

} // namespace platform
