/*
 * Turns SDL2's window, OpenGL context and event queue into the state Window reports and calls on a
 * WindowEvents. Open builds a State step by step, and PollEvents then empties SDL's queue,
 * updating that State and passing on translated input. Keyboard keys, controller buttons and
 * controller axes all end in OnKey, so the receiver cannot tell them apart. The drawable size kept
 * in State scales mouse and finger positions, so it is refreshed before events are read.
 * Fullscreen has two routes, and State remembers which one is in effect so that the way back
 * matches the way in.
 */
#include "platform/render/gl/window.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

// Owns the SDL handles. Open fills them in one at a time, so the destructor has to cope with a
// null context, a null window and controllers that were never started.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  // Fullscreen as a borderless window over the whole display: where no window manager acts on
  // a fullscreen request. windowed is where the window was before.
  bool covering = false;
  SDL_Rect windowed{};
  bool closeRequested = false;
  bool minimized = false;
  bool focused = true;
  bool exposed = false;
  // Kept at 1 or more by UpdateSize, so a ratio of the two never divides by zero.
  int drawableWidth = 1;
  int drawableHeight = 1;
  // True only when the controller subsystem really started, so that the destructor balances
  // exactly that start.
  bool controllersOn = false;
  std::vector<SDL_GameController*> controllers;
  std::array<bool, 4> axisHeld{};  // the stick's left and right, the triggers: each one key

  // The order matters: controllers close before their subsystem stops, the context goes before its
  // window, and video goes last because the others rest on it. Open's failure returns run this
  // too.
  ~State() {
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
    if (controllersOn) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // counted: other users of SDL keep theirs
  }

  // SDL gives which two meanings: a device index when a controller is added, an instance id when
  // one is removed. That is why removal compares instance ids rather than positions in the list. A
  // controller that fails to open is left out.
  void OnControllerDevice(const SDL_ControllerDeviceEvent& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.which)) controllers.push_back(c);
      return;
    }
    // The handle is closed inside the predicate, while it is still in the list; the erase then
    // drops the dead pointer.
    std::erase_if(controllers, [&](SDL_GameController* c) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.which) return false;
      SDL_GameControllerClose(c);
      return true;
    });
  }

  // The stick and the triggers past a threshold press keys, as their buttons do.
  void OnControllerAxis(const SDL_ControllerAxisEvent& e, WindowEvents* input) {
    // An axis sends a stream of values, but a key has only down and up, so just the changes go on.
    // Trigger values 5000, 9000, 12000, 3000 give nothing, down, nothing, up. The slot is updated
    // even when input is null.
    auto hold = [&](std::size_t slot, Key key, bool held) {
      if (axisHeld[slot] == held) return;
      axisHeld[slot] = held;
      if (input) input->OnKey(key, held, false);
    };
    // About half of the stick's travel and a quarter of a trigger's. The stick runs both ways from
    // zero, hence the two signs below; a trigger only rises from zero.
    constexpr int kStick = 16000, kTrigger = 8000;  // of 32767
    switch (e.axis) {
      case SDL_CONTROLLER_AXIS_LEFTX:
        // Both directions are tested on every move, so a swing from -20000 to 20000 with no event
        // between releases A and then presses D.
        hold(0, Key::A, e.value < -kStick);
        hold(1, Key::D, e.value > kStick);
        break;
      case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: hold(2, Key::W, e.value > kTrigger); break;
      case SDL_CONTROLLER_AXIS_TRIGGERLEFT: hold(3, Key::S, e.value > kTrigger); break;
      default: break;
    }
  }

  // Asks SDL for the size in pixels, which on a high-density display differs from the window size,
  // and raises a zero to 1.
  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
  }

  // Only records state for the accessors to report. Maximizing clears minimized as restoring does,
  // since either one brings the window back into view.
  void OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
      case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: minimized = false; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
      case SDL_WINDOWEVENT_EXPOSED: exposed = true; break;
      default: break;
    }
  }

  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom-left.
  Vector2 ToScreen(float x, float y) const {
    // The sizes start at 1 and are clamped below, so the scale never divides by zero. With a
    // 1280x720 window and a 2560x1440 drawable, the point (100, 50) becomes (200, 1340): doubled,
    // then y counted from the bottom.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(h, 1));
    return {x * sx, static_cast<float>(drawableHeight) - y * sy};
  }
};

