// A game controller reaches the game as the keys the keyboard uses for the same things
// (platform/render/gl/window.cpp), tried with SDL's virtual controller on an offscreen window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl/gl_renderer.h"

namespace engine {
namespace {

// Keeps key events in the order they arrive, as the key and whether it went down. A repeat fails
// the test at once, since a held button must send one press only.
struct KeyLog : WindowEvents {
  std::vector<std::pair<Key, bool>> keys;
  void OnKey(Key key, bool down, bool repeat) override {
    EXPECT_FALSE(repeat);
    keys.emplace_back(key, down);
  }
};

// One virtual controller and one window for each test. SetUp attaches and opens them, After sends
// a change and returns the keys it caused, and TearDown takes down as much as SetUp got to.
class ControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The offscreen window never has the focus; SDL drops a controller's input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowSettings settings;
    settings.videoDriver = "offscreen";
    settings.width = settings.height = 64;
    std::string error;
    renderer_ = GlRenderer::Create(settings, error);  // as the app opens it
    // A skip returns from SetUp and the test body does not run, but TearDown still does; that is
    // why the members below start as null and -1.
    if (!renderer_) GTEST_SKIP() << "no window on this machine: " << error;
    window_ = &renderer_->window();
    // All of SDL's controller axes and buttons are there, so their enum values serve directly as
    // indices. There are no hats: the D-pad is four of the buttons.
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    window_->PollEvents(&log_);  // the window opens the controller as it arrives
    // The test's own handle, used to set buttons and axes. SDL counts the opens of a joystick, so
    // closing this one leaves the window's alone.
    stick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(stick_, nullptr);
  }
  void TearDown() override {
    if (stick_) SDL_JoystickClose(stick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    // Lets the window see the controller go while it still exists; the null listener means nothing
    // is logged.
    if (window_) window_->PollEvents(nullptr);
    window_ = nullptr;
    renderer_.reset();
    // Hints belong to the whole process, so later tests would inherit this one.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  }
  // What one change of the controller sends.
  std::vector<std::pair<Key, bool>> After(void (*change)(SDL_Joystick*)) {
    // Drops the keys of earlier changes, so the result is this change's alone.
    log_.keys.clear();
    change(stick_);
    window_->PollEvents(&log_);
    return log_.keys;
  }

  std::unique_ptr<GlRenderer> renderer_;
  Window* window_ = nullptr;  // the renderer's
  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
  KeyLog log_;
};

using Keys = std::vector<std::pair<Key, bool>>;

// The rows share one controller and run in order, so each starts from what the rows before left
// held. The half-way trigger sends nothing only because the row above has pulled it, and the
// stick's jump from -30000 to 30000 must let go of A before it presses D. A row moved or taken out
// changes what the later ones should send.
TEST_F(ControllerTest, ButtonsStickAndTriggersAreKeys) {
  const struct {
    const char* what;
    void (*change)(SDL_Joystick*);
    Keys keys;
  } cases[] = {
      {"A", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1); }, {{Key::Up, true}}},
      {"A up", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0); }, {{Key::Up, false}}},
      {"B", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1); }, {{Key::Down, true}}},
      {"D-pad left", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1); },
       {{Key::Left, true}}},
      {"left shoulder", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1); },
       {{Key::Q, true}}},
      {"X", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_X, 1); }, {{Key::C, true}}},
      {"Y", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_Y, 1); }, {{Key::H, true}}},
      {"start", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1); },
       {{Key::P, true}}},
      {"back", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_BACK, 1); },
       {{Key::Escape, true}}},
      {"guide: nothing", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_GUIDE, 1); }, {}},
      // The virtual device's triggers run from -32768 (let go) to 32767 (pulled all the way).
      {"right trigger", [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); },
       {{Key::W, true}}},
      {"right trigger, half way: still held",
       [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); }, {}},
      {"right trigger let go",
       [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768); },
       {{Key::W, false}}},
      {"left trigger", [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767); },
       {{Key::S, true}}},
      {"stick left", [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -30000); },
       {{Key::A, true}}},
      {"stick across to the right", [](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 30000); },
       {{Key::A, false}, {Key::D, true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(After(c.change), c.keys) << c.what;
}

}  // namespace
}  // namespace engine
