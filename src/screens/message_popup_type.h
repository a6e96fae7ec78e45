#pragma once
#include "platform/core/named_enum.h"

namespace lumen {

/// What the message popup's button does: close (Info) or open the store page (Update).
enum class MessagePopupType { Info = 0, Update = 1 };
LUMEN_ENUM_NAMES(MessagePopupType, Info, Update)

}  // namespace lumen