namespace {

// The three ranges rely on Key listing letters, digits and function keys without gaps in SDL's
// order: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2, which is Key::C. Reordering Key breaks
// this silently. Keycodes follow the user's keyboard layout, not the physical position.
Key ToKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;  // Android's back button too
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::Unknown;
  }
}

// Mesa unloads its driver when the display closes without freeing what the driver's globals
// still point at; LeakSanitizer then reports it with no module to name or suppress. Keeping the
// drivers mapped (as they are anyway until the game exits) makes those blocks reachable again.
void KeepGraphicsDriversLoaded() {
#if defined(__linux__)
  // Visits every library loaded so far; returning 0 from the callback keeps the walk going.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* path = info->dlpi_name;
        if (path && std::string(path).find("/dri/") != std::string::npos) {
          // RTLD_NOLOAD finds the library only if it is already mapped, and RTLD_NODELETE marks it
          // to stay mapped. The handle is dropped on purpose, as nothing will close it.
          dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
#endif
}

// A game controller drives through the keys the keyboard uses for the same things.
Key ControllerKey(Uint8 button) {
  // The pad and face buttons use the arrow keys while the stick and triggers use A, D, W and S, so
  // letting go of one does not release a key the other still holds.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Up;  // gas
    case SDL_CONTROLLER_BUTTON_B: return Key::Down;  // brake
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::Q;  // kicks
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::E;
    case SDL_CONTROLLER_BUTTON_X: return Key::C;  // look back
    case SDL_CONTROLLER_BUTTON_Y: return Key::H;  // horn
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    default: return Key::Unknown;
  }
}

// Returns false for further buttons, such as the side ones, and leaves out unset, so the caller
// may read it only after true.
bool ToMouseButton(Uint8 button, MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

// The steps depend on each other: hints before video starts, attributes before the window, the
// window before its context. If video fails to start, no State exists yet, so its destructor does
// not stop a subsystem that never started.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (!settings.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a pointer of its own, not also the mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // From here on an early return destroys the State, which releases whatever has been made so far.
  auto state = std::make_unique<State>();
  // SDL reads these when it creates the window and context, so setting them later would have no
  // effect on this one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  state->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!state->window) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  state->context = SDL_GL_CreateContext(state->window);
  if (!state->context) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // The swap interval below applies to the current context, so this has to come first.
  SDL_GL_MakeCurrent(state->window, state->context);
  // Has to follow the context's creation, which is what loads the drivers; earlier there would be
  // none to find.
  KeepGraphicsDriversLoaded();
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);  // not every driver can; either way is fine
  // covering stays false here: a window opened fullscreen got there through SDL's own flag and
  // leaves the same way.
  state->fullscreen = settings.fullscreen;
  state->UpdateSize();
  // Controllers already plugged in arrive as device-added events.
  state->controllersOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the full State, which the header only
// declares.
Window::~Window() = default;

