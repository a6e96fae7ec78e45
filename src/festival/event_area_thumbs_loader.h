#pragma once
// Streams the event area's festive thumbnail atlas "{area}_event_thumbs".
#include "persistence/area_type.h"
#include "platform/core/component.h"

namespace lumen {

class EventAreaManager;

class EventAreaThumbsLoader : public Behaviour {
 public:
  void Construct(EventAreaManager* eventAreaManager);
  void LoadThumbs(AreaType areaType);

 private:
  Ref<EventAreaManager> eventAreaManager;
};

}  // namespace lumen
