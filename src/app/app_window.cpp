/*
 * Turns SDL events into queued pointer, key and scroll input and steps the engine at a paced rate.
 * Open has to succeed first, because the frame loop works on the window and renderer it creates.
 * Each turn of Run lets Pump empty the event queue, corrects the window's orientation, then steps
 * the engine by the time measured since the last turn. The paused state is shared through the
 * engine: Pump changes it on focus events and Run reads it to slow the loop.
 */
#include "app_window.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace lumen {

namespace {
// Touch fingers get ids 1..kTouchFingerIds; the mouse's second finger sits above them.
constexpr int kTouchFingerIds = 1000000;
// One past the last touch id, so it meets neither a finger nor the left button's pointer 0.
constexpr int kMouseSecondFinger = kTouchFingerIds + 1;

// The three ranges rely on KeyCode keeping its letters, digits and function keys in unbroken order
// as SDL does: SDLK_c lies 2 past SDLK_a and becomes A + 2. Keys without a match become None.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}
}  // namespace

bool AppWindow::Open(const std::string& title, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  // A phone-shaped window that fits the display.
  int w = 720, h = 1280;
#ifdef __EMSCRIPTEN__
  // The page scales the canvas to the window (web/shell.html); its pixels stay the reference size.
  const Uint32 flags = 0;
#else
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_DisplayMode mode;
  // On a display 1080 high, h becomes 972 and w 546 (546.75 cut to a whole number). If the display
  // cannot be queried, 720 by 1280 stays.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && mode.h < h) {
    h = mode.h * 9 / 10;
    w = h * 9 / 16;
  }
#endif
  // The size is worked out as portrait first, so landscape only needs the sides exchanged.
  if (Screen::orientation() == ScreenOrientation::Landscape) std::swap(w, h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Software drawing keeps the game running where no accelerated renderer can be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // The window made above stays in window_ on this path, and the destructor releases it.
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

AppWindow::~AppWindow() {
  // The renderer belongs to the render system by now.
  if (window_) SDL_DestroyWindow(window_);
}

// Scales by drawable pixels per window unit, then flips y. With a 400 by 800 window drawn at 800
// by 1600, the point (100, 200) becomes (200, 1200). The lower bound of 1 avoids dividing by a
// zero size.
AppWindow::Point AppWindow::ToScreen(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  float sx = static_cast<float>(dw) / std::max(1, ww), sy = static_cast<float>(dh) / std::max(1, wh);
  return {x * sx, dh - y * sy};
}

// Run calls this every frame, so a window dragged into the wrong shape is turned back on the next
// one. A square window counts as portrait.
void AppWindow::FollowOrientation() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  bool portrait = h >= w;
  bool wantPortrait = Screen::orientation() == ScreenOrientation::Portrait;
  if (portrait != wantPortrait) SDL_SetWindowSize(window_, h, w);
}

void AppWindow::Pump(Engine& engine, RenderSystem& render, bool& quit) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id; the finger events below already
        // carry them, and one touch would otherwise be queued twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
          // The right button is a second finger for levels made for two: it stays where it went
          // down while the left one moves on, so a mouse can hold one part and work another.
          const bool right = e.button.button == SDL_BUTTON_RIGHT;
          Point p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          PointerInput::QueuePointer({right ? kMouseSecondFinger : 0,
                                      e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, {p.x, p.y}});
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        {
          Point p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          PointerInput::QueuePointer({0, PointerAction::Move, {p.x, p.y}});
        }
        break;
      case SDL_MOUSEWHEEL: PointerInput::QueueScroll(e.wheel.preciseY); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives finger positions as fractions of the window, while ToScreen expects window
        // units: 0.5 across a window 400 wide is 200.
        Point p = ToScreen(e.tfinger.x * w, e.tfinger.y * h);
        PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                          : e.type == SDL_FINGERUP ? PointerAction::Up
                                                   : PointerAction::Move;
        // Finger 0 becomes pointer 1 and finger 999999 becomes 1000000, which keeps both clear of
        // the mouse's ids.
        PointerInput::QueuePointer({static_cast<int>(e.tfinger.fingerId % kTouchFingerIds) + 1, a, {p.x, p.y}});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key repeats its down event; dropping the repeats leaves the game one press and
        // one release.
        if (e.key.repeat) break;
        Input::QueueKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising can bring a focus loss as well, and the check keeps the second event from
            // sending another pause notice.
            if (!engine.applicationPaused()) engine.SetApplicationPaused(true);
            render.drawingEnabled = e.window.event != SDL_WINDOWEVENT_MINIMIZED;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            render.drawingEnabled = true;
            if (engine.applicationPaused()) engine.SetApplicationPaused(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: render.SyncWindowSize(); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

// A negative `frames` sets no limit and 0 runs nothing. `stop` is looked at between frames, so a
// frame under way is finished.
void AppWindow::Run(Engine& engine, RenderSystem& render, const std::atomic<bool>& stop, int frames) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool quit = false;
  for (int i = 0; !quit && !stop && (frames < 0 || i < frames); ++i) {
    Pump(engine, render, quit);
    FollowOrientation();
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = (now - last) / freq;
    last = now;
    // Two equal counter readings give a dt of 0; the fixed headless frame length stands in so that
    // game time still advances.
    engine.Step(dt > 0 ? dt : Engine::kHeadlessFrame);
    // Pace to the target frame rate; while paused, idle gently.
    int fps = engine.applicationPaused() ? 10 : Screen::targetFrameRate();
    // A target rate of zero or less skips the wait, and frames then follow each other without a
    // pause.
    if (fps > 0) {
      double budget = 1.0 / fps;
      double spent = (SDL_GetPerformanceCounter() - now) / freq;
      // Sleeps only for what the step left over: at 60 frames a second the budget is 16.67 ms, so
      // a step of 6 ms leaves 10.67, cut to 10.
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
  }
}

}  // namespace lumen
