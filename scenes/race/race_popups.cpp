#include "scenes/race/race_popups.h"

#include <string>

#include "core/bg_sound_controller.h"
#include "effects/ui_buttons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "race/level_table.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/race_hud.h"
#include "scenes/settings_popup.h"
#include "scenes/tracks/track_markers.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Screens take the pointers meant for the race display behind them; the settings pop-up (order
// 10 and up) takes them before the screens' own buttons.
constexpr int kScreenOrder = 4;
constexpr int kButtonOrder = 5;
const Vector2 kButtonSize{1.9f, 0.6f};
const Vector2 kPanelSize{8.5f, 5.4f};
constexpr float kTextWidth = 8.0f;
// Covers the view from 4:3 to 32:9, yet clears the screen from the parked height of the rate
// screen (10) at any of them.
const Vector2 kVeilSize{40.0f, 10.0f};
const Color kVeil{0.0f, 0.0f, 0.03f, 0.8f};
const Color kPanel{0.06f, 0.08f, 0.14f, 0.96f};
const Color kButtonColor{0.16f, 0.45f, 0.85f};
const Color kTitle{1.0f, 0.82f, 0.15f};

// A screen: a veil over the whole race that takes the pointers behind it, and on it a panel
// (of panelSize, its top edge where the standard panel's is) with the title. Its content goes
// under it, drawn in the order it is made.
GameObject& Screen(Transform& hud, const std::string& name, const std::string& title, float y, bool shown,
                   Vector2 panelSize = kPanelSize) {
  GameObject& screen = GameObject::Create(name, &hud);
  screen.transform().SetLocalPosition({0, y, kHudDepth - 1});
  auto& blocker = screen.AddComponent<engine::Image>();
  blocker.color = kVeil;
  blocker.size = kVeilSize;
  blocker.sortingOrder = kScreenOrder;
  hud::Panel("Panel", screen.transform(), {0, (kPanelSize.y - panelSize.y) / 2, -0.005f}, panelSize, kPanel);
  hud::Label("Title", screen.transform(), {0, 2.0f, -0.01f}, title, 0.5f, kTitle).maxWidth = kTextWidth;
  screen.SetActive(shown);
  return screen;
}

// A screen's button "<caption>Button" at (x, y), sending method to race.
engine::Ref<GameObject> ScreenButton(GameObject& screen, GameObject& race, const char* caption, const char* method, float x,
                                     float y) {
  // The method travels as text, so the compiler does not check it: a renamed method of the race
  // has to be renamed in these calls too.
  return hud::Button(std::string(caption) + "Button", screen.transform(), {x, y, -0.01f}, kButtonSize, kButtonColor, caption,
                     &race, method, kButtonOrder)
      .gameObject();
}

// A row of buttons along the bottom of a screen; returns their objects.
std::vector<engine::Ref<GameObject>> Buttons(GameObject& screen, GameObject& race,
                                            std::initializer_list<std::pair<const char*, const char*>> captionsAndMethods) {
  std::vector<engine::Ref<GameObject>> out;
  const float count = static_cast<float>(captionsAndMethods.size());
  // Centres the row for any number of buttons: three stand at -2.4, 0 and 2.4, two at -1.2 and
  // 1.2. With a width of 1.9 and a step of 2.4, 0.5 is left between them.
  float x = -(count - 1) * 1.2f;
  for (const auto& [caption, method] : captionsAndMethods) {
    out.push_back(ScreenButton(screen, race, caption, method, x, -1.8f));
    x += 2.4f;
  }
  return out;
}

// "Bg"/"Text"/"Reward": the coins the level paid.
void Reward(GameObject& screen) {
  // The amount hangs under the caption, which hangs under the panel, so its offset of 1.8 counts
  // from the caption at -0.6 and puts it at 1.2. Code that looks it up by path depends on this
  // nesting.
  GameObject& bg = hud::Panel("Bg", screen.transform(), {0, 0.2f, -0.005f}, {5.0f, 2.0f}, Color(0, 0, 0, 0.35f));
  engine::TextLabel& text = hud::Label("Text", bg.transform(), {-0.6f, 0, -0.01f}, "REWARD", 0.4f);
  hud::Label("Reward", text.transform(), {1.8f, 0, 0}, "0", 0.55f, kTitle);
}

// The pause screen's buttons wait where UIButtons parks them (off the right, off the left, below)
// and slide in each time the screen shows: resume to the right, restart to the left, the menu
// under them. They sit in a row raised above the screen's middle, and the panel ends under them,
// so that the medium rectangle the pause screen shows along the bottom edge (2.5 high) covers
// nothing of it.
constexpr float kPauseButtonsY = 1.15f;
constexpr float kPauseRowY = -0.55f;
constexpr float kParkedSideX = 6.0f;
constexpr float kParkedBelowY = -4.0f;
const Vector2 kPausePanelSize{kPanelSize.x, 3.75f};

