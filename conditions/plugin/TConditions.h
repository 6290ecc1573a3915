/*
 * Declares the plug-in's single COM-style object and three adapter bases. IFinplugConfigure,
 * IFinplugControl and IFinplugTrack each declare Show and Hide. Each adapter overrides them as
 * final and forwards to a distinctly named pure virtual, so TConditions implements ConfigureShow,
 * ControlShow and TrackShow separately while inheriting all seven interfaces. Lifetime follows the
 * reference count: the destructor is private, so only Release deletes the object.
 */
#pragma once

#include "plugin_contract/Finplug.h"

#include "platform/com/Unknown.h"

namespace conditions {

// Three interfaces share the method names Show and Hide; these adapters give each its own
// name so one object can implement all of them.
class ConfigureSlots : public platform::Finplug::IFinplugConfigure
{
public:
    // A host call through the IFinplugConfigure pointer lands here and goes on to
    // TConditions::ConfigureShow; final keeps a subclass from bypassing the forwarding.
    platform::Com::HResult Show(platform::Com::WindowHandle parent) final { return ConfigureShow(parent); }
    platform::Com::HResult Hide() final { return ConfigureHide(); }
    virtual platform::Com::HResult ConfigureShow(platform::Com::WindowHandle parent) = 0;
    virtual platform::Com::HResult ConfigureHide() = 0;

protected:
    // Protected and non-virtual: an adapter is only ever destroyed as part of the full object,
    // never through its own pointer.
    ~ConfigureSlots() = default;
};

class ControlSlots : public platform::Finplug::IFinplugControl
{
public:
    platform::Com::HResult Show(platform::Com::WindowHandle parent) final { return ControlShow(parent); }
    platform::Com::HResult Hide() final { return ControlHide(); }
    virtual platform::Com::HResult ControlShow(platform::Com::WindowHandle parent) = 0;
    virtual platform::Com::HResult ControlHide() = 0;

protected:
    ~ControlSlots() = default;
};

class TrackSlots : public platform::Finplug::IFinplugTrack
{
public:
    // Arguments pass through unchanged, null tank or node included.
    platform::Com::HResult Show(platform::Com::WindowHandle parent, const char16_t* tank, const char16_t* node) final
    {
        return TrackShow(parent, tank, node);
    }
    platform::Com::HResult Hide() final { return TrackHide(); }
    platform::Com::HResult Resize(std::int32_t width, std::int32_t height) final { return TrackResize(width, height); }
    virtual platform::Com::HResult TrackShow(platform::Com::WindowHandle parent, const char16_t* tank,
                                             const char16_t* node) = 0;
    virtual platform::Com::HResult TrackHide() = 0;
    virtual platform::Com::HResult TrackResize(std::int32_t width, std::int32_t height) = 0;

protected:
    ~TrackSlots() = default;
};

// The conditions plug-in object: every page, log and command interface on one object.
class TConditions final : public platform::Finplug::IFinplug,
                          public platform::Finplug::IFinplugWebpage,
                          public ConfigureSlots,
                          public ControlSlots,
                          public TrackSlots,
                          public platform::Finplug::IFinplugLog,
                          public platform::Finplug::IFinplugInvoke
{
public:
    // Construction and destruction report to Com::Module, which counts live objects.
    TConditions();
    TConditions(const TConditions&) = delete;
    TConditions& operator=(const TConditions&) = delete;

    // Each interface comes back as this cast to its own base, so different interfaces of one
    // object have different pointer values.
    platform::Com::HResult QueryInterface(const platform::Com::Guid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IFinplug
    platform::Com::HResult Initialize(const char16_t* appDir, platform::Finplug::IPlugHost* host) override;
    platform::Com::HResult Finalize() override;
    platform::Com::HResult SetDataRoot(const char16_t* base) override;
    platform::Com::HResult Reserved() override;
    platform::Com::HResult Activate(std::int32_t value) override;
    // IFinplugWebpage
    platform::Com::HResult WebPageRefresh() override;
    // Of these arguments only result is written; the others are ignored.
    platform::Com::HResult WebPageSubmit(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t* result,
                                         std::int32_t e) override;
    // IFinplugConfigure
    platform::Com::HResult ConfigureShow(platform::Com::WindowHandle parent) override;
    platform::Com::HResult ConfigureHide() override;
    // IFinplugControl
    platform::Com::HResult ControlShow(platform::Com::WindowHandle parent) override;
    platform::Com::HResult ControlHide() override;
    // IFinplugTrack
    platform::Com::HResult TrackShow(platform::Com::WindowHandle parent, const char16_t* tank,
                                     const char16_t* node) override;
    platform::Com::HResult TrackHide() override;
    platform::Com::HResult TrackResize(std::int32_t width, std::int32_t height) override;
    // IFinplugLog
    platform::Com::HResult Write(std::int32_t level, const char16_t* text) override;
    // IFinplugInvoke
    platform::Com::HResult Execute(const char16_t* command, const platform::Com::Variant* params,
                                   platform::Com::Variant* result, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t, std::int32_t, std::int32_t) override;

private:
    // Private, so the object must be made with new and ends only when Release brings the count to
    // zero.
    ~TConditions();
    // Raised by AddRef and by each successful QueryInterface, lowered by Release.
    platform::Com::RefCount m_refs;
};

} // namespace conditions
