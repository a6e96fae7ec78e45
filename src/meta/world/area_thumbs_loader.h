#pragma once
// Streams an area's picture atlas "{area}_thumbs" and hands it to the area manager.
#include "persistence/area_type.h"
#include "platform/core/component.h"

namespace lumen {

class AreaManager;

class AreaThumbsLoader : public Behaviour {
 public:
  void Construct(AreaManager* areaManager);
  void LoadThumbs(AreaType areaType);

 private:
  Ref<AreaManager> areaManager;
};

}  // namespace lumen
