#pragma once

#include "plugin_contract/Finplug.h"

#include "platform/com/Unknown.h"

namespace todo {

// The to-do plug-in object: the core, report, tank page and log interfaces on one object.
// Its page is the node "To Do" under each tank.
class TTodo final : public platform::Finplug::IFinplug,
                    public platform::Finplug::IFinplugWebpage,
                    public platform::Finplug::IFinplugTrack,
                    public platform::Finplug::IFinplugLog
{
public:
    TTodo();
    TTodo(const TTodo&) = delete;
    TTodo& operator=(const TTodo&) = delete;

    platform::Com::HResult QueryInterface(const platform::Com::Guid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IFinplug
    platform::Com::HResult Initialize(const char16_t* appDir, platform::Finplug::IPlugHost* host) override;
    platform::Com::HResult Finalize() override;
    platform::Com::HResult SetDataRoot(const char16_t* base) override;
    platform::Com::HResult Reserved() override;
    platform::Com::HResult Activate(std::int32_t value) override;
    // IFinplugWebpage: writes every tank's report page.
    platform::Com::HResult WebPageRefresh() override;
    platform::Com::HResult WebPageSubmit(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t* result,
                                         std::int32_t e) override;
    // IFinplugTrack
    platform::Com::HResult Show(platform::Com::WindowHandle parent, const char16_t* tank,
                                const char16_t* node) override;
    platform::Com::HResult Hide() override;
    platform::Com::HResult Resize(std::int32_t width, std::int32_t height) override;
    // IFinplugLog
    platform::Com::HResult Write(std::int32_t level, const char16_t* text) override;

private:
    ~TTodo();
    platform::Com::RefCount m_refs;
};

} // namespace todo
