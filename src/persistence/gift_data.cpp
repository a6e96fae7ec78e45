/*
 * Registers GiftData with the component reflection, as derived from DataBase.
 */
#include "persistence/gift_data.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(GiftData) { t.Base<DataBase>(); }

}  // namespace lumen
