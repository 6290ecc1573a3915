#pragma once

#include "plugin_contract/Finplug.h"

#include "platform/com/Unknown.h"

namespace inventory {

// The inventory plug-in object: its core, report, page and log interfaces on one object.
class TInventory final : public platform::Finplug::IFinplug,
                         public platform::Finplug::IFinplugWebpage,
                         public platform::Finplug::IFinplugTrack,
                         public platform::Finplug::IFinplugLog
{
public:
    TInventory();
    TInventory(const TInventory&) = delete;
    TInventory& operator=(const TInventory&) = delete;

    platform::Com::HResult QueryInterface(const platform::Com::Guid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IFinplug
    platform::Com::HResult Initialize(const char16_t* appDir, platform::Finplug::IPlugHost* host) override;
    platform::Com::HResult Finalize() override;
    platform::Com::HResult SetDataRoot(const char16_t* base) override;
    platform::Com::HResult Reserved() override;
    platform::Com::HResult Activate(std::int32_t value) override;
    // IFinplugWebpage: the report pages of every tank are written at the host's refresh.
    platform::Com::HResult WebPageRefresh() override;
    platform::Com::HResult WebPageSubmit(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t* result,
                                         std::int32_t e) override;
    // IFinplugTrack: "Livestock" and "Equipment" under each tank.
    platform::Com::HResult Show(platform::Com::WindowHandle parent, const char16_t* tank,
                                const char16_t* node) override;
    platform::Com::HResult Hide() override;
    platform::Com::HResult Resize(std::int32_t width, std::int32_t height) override;
    // IFinplugLog
    platform::Com::HResult Write(std::int32_t level, const char16_t* text) override;

private:
    ~TInventory();
    platform::Com::RefCount m_refs;
};

} // namespace inventory
