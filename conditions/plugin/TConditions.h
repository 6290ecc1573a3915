#pragma once

#include "plugin_contract/Finplug.h"

#include "platform/com/Unknown.h"

// Three interfaces share the method names Show and Hide; these adapters give each its own
// name so one object can implement all of them.
class ConfigureSlots : public Finplug::IFinplugConfigure
{
public:
    Com::HResult Show(Com::WindowHandle parent) final { return ConfigureShow(parent); }
    Com::HResult Hide() final { return ConfigureHide(); }
    virtual Com::HResult ConfigureShow(Com::WindowHandle parent) = 0;
    virtual Com::HResult ConfigureHide() = 0;

protected:
    ~ConfigureSlots() = default;
};

class ControlSlots : public Finplug::IFinplugControl
{
public:
    Com::HResult Show(Com::WindowHandle parent) final { return ControlShow(parent); }
    Com::HResult Hide() final { return ControlHide(); }
    virtual Com::HResult ControlShow(Com::WindowHandle parent) = 0;
    virtual Com::HResult ControlHide() = 0;

protected:
    ~ControlSlots() = default;
};

class TrackSlots : public Finplug::IFinplugTrack
{
public:
    Com::HResult Show(Com::WindowHandle parent, const char16_t* tank, const char16_t* node) final
    {
        return TrackShow(parent, tank, node);
    }
    Com::HResult Hide() final { return TrackHide(); }
    Com::HResult Resize(std::int32_t width, std::int32_t height) final { return TrackResize(width, height); }
    virtual Com::HResult TrackShow(Com::WindowHandle parent, const char16_t* tank, const char16_t* node) = 0;
    virtual Com::HResult TrackHide() = 0;
    virtual Com::HResult TrackResize(std::int32_t width, std::int32_t height) = 0;

protected:
    ~TrackSlots() = default;
};

// The conditions plug-in object: every page, log and command interface on one object.
class TConditions final : public Finplug::IFinplug,
                          public Finplug::IFinplugWebpage,
                          public ConfigureSlots,
                          public ControlSlots,
                          public TrackSlots,
                          public Finplug::IFinplugLog,
                          public Finplug::IFinplugInvoke
{
public:
    TConditions();
    TConditions(const TConditions&) = delete;
    TConditions& operator=(const TConditions&) = delete;

    Com::HResult QueryInterface(const Com::Guid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IFinplug
    Com::HResult Initialize(const char16_t* appDir, Finplug::IPlugHost* host) override;
    Com::HResult Finalize() override;
    Com::HResult SetDataRoot(const char16_t* base) override;
    Com::HResult Reserved() override;
    Com::HResult Activate(std::int32_t value) override;
    // IFinplugWebpage
    Com::HResult WebPageRefresh() override;
    Com::HResult WebPageSubmit(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t* result,
                               std::int32_t e) override;
    // IFinplugConfigure
    Com::HResult ConfigureShow(Com::WindowHandle parent) override;
    Com::HResult ConfigureHide() override;
    // IFinplugControl
    Com::HResult ControlShow(Com::WindowHandle parent) override;
    Com::HResult ControlHide() override;
    // IFinplugTrack
    Com::HResult TrackShow(Com::WindowHandle parent, const char16_t* tank, const char16_t* node) override;
    Com::HResult TrackHide() override;
    Com::HResult TrackResize(std::int32_t width, std::int32_t height) override;
    // IFinplugLog
    Com::HResult Write(std::int32_t level, const char16_t* text) override;
    // IFinplugInvoke
    Com::HResult Execute(const char16_t* command, const Com::Variant* params, Com::Variant* result, std::int32_t,
                         std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override;

private:
    ~TConditions();
    Com::RefCount m_refs;
};
