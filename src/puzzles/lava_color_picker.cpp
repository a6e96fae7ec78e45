/*
 * Makes a liquid source flicker by setting its fillColor to a random palette colour every 0.1
 * seconds. OnEnable starts the loop only if the palette has colours; Awake logs an error if it has
 * none.
 */
#include "puzzles/lava_color_picker.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/pair_event.h"

namespace lumen {

Color LavaColorPicker::getColor() const {
  if (Colors.empty()) return Color::white();
  return Colors[static_cast<size_t>(Random::Range(0, static_cast<int>(Colors.size())))];
}

void LavaColorPicker::Awake() {
  if (Colors.empty()) Log::Error("{}: LavaColorPicker.Colors: the palette needs at least one colour", gameObject()->Path());
}

void LavaColorPicker::OnEnable() {
  if (!Colors.empty()) StartCoroutine(Flicker());
}

Routine LavaColorPicker::Flicker() {
  for (;;) {
    // Waiting first leaves the source its own colour for the first 0.1 seconds.
    co_await WaitForSeconds(0.1f);
    // Looked up each round, so an empty Spawner skips the change without ending the loop.
    if (LiquidSource* s = Spawner.get()) s->fillColor = getColor();
  }
}

LUMEN_COMPONENT(LavaColorPicker) {
  t.Base<Behaviour>();
  t.Field("Colors", &LavaColorPicker::Colors);
  t.Field("Spawner", &LavaColorPicker::Spawner);
}

}  // namespace lumen
