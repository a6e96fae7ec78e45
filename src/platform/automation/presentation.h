#pragma once
// Installs the presentation systems into an engine in frame order: keys and pointers, pointer
// notices, drawing, canvases, sound. Headless or over a window's renderer.
#include <SDL2/SDL.h>

namespace lumen {

class Engine;
class RenderSystem;
class EventSystem;
class AudioSystem;

struct PresentationOptions {
  bool headless = true;
  int width = 720, height = 1280;  // headless drawing surface
  SDL_Window* window = nullptr;    // windowed: the window and its renderer (owned from now on)
  SDL_Renderer* renderer = nullptr;
  bool audioDevice = false;        // open a real audio device (else the recording null device)
  bool drawOnDemand = true;        // headless: draw only when the picture is asked for
};

struct Presentation {
  RenderSystem* render = nullptr;
  EventSystem* events = nullptr;
  AudioSystem* audio = nullptr;
};

Presentation InstallPresentation(Engine& engine, const PresentationOptions& options);

}  // namespace lumen
