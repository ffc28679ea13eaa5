/*
 * Turns key edges into game input through one table, which gives each key an action and, for most,
 * an on-screen button. OnKey drops edges that change nothing, records the others in down_, then
 * works buttons through presses_ or calls the horn and the camera directly. PauseRace taps with
 * the same pointer id as P and Escape. down_ runs parallel to the table, index for index.
 */
#include "app/key_controls.h"

#include <iterator>
#include <string_view>

#include "platform/ads_sdk/simulated_ad_screen.h"
#include "platform/bikekit/bike_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/methods.h"
#include "platform/render/camera.h"
#include "platform/ui/hud_camera.h"

namespace app {
namespace {

using engine::KeyCode;

enum class Does { Hold, Tap, PauseOrResume, Horn, LookBack };

struct Binding {
  KeyCode key;
  Does does;
  std::string_view button;  // Hold and Tap: the object pressed
};

// Keys of one button are neighbours, so a button's pointer id is that of its first binding.
constexpr Binding kBindings[] = {
    {KeyCode::UpArrow, Does::Hold, "Gas"},     {KeyCode::W, Does::Hold, "Gas"},
    {KeyCode::DownArrow, Does::Hold, "Brake"}, {KeyCode::S, Does::Hold, "Brake"},
    {KeyCode::LeftArrow, Does::Hold, "Left"},  {KeyCode::A, Does::Hold, "Left"},
    {KeyCode::RightArrow, Does::Hold, "Right"}, {KeyCode::D, Does::Hold, "Right"},
    {KeyCode::Q, Does::Hold, "LeftKick"},      {KeyCode::E, Does::Hold, "RightKick"},
    {KeyCode::P, Does::Tap, "pause_button"},   {KeyCode::H, Does::Horn, ""},
    {KeyCode::C, Does::LookBack, ""},          {KeyCode::Escape, Does::PauseOrResume, "pause_button"},
};

// The race's pause screen, when it is open.
bool PauseScreenShown() {
  return engine::Engine::CurrentOrNull() && engine::GameObject::Find("pause_screen") != nullptr;
}


// The id is the base plus the index of the button's first row, so both keys of a button act as one
// finger: UpArrow and W both give 100, DownArrow and S both give 102. Reordering rows changes the
// ids.
int PointerIdOf(std::string_view button) {
  for (int i = 0; i < static_cast<int>(std::size(kBindings)); ++i) {
    if (kBindings[i].button == button) return kKeyPointerBase + i;
  }
  return kKeyPointerBase;
}

// The scene's HUD camera takes it; the overlays' cameras, which outlive every scene, have no horn.
void SoundHorn() {
  engine::Engine* running = engine::Engine::CurrentOrNull();
  if (!running) return;
  for (engine::HudCamera* hud : running->FindObjectsOfType<engine::HudCamera>()) {
    // A result above 0 ends the search, so at most one HUD camera's object sounds the horn.
    if (engine::SendMessage(hud->gameObject(), "PlayHorn", {}, engine::CallVia::UI, false) > 0) return;
  }
}

void LookBack(bool on) {
  engine::Camera* main = engine::Engine::CurrentOrNull() ? engine::Camera::main() : nullptr;
  engine::BikeCamera* follow = main ? main->gameObject().GetComponent<engine::BikeCamera>() : nullptr;
  if (follow) follow->SetReverseView(on);
}

}  // namespace

// kBindingCount is private, so the number is repeated here. A new row needs both changed: the
// constant sizes down_ and bounds OnKey's loops.
static_assert(std::size(kBindings) == 14, "KeyControls::kBindingCount follows the table");

bool KeyControls::AdCardShown() {
  return engine::Engine::CurrentOrNull() && engine::GameObject::Find(engine::SimulatedAdScreen::kCardName) != nullptr;
}

void KeyControls::PauseRace(engine::ScriptedInput& input) {
  if (!PauseScreenShown()) presses_.Tap(input, PointerIdOf("pause_button"), "pause_button", true);
}

void KeyControls::OnKey(KeyCode key, bool down, engine::ScriptedInput& input) {
  for (int i = 0; i < kBindingCount; ++i) {
    const Binding& b = kBindings[i];
    // A repeated down, or an up whose down was not seen, matches the stored state and is skipped.
    if (b.key != key || down_[i] == down) continue;
    // Stored before the switch, so that the release check below already counts this key as up.
    down_[i] = down;
    const int pointerId = PointerIdOf(b.button);
    // Hold and LookBack act on both edges; the other actions ignore the up edge.
    switch (b.does) {
      case Does::Hold:
        if (down) {
          presses_.Press(input, pointerId, b.button, true);
        } else {
          // With UpArrow and W both down, letting go of W leaves down_[0] set, so Gas stays
          // pressed until UpArrow rises too.
          bool otherKeyHolds = false;
          for (int j = 0; j < kBindingCount; ++j) otherKeyHolds |= down_[j] && kBindings[j].button == b.button;
          if (!otherKeyHolds) presses_.Release(input, pointerId, b.button);
        }
        break;
      case Does::Tap:
        if (down) presses_.Tap(input, pointerId, b.button, true);
        break;
      case Does::PauseOrResume:
        // The card hides the game: only its close button hears Escape, once it shows.
        if (down && AdCardShown()) presses_.Tap(input, pointerId, engine::SimulatedAdScreen::kCloseButtonName, true);
        else if (down && PauseScreenShown()) presses_.Tap(input, pointerId, kResumeButton, true);
        else if (down) presses_.Tap(input, pointerId, b.button, true);
        break;
      case Does::Horn:
        if (down) SoundHorn();
        break;
      case Does::LookBack:
        LookBack(down);
        break;
    }
  }
}

}  // namespace app
