#pragma once

namespace lumen {

/// What the message popup's button does: close (Info) or open the store page (Update).
enum class MessagePopupType { Info = 0, Update = 1 };

}  // namespace lumen