// With a null input the queue is still emptied, and window state, controllers and F11 are still
// handled; only the forwarding is skipped.
void Window::PollEvents(WindowEvents* input) {
  State& s = *state_;
  // Asked every frame: without a window manager a fullscreen switch may resize the window with
  // no size event, or one that comes before the new size is in place.
  s.UpdateSize();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        s.closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        s.OnWindowEvent(e.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = ToKey(e.key.keysym.sym);
        const bool down = e.type == SDL_KEYDOWN;
        // Repeats are ignored, so holding F11 switches once. The key still goes on to input
        // afterwards.
        if (key == Key::F11 && down && !e.key.repeat) SetFullscreen(!s.fullscreen);
        if (input) input->OnKey(key, down, e.key.repeat != 0);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        s.OnControllerDevice(e.cdevice);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // Unmapped controller buttons stop here, whereas unmapped keyboard keys do reach input as
        // Key::Unknown.
        if (const Key key = ControllerKey(e.cbutton.button); input && key != Key::Unknown) {
          input->OnKey(key, e.type == SDL_CONTROLLERBUTTONDOWN, false);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        s.OnControllerAxis(e.caxis, input);
        break;
      case SDL_TEXTINPUT:
        if (input) input->OnText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        // Drops mouse events that SDL made from a touch; otherwise one tap could arrive both here
        // and through OnTouch.
        if (input && e.button.which != SDL_TOUCH_MOUSEID && ToMouseButton(e.button.button, button)) {
          input->OnMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                               s.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (input && e.motion.which != SDL_TOUCH_MOUSEID) {
          input->OnMouseMove(s.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (input && e.wheel.which != SDL_TOUCH_MOUSEID) {
          // With flipped (natural) scrolling SDL reports the opposite sign, so a y of -1 is turned
          // back into +1.
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          input->OnMouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!input) break;
        const FingerPhase phase = e.type == SDL_FINGERDOWN   ? FingerPhase::Began
                                 : e.type == SDL_FINGERUP ? FingerPhase::Ended
                                                          : FingerPhase::Moved;
        // Fingers come in 0..1 of the window, top-left origin.
        const Vector2 position{e.tfinger.x * static_cast<float>(s.drawableWidth),
                               (1.0f - e.tfinger.y) * static_cast<float>(s.drawableHeight)};
        // Fingers skip ToScreen because they are already fractions of the window: y 0.25 on a
        // 1440-pixel-high drawable arrives as 1080.
        input->OnTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, position);
        break;
      }
      default:
        break;
    }
  }
}


void Window::Swap() { SDL_GL_SwapWindow(state_->window); }

namespace {

// Whether a window manager frames the window: one that does also acts on fullscreen requests.
// Without one (a bare X server) SDL would report the display's size while the window kept its own.
bool Framed(SDL_Window* window) {
  // A failed query, as on a driver that has no borders to report, counts as unframed.
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0);
}

}  // namespace

// A failed switch returns before fullscreen is changed, so the accessor stays true to the window
// and the same request can be tried again.
void Window::SetFullscreen(bool fullscreen) {
  State& s = *state_;
  if (fullscreen == s.fullscreen) return;
  // covering is tested first because a covering window has lost its border and must leave by the
  // route it came, whatever Framed would say.
  if (s.covering || (fullscreen && !Framed(s.window))) {
    if (fullscreen) {
      SDL_Rect display{};
      // The bounds are read before anything changes, so a failure leaves the window as it was. An
      // unknown display, a negative index, falls back to display 0.
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &display) != 0) {
        Log(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
      }
      // Saved before the border, position and size change; afterwards these calls would return the
      // covering window's own.
      SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
      SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
      SDL_SetWindowBordered(s.window, SDL_FALSE);
      // The display's origin is not always zero: a second display to the right of a 1920-wide one
      // starts at x 1920.
      SDL_SetWindowPosition(s.window, display.x, display.y);
      SDL_SetWindowSize(s.window, display.w, display.h);
    } else {
      SDL_SetWindowBordered(s.window, SDL_TRUE);
      SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
      SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
    }
    s.covering = fullscreen;
  } else if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  s.fullscreen = fullscreen;
  // Refreshed at once, so the accessors need not wait for the next PollEvents.
  s.UpdateSize();
}

int Window::drawableWidth() const { return state_->drawableWidth; }
int Window::drawableHeight() const { return state_->drawableHeight; }
bool Window::fullscreen() const { return state_->fullscreen; }
bool Window::closeRequested() const { return state_->closeRequested; }
bool Window::minimized() const { return state_->minimized; }
bool Window::focused() const { return state_->focused; }

// Reads and clears in one step, so several exposures between two calls are reported as one.
bool Window::TakeExposed() { return std::exchange(state_->exposed, false); }

std::string Window::videoDriver() const {
  // Null when no video driver is running, which a std::string cannot be built from.
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

}  // namespace engine