void PauseScreen(Transform& hud, GameObject& race) {
  GameObject& screen = Screen(hud, "pause_screen", "PAUSED", kParkedY, false, kPausePanelSize);
  GameObject& row = GameObject::Create("Buttons", &screen.transform());
  row.transform().SetLocalPosition({0, kPauseButtonsY, 0});
  screen.AddComponent<UIButtons>().bt = {ScreenButton(row, race, "RESUME", "resume_game", kParkedSideX, kPauseRowY),
                                         ScreenButton(row, race, "RESTART", "replay_game", -kParkedSideX, kPauseRowY),
                                         ScreenButton(row, race, "MENU", "goto_menu", 0, kParkedBelowY)};
  GameObject& settings = BuildSettingsPopup(&screen.transform());
  settings.transform().SetLocalPosition({0, 0, -0.5f});
  GameObject& open = hud::Panel("SettingsButton", screen.transform(), {3.6f, 2.1f, -0.01f}, {0.6f, 0.6f}, kButtonColor);
  hud::Label("Caption", open.transform(), {0, 0, -0.01f}, "*", 0.4f);
  auto& button = open.AddComponent<engine::Button>();
  button.size = {0.6f, 0.6f};
  button.sortingOrder = kButtonOrder;
  button.onClick.AddListener([popup = engine::Ref<GameObject>(settings)] {
    PlayClickIfSoundOn();
    if (GameObject* shown = popup.get()) shown->SetActive(true);
  });
}

std::vector<engine::Ref<GameObject>> TaskScreen(Transform& hud, GameObject& race, tracks::Layout layout) {
  GameObject& screen = Screen(hud, "level_task_screen", "YOUR TASK", kParkedY, true);
  std::vector<engine::Ref<GameObject>> stories;
  for (int level = 1; level <= race::kLevelCount; ++level) {
    const std::size_t gates = tracks::ChainedGates(layout, level).size();
    const std::string text = "Level " + std::to_string(level) + ": ride through the " + std::to_string(gates) +
                             " gates and finish " + race::PlaceToWinText(level) + ".";
    engine::TextLabel& label = hud::Label("Story" + std::to_string(level), screen.transform(), {0, 0.4f, -0.01f}, text, 0.3f);
    label.maxWidth = kTextWidth;
    GameObject& story = label.gameObject();
    story.SetActive(false);
    stories.emplace_back(story);
  }
  Buttons(screen, race, {{"START", "start_level"}});
  return stories;
}

}  // namespace

RacePopups BuildPopups(GameObject& hudObject, GameObject& race, tracks::Layout layout) {
  Transform& hud = hudObject.transform();
  RacePopups out;
  PauseScreen(hud, race);
  out.storyTexts = TaskScreen(hud, race, layout);

  GameObject& lost = Screen(hud, "game_over_screen_1", "YOU LOST", kParkedY, false);
  // These buttons, like those of the level won screen below, go into buttonsToDisable, five in
  // all. The rows of the other screens are not collected.
  for (auto& b : Buttons(lost, race, {{"RETRY", "replay_game"}, {"MENU", "goto_menu"}})) out.buttonsToDisable.push_back(b);

  GameObject& won = Screen(hud, "level_complete_screen", "LEVEL COMPLETE", kParkedY, false);
  Reward(won);
  for (auto& b : Buttons(won, race, {{"NEXT", "next_level"}, {"RETRY", "replay_game"}, {"MENU", "goto_menu"}})) {
    out.buttonsToDisable.push_back(b);
  }

  GameObject& champion = Screen(hud, "game_complete_screen", "ALL LEVELS COMPLETE", kParkedY, false);
  Reward(champion);
  // MENU sends game_finished here, where the other screens send goto_menu, so the race can tell
  // leaving after the last level from an ordinary exit.
  Buttons(champion, race, {{"RETRY", "replay_game"}, {"MENU", "game_finished"}});

  GameObject& rate = Screen(hud, "RateUsScreen", "ENJOYING NINE RIDERS?", kParkedY, false);
  Buttons(rate, race, {{"RATE US", "RateUs"}, {"NO THANKS", "NoThanks"}});
  // Above the end screen it opens over.
  rate.transform().SetLocalPosition({0, kParkedY, kHudDepth - 1.5f});

  // Shown where it stands: the menu exit turns it on without sliding it in.
  Screen(hud, "Loading", "LOADING...", kShownY, false);
  return out;
}

}  // namespace scenes
