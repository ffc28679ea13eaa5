// The SDL2 functions the desktop backends call, each forwarding to libSDL2, which the first call
// opens. Only these are defined here: a call to another SDL function fails to link until it is
// added to the list.
#include <SDL.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/shared_library.h"

namespace {

// Outcome of the one attempt to open the library: either library is set, or why tells the reason.
struct Sdl {
  std::optional<engine::SharedLibrary> library;
  std::string why;  // when it could not be opened
};

// The runtime name with its major version, so the unversioned development link is not needed.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

// Every forwarder reaches the library through here, so nothing is opened before the first SDL call
// that needs it.
const Sdl& Library() {
  // A function-local static is initialised once, even when threads race to it. A failed attempt is
  // kept as well, so later calls report the same reason and do not try again.
  static const Sdl sdl = [] {
    Sdl out;
    out.library = engine::SharedLibrary::Open(kSoname, out.why);
    return out;
  }();
  return sdl;
}

// Function is a plain function type, such as int(Uint32), so the result is a typed pointer that
// needs no cast at the call. It is never null: a missing library and a missing function both throw
// std::runtime_error.
template <class Function>
Function* Find(const char* name) {
  const Sdl& sdl = Library();
  if (!sdl.library) throw std::runtime_error("SDL2 could not be opened: " + sdl.why);
  Function* fn = nullptr;
  // An SDL2 older than the headers can open well and still lack a newer function. That shows up
  // here, at the first call of that function, and not when the program starts.
  if (!sdl.library->Find(fn, name)) throw std::runtime_error(std::string("this SDL2 has no ") + name);
  return fn;
}

}  // namespace

// The library's function of that name, found at the first call of the forwarder it is in.
#define NR_SDL_FUNCTION(name) static const auto fn = Find<std::remove_pointer_t<decltype(&name)>>(#name)

// Defines one SDL function with C linkage, so ordinary SDL calls in the program link to it. params
// and args carry their own parentheses: SDL_GL_SetSwapInterval with (int interval) and (interval)
// ends in return fn(interval). The same return line serves void functions, since returning a void
// expression is allowed. When the lookup throws, the static pointer stays uninitialised and the
// next call looks it up again.
#define NR_SDL_FORWARD(Result, name, params, args) \
  extern "C" Result name params {                  \
    NR_SDL_FUNCTION(name);                         \
    return fn args;                                \
  }

// Where SDL is first asked for, a missing library is the failure these report, not a throw.
extern "C" int SDL_InitSubSystem(Uint32 flags) {
  // SDL's own failure code is negative, so callers handle a missing library like any other failed
  // start and can ask SDL_GetError for the reason. A library that opens but lacks the function
  // still throws on the next line.
  if (!Library().library) return -1;
  NR_SDL_FUNCTION(SDL_InitSubSystem);
  return fn(flags);
}
extern "C" const char* SDL_GetError(void) {
  // Points into the static Sdl record, so the text outlives this call and the caller must not free
  // it, as with SDL's own error string.
  if (!Library().library) return Library().why.c_str();
  NR_SDL_FUNCTION(SDL_GetError);
  return fn();
}
// Nothing is initialised while the library is not loaded, and asking must not load it.
extern "C" Uint32 SDL_WasInit(Uint32 flags) {
  // The order matters: Loaded is asked first, and the short circuit keeps Library() from opening
  // anything when it says no. Only then is the handle fetched, and a failure there also counts as
  // nothing initialised.
  if (!engine::SharedLibrary::Loaded(kSoname) || !Library().library) return 0;
  NR_SDL_FUNCTION(SDL_WasInit);
  return fn(flags);
}

// From here on a missing library throws out of the call itself. Code should therefore start with
// SDL_InitSubSystem and go on only when it succeeds. A new entry must repeat the header's
// signature, because a different return type will not compile.
NR_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
NR_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
NR_SDL_FORWARD(SDL_bool, SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),
               (name, value, priority))
NR_SDL_FORWARD(SDL_bool, SDL_ResetHint, (const char* name), (name))
NR_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))

// Video and OpenGL.
NR_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
NR_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
NR_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
NR_SDL_FORWARD(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
NR_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
NR_SDL_FORWARD(int, SDL_GetWindowBordersSize, (SDL_Window * window, int* top, int* left, int* bottom, int* right),
               (window, top, left, bottom, right))
NR_SDL_FORWARD(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
NR_SDL_FORWARD(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
NR_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
NR_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
NR_SDL_FORWARD(void, SDL_SetWindowBordered, (SDL_Window * window, SDL_bool bordered), (window, bordered))
NR_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
NR_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
NR_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
NR_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
NR_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
NR_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
NR_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
NR_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))

// Audio.
NR_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
NR_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
NR_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
NR_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))

// Game controllers.
NR_SDL_FORWARD(int, SDL_NumJoysticks, (void), ())
NR_SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
NR_SDL_FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
NR_SDL_FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
NR_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
NR_SDL_FORWARD(SDL_GameController*, SDL_GameControllerFromInstanceID, (SDL_JoystickID joyid), (joyid))
NR_SDL_FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller))
NR_SDL_FORWARD(int, SDL_GameControllerRumble,
               (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms),
               (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
NR_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
