#include "scenes/settings_popup.h"

#include <string>

#include "core/bg_sound_controller.h"
#include "core/music_setting.h"
#include "core/sound_setting.h"
#include "core/vibration_setting.h"
#include "platform/engine/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Above the screen it covers, so the panel takes the pointers meant for what lies behind it.
constexpr int kPanelOrder = 10;
constexpr int kButtonOrder = kPanelOrder + 1;

const Color kPanelColor{0.08f, 0.10f, 0.16f, 0.92f};
const Color kOnColor{0.20f, 0.70f, 0.30f};
const Color kOffColor{0.45f, 0.45f, 0.48f};
const Color kCloseColor{0.80f, 0.25f, 0.20f};

GameObject& MakeLabel(const std::string& name, Transform& parent, Vector3 at, const std::string& text, float size) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.characterSize = size;
  return object;
}

engine::Button& MakeButton(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color color,
                           const std::string& text) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& look = object.AddComponent<engine::Sprite>();
  look.color = color;
  look.size = size;
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.characterSize = size.y * 0.6f;
  auto& button = object.AddComponent<engine::Button>();
  button.size = size;
  button.sortingOrder = kButtonOrder;
  return button;
}

// One row: its name on the left, and on the right the button pair of a switch reached by name.
template <class Switch>
void MakeSwitchRow(Transform& panel, const std::string& name, float y, const char* method) {
  constexpr Vector2 kButtonSize{1.4f, 0.6f};
  GameObject& row = GameObject::Create(name, &panel);
  row.transform().SetLocalPosition({0, y, 0});
  MakeLabel("Label", row.transform(), {-1.2f, 0, 0}, name, 0.4f);
  // The pair shows the switch's state; a tap flips it.
  engine::Button& turnOn = MakeButton("ButtonOn", row.transform(), {1.4f, 0, 0}, kButtonSize, kOffColor, "OFF");
  engine::Button& turnOff = MakeButton("ButtonOff", row.transform(), {1.4f, 0, 0}, kButtonSize, kOnColor, "ON");
  turnOn.onClick.AddBinding(row, method, 1);
  turnOff.onClick.AddBinding(row, method, 0);
  auto& toggle = row.AddComponent<Switch>();
  toggle.buttonOn = turnOn.gameObject();
  toggle.buttonOff = turnOff.gameObject();
}

}  // namespace

GameObject& BuildSettingsPopup(Transform* parent) {
  GameObject& popup = GameObject::Create("SettingsPopup", parent);
  // Hidden before anything is added, so the switches first wake when the pop-up opens.
  popup.SetActive(false);
  // The panel is drawn as a sprite, first, under its rows; a clear image over the same box keeps
  // taps from reaching what lies behind (images are drawn after sprites, so it must not show).
  auto& look = popup.AddComponent<engine::Sprite>();
  look.color = kPanelColor;
  look.size = {6.0f, 4.8f};
  auto& blocker = popup.AddComponent<engine::Image>();
  blocker.color = engine::Color::clear();
  blocker.size = look.size;
  blocker.sortingOrder = kPanelOrder;

  Transform& root = popup.transform();
  MakeLabel("Title", root, {0, 1.8f, 0}, "Settings", 0.5f);
  MakeSwitchRow<MusicSetting>(root, "Music", 0.9f, "MusicOnOff");
  MakeSwitchRow<SoundSetting>(root, "Sound", -0.2f, "SoundOnOff");
  MakeSwitchRow<VibrationSetting>(root, "Vibration", -1.3f, "VibrationOnOff");

  engine::Button& close = MakeButton("CloseButton", root, {2.6f, 2.0f, 0}, {0.6f, 0.6f}, kCloseColor, "X");
  close.onClick.AddListener([popup = engine::Ref<GameObject>(popup)] {
    PlayClickIfSoundOn();
    if (GameObject* shown = popup.get()) shown->SetActive(false);
  });
  return popup;
}

}  // namespace scenes
