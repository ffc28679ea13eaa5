/*
 * Builds the level selection screen under one HUD: a framed title, a grid of level tiles, the last
 * level played and two loading covers. The tiles are wired to a LevelSelectionController on the
 * separate "LevelsSelection" object, which receives their clicks and holds their selection frames.
 * That object has to exist before the frame and the tiles, since they bind to it. The race mode
 * and environment are read while the title is built, so they must be chosen before this runs.
 */
#include "scenes/menus/levels_selection_scene.h"

#include <string>

#include "core/game_settings.h"
#include "levels/assign_current_level.h"
#include "levels/level_details.h"
#include "levels/level_selection_controller.h"
#include "race/level_table.h"
#include "race/play.h"
#include "scenes/menus/interactable_tint.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"
#include "scenes/menus/screen_frame.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
namespace colors = menu::colors;

using race::kLevelCount;
// The centring in Tile subtracts 2, the middle column of five, so a change here needs that number
// changed too.
constexpr int kColumns = 5;
constexpr Vector2 kTile{1.95f, 1.7f};

// Changes ASCII letters only; other bytes, such as those of a UTF-8 sequence, pass through
// untouched.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

// Level tile i (level i + 1): its number and reward, a lock over it and a selection frame.
void Tile(Transform& grid, int i, GameObject& screen, LevelSelectionController& controller) {
  // Columns lie 2.3 apart around the centre: i = 0 gives -4.6, i = 7 falls in column 2 and gives
  // 0.
  const float x = (static_cast<float>(i % kColumns) - 2) * 2.3f;
  // There are two rows, so the layout has room for ten tiles; an eleventh would land on top of the
  // sixth.
  const float y = i < kColumns ? 0.95f : -1.0f;
  const Color face = i < 7 ? Color(0.2f, 0.45f, 0.85f) : Color(0.75f, 0.25f, 0.55f);  // the two-lap levels stand out
  engine::Button& button = menu::PlainButton("Level" + std::to_string(i + 1), grid, {x, y, 0}, kTile, face, "");
  GameObject& tile = button.gameObject();
  // The tile itself travels with the click, so one SelectLevel handler serves the whole grid.
  button.onClick.AddBinding(screen, "SelectLevel", Ref<GameObject>(tile));
  tile.AddComponent<InteractableTint>();
  menu::Label("Number", tile.transform(), {0, 0.2f, kFront}, std::to_string(i + 1), 0.7f);
  menu::Picture("Coin", tile.transform(), {-0.38f, -0.52f, kFront}, {0.3f, 0.3f}, menu_art::kCoin);
  // Reward takes the level number, counted from 1, whereas levelIndex below counts from 0.
  menu::Label("Reward", tile.transform(), {-0.18f, -0.52f, kFront}, std::to_string(play::Reward(i + 1)), 0.26f, colors::kGold,
              engine::TextAnchor::MiddleLeft);

  // As large as the tile and one step in front of its labels, so it dims the number and reward
  // while shown.
  GameObject& lock = menu::Picture("Lock", tile.transform(), {0, 0, 2 * kFront}, kTile, menu_art::kButton,
                                   Color(0.12f, 0.13f, 0.2f, 0.92f))
                         .gameObject();
  menu::Picture("Icon", lock.transform(), {0, 0.05f, kFront}, {0.75f, 0.75f}, menu_art::kLock, colors::kMuted);
  GameObject& frame = menu::Picture("Selected", tile.transform(), {0, 0, 3 * kFront}, {kTile.x + 0.3f, kTile.y + 0.3f},
                                    menu_art::kFrame, colors::kGold)
                          .gameObject();
  auto& details = tile.AddComponent<LevelDetails>();
  details.levelIndex = i;
  details.lockSprite = lock;
  details.selectionImage = frame;
  // Tiles are built in ascending order, so entry i is the frame of the tile whose levelIndex is i.
  controller.selectedSprites.emplace_back(frame);
}

void CurrentLevel(Transform& parent, Vector2 half) {
  GameObject& row = GameObject::Create("LastPlayed", &parent);
  // The parent is the grid, so its offset counts: 0.75 - 0.2 puts the row 0.55 above the bottom
  // edge.
  row.transform().SetLocalPosition({-half.x + 0.6f, -half.y + 0.75f, 0});  // the grid sits 0.2 low
  hud::Anchor(row, {-1, -1});
  menu::Label("Caption", row.transform(), {0, 0, 0}, "LAST LEVEL PLAYED", 0.26f, colors::kMuted, engine::TextAnchor::MiddleLeft);
  engine::TextLabel& number =
      menu::Label("CurrentLevel", row.transform(), {3.1f, 0, 0}, "0", 0.36f, colors::kGold, engine::TextAnchor::MiddleLeft);
  number.gameObject().AddComponent<AssignCurrentLevel>();
}

}  // namespace

void BuildLevelsSelection() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  GameObject& screen = GameObject::Create("LevelsSelection");
  auto& controller = screen.AddComponent<LevelSelectionController>();

  // The bytes between the two names are a middle dot in UTF-8.
  const std::string title = Upper(ToString(GameSettings::raceMode)) + "  \xC2\xB7  " + Upper(ToString(GameSettings::enviornmentSelected));
  ScreenFrame(hud, Color(0.45f, 0.25f, 0.2f), title, screen, "BackBtn");
  GameObject& grid = GameObject::Create("Grid", &hud);
  grid.transform().SetLocalPosition({0, -0.2f, menu::kScreenZ});
  for (int i = 0; i < kLevelCount; ++i) Tile(grid.transform(), i, screen, controller);
  CurrentLevel(grid.transform(), half);

  controller.loading = menu::Cover("Loading", hud, Color(0.2f, 0.22f, 0.35f), "LOADING THE TRACK...");
  GameObject& loadingAd = menu::Cover("LoadingAd", hud, Color(0.25f, 0.18f, 0.4f), "LOADING THE TRACK...");
  menu::Label("Note", loadingAd.transform(), {0, -1.3f, 0}, "A short message from our sponsors may follow", 0.26f,
              colors::kMuted);
  controller.loadingAd = loadingAd;
  controller.clickSound = menu::ClickSource(screen);

  // Comes last, when the tiles and covers are already under the HUD.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
