/*
 * Registers the two configuration fields that let scene data choose a record's file and keys.
 */
#include "persistence/data_base.h"

#include "persistence/config_field_codecs.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(DataBase) {
  t.Base<Behaviour>();
  t.Field("fileSettings", &DataBase::fileSettings);
  t.Field("dataKeys", &DataBase::dataKeys);
}

}  // namespace lumen
