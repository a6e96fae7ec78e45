/*
 * Creates the systems for input, events, drawing, interface, device information and sound, and
 * moves each into the engine in a fixed order. The returned pointers own nothing and are good only
 * while the engine keeps its systems.
 */
#include "platform/automation/presentation.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/interaction/event_system.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/services/device_info.h"
#include "platform/ui/ui_system.h"

namespace lumen {

Presentation InstallPresentation(Engine& engine, const PresentationOptions& o) {
  Presentation p;
  engine.AddSystem(std::make_unique<InputSystem>());
  p.events = static_cast<EventSystem*>(engine.AddSystem(std::make_unique<EventSystem>()));
  // Without a window the headless surface is used even if headless is false.
  std::unique_ptr<RenderSystem> render = o.headless || !o.window
                                             ? std::make_unique<RenderSystem>(o.width, o.height)
                                             : std::make_unique<RenderSystem>(o.window, o.renderer);
  // Must be set before the move below empties render.
  render->drawOnDemand = o.drawOnDemand;
  p.render = static_cast<RenderSystem*>(engine.AddSystem(std::move(render)));
  engine.AddSystem(std::make_unique<UiSystem>(p.render));
  engine.AddSystem(std::make_unique<DeviceInfoSystem>());
  p.audio = static_cast<AudioSystem*>(
      engine.AddSystem(std::make_unique<AudioSystem>(o.audioDevice ? AudioDevice::OpenMixer() : nullptr)));
  return p;
}

}  // namespace lumen
