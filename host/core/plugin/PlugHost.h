#pragma once

#include "plugin_contract/Finplug.h"

namespace tidewell {

// The host's side of the contract, handed to every plug-in at initialisation. Plug-ins of
// this suite never call it; RelaySubmit only answers with an empty reference.
class PlugHost final : public platform::Finplug::IPlugHost
{
public:
    platform::Com::HResult QueryInterface(const platform::Com::Guid& iid, void** object) override;
    // Owned by the plug-in manager for the whole run: the count is not used for lifetime.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    platform::Com::HResult RelaySubmit(std::int32_t a, std::int32_t b, std::int32_t* result, std::int32_t d) override;
};

} // namespace tidewell
