#pragma once

#include "platform/com/Unknown.h"

namespace todo {

// The to-do plug-in's class identifier, as its "info.ini" names it under GUID.
constexpr platform::Com::Guid TodoClass = {
    0xC24C41A3, 0xAD5C, 0x4F48, {0xBA, 0x50, 0xED, 0x46, 0x71, 0xE3, 0xFA, 0x4F}};

} // namespace todo
