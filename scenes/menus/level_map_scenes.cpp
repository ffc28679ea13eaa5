/*
 * Builds four level and mode menus from code: a choice of two series, a tile picker, a paged story
 * map and a two-series level map. Each Build function takes the HUD, makes one screen object that
 * carries the script, and lays out buttons that call that object's methods by name. Pieces the
 * script must control are stored in its fields, and lists are filled in page or level order
 * because position is the key. Small behaviours keep button opacity and page dots in step each
 * frame. The move to the menu layer ends each build, after the widgets exist.
 */
#include "scenes/menus/level_map_scenes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "levels/level_controller.h"
#include "levels/levels_script.h"
#include "levels/levels_script2.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/clipped_sprite.h"
#include "race/check_distance.h"
#include "race/level_table.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/menus/scene_exit.h"
#include "scenes/menus/screen_frame.h"
#include "scenes/race/hud_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Sprite;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
using menu::kScreenZ;
namespace colors = menu::colors;

// --- scene dressing ------------------------------------------------------------------------

// Keeps a 2D toolkit button's look in step with it: the face dims while the button is disabled
// (when asked), and the captions and icons on the face take the face's opacity, so a faint
// button is faint all over.
class ToolkitButtonLook : public engine::Behaviour {
 public:
  // When false, the face's alpha is left to whoever else sets it, and Update merely copies it to
  // the children. The series map's play button works this way.
  bool dimWhenDisabled = false;
  float dimmedAlpha = 0.3f;

  // Runs in two steps: settle the face's alpha, then hand it down. Without a Sprite on the object
  // there is no face to read, and nothing happens.
  void Update() override {
    auto* face = GetComponent<Sprite>();
    if (!face) return;
    if (const auto* button = GetComponent<engine::SpriteButton>(); button && dimWhenDisabled) {
      // Written every frame, so with dimWhenDisabled set any other alpha given to the face is
      // lost.
      face->color.a = button->enabled() ? 1.0f : dimmedAlpha;
    }
    // Reaches direct children only. Their own alpha is overwritten, so a caption made at 0.75
    // takes the face's value instead.
    for (Transform* child : transform().children()) {
      if (auto* label = child->gameObject().GetComponent<engine::TextLabel>()) label->color.a = face->color.a;
      if (auto* icon = child->gameObject().GetComponent<Sprite>()) icon->color.a = face->color.a;
    }
  }
};

// The page dots of the paged map: the current page's dot is lit.
class PageDots : public engine::Behaviour {
 public:
  Ref<LevelsScript2> pages;
  // Entry i is the bright dot of page i, so Dots must add them in page order.
  std::vector<Ref<GameObject>> lit;

  // Polls the script's counter instead of being told of a page change. A rightCounter of 2 lights
  // the third dot and turns the rest off; if the script is gone, all of them go dark.
  void Update() override {
    const LevelsScript2* script = pages.get();
    for (std::size_t i = 0; i < lit.size(); ++i) {
      if (GameObject* dot = lit[i].get()) dot->SetActive(script && script->rightCounter == static_cast<int>(i));
    }
  }
};

// The older mode screen's two cards: the drive mode and the race mode, then the series map.
class SeriesModeChoice : public engine::Behaviour {
 public:
  // num 1 Normal, 2 Rage (stored as the drive mode either way).
  void Choose(int num) {
    PlayClickIfSoundOn();
    // The mode and the race mode are set before the scene is loaded, so the next scene finds them
    // in place.
    GameManager::Instance().mode = static_cast<float>(num);
    // A num other than 1 or 2 leaves raceMode as it was, though mode is still stored and the scene
    // still loads.
    if (num == 1) GameSettings::raceMode = RaceModes::Normal;
    if (num == 2) GameSettings::raceMode = RaceModes::Rage;
    engine::SceneManager::LoadScene(scene_names::kLevelsSeries);
  }

  // Makes Choose reachable by its name, which is how the banners call it; renaming the method
  // means changing the string in Banner too.
  ENGINE_METHODS(SeriesModeChoice, engine::Behaviour, ENGINE_METHOD(Choose))
};

// --- shared pieces ---------------------------------------------------------------------------

void BackKeyHint(Transform& hud) {
  // Draws the caption and nothing else; no key is read here. It sits 0.35 above the bottom edge
  // and is anchored to that edge.
  hud::Anchor(menu::Label("Hint", hud, {0, -menu::HalfScreen().y + 0.35f, kScreenZ}, "HOLD ESC (BACK) FOR THE MENU", 0.22f,
                          colors::kMuted)
                  .gameObject(),
              {0, -1});
}

// A dark plate of that art with a lock, over a piece of the screen.
GameObject& LockOver(const std::string& name, Transform& parent, Vector3 at, Vector2 size, float icon,
                     const char* art = menu_art::kButton) {
  // The plate is the parent of the icon, so switching the returned object off removes both.
  GameObject& lock = menu::Picture(name, parent, at, size, art, Color(0.08f, 0.09f, 0.15f, 0.95f)).gameObject();
  menu::Picture("Icon", lock.transform(), {0, 0.05f, kFront}, {icon, icon}, menu_art::kLock, colors::kMuted);
  return lock;
}

// A paging arrow of the 2D toolkit, pointing right unless flipped.
engine::SpriteButton& Arrow(const std::string& name, Transform& parent, Vector3 at, bool left, GameObject& target,
                            const std::string& method) {
  // The caption is empty because the arrow picture takes its place. The picture is a child of the
  // button, so ToolkitButtonLook fades it together with the face when the button is disabled.
  engine::SpriteButton& button =
      menu::ToolkitButton(name, parent, at, {0.85f, 1.3f}, colors::kSlate, "", target, method);
  Sprite& arrow = menu::Picture("Arrow", button.transform(), {0, 0, kFront}, {0.5f, 0.5f}, menu_art::kArrow);
  arrow.flipX = left;
  button.gameObject().AddComponent<ToolkitButtonLook>().dimWhenDisabled = true;
  return button;
}

// Blends evenly from blue at the first level to a reddish purple at the last. Of eight levels,
// level 1 has t = 0 and gives (0.18, 0.42, 0.88); level 8 has t = 1 and gives (0.73, 0.22, 0.58).
// There must be at least two levels, as levels - 1 is the divisor.
Color LevelTint(int level, int levels) {
  const float t = static_cast<float>(level - 1) / static_cast<float>(levels - 1);
  return {0.18f + 0.55f * t, 0.42f - 0.2f * t, 0.88f - 0.3f * t};
}

// Cycles through the three pictures: levels 1, 2 and 3 get desert, snow and city, and level 4
// starts again with desert because 3 % 3 is 0. Levels count from 1.
const char* Postcard(int level) {
  static constexpr std::array<const char*, 3> kCards = {menu_art::kDesert, menu_art::kSnow, menu_art::kCity};
  return kCards[static_cast<std::size_t>(level - 1) % kCards.size()];
}

// --- "2_ModeSelection" -----------------------------------------------------------------------

struct SeriesCard {
  // The name of the button's object; the text the player reads is the title.
  const char* name;
  const char* title;
  const char* line;
  const char* icon;
  Color tint;
};

// A wide banner: icon on the left, the series' name and line beside it.
void Banner(Transform& parent, float y, const SeriesCard& card, int num, GameObject& screen) {
  // Offsets are taken from the left edge at -4.2. The icon is centred at -3.1 and ends at -2.35,
  // and the text starts at -2.0, which leaves a gap of 0.35.
  constexpr Vector2 kBanner{8.4f, 1.9f};
  // The whole banner is the button and num is the argument passed to Choose, so the arrow added
  // below is decoration.
  engine::Button& button = menu::TapButton(card.name, parent, {0, y, 0}, kBanner, card.tint, "", screen, "Choose", num);
  Transform& face = button.transform();
  menu::Picture("Icon", face, {-kBanner.x / 2 + 1.1f, 0, kFront}, {1.5f, 1.3f}, card.icon);
  menu::Label("Name", face, {-kBanner.x / 2 + 2.2f, 0.3f, kFront}, card.title, 0.55f, colors::kText,
              engine::TextAnchor::MiddleLeft);
  menu::Label("Line", face, {-kBanner.x / 2 + 2.2f, -0.4f, kFront}, card.line, 0.27f, Color(1, 1, 1, 0.8f),
              engine::TextAnchor::MiddleLeft);
  menu::Picture("Go", face, {kBanner.x / 2 - 0.7f, 0, kFront}, {0.55f, 0.55f}, menu_art::kArrow);
}

// --- "levels_tiles" --------------------------------------------------------------------------

constexpr Vector2 kTileSize{1.75f, 1.45f};

// Where each tile waits before its entrance: the outer ones off the sides, the inner ones above
// and below the screen (LevelsScript moves them from there).
constexpr std::array<Vector2, LevelsScript::kTiles> kTileStarts = {{
    {-9.5f, 0.1f},
    {-0.927f, 5.2f},
    {0.987f, 5.2f},
    {9.5f, 0.1f},
    {-9.5f, -0.82f},
    {-0.927f, -5.2f},
    {0.987f, -5.2f},
    {9.5f, -0.82f},
}};

// Makes tile n, counted from 1, with the number used for its caption, its tint and the btnLevel
// argument alike. The script is handed no references to the tiles, so treat the names "L1" and
// "l1" onward as fixed; tile and lock differ only in the case of the letter.
void TilesOf(Transform& parent, GameObject& screen) {
  for (int n = 1; n <= LevelsScript::kTiles; ++n) {
    // Tiles count from 1 and the table from 0, so tile 1 waits at (-9.5, 0.1).
    const Vector2 start = kTileStarts[static_cast<std::size_t>(n - 1)];
    // Each tile a little deeper than the one before, so tiles crossing on their way in never mix.
    const Vector3 at{start.x, start.y, 0.05f * static_cast<float>(n)};
    engine::Button& tile = menu::TapButton("L" + std::to_string(n), parent, at, kTileSize,
                                           LevelTint(n, LevelsScript::kTiles), "", screen, "btnLevel", n);
    Transform& face = tile.transform();
    menu::Label("Number", face, {0, 0.12f, kFront}, std::to_string(n), 0.7f);
    menu::Label("Caption", face, {0, -0.48f, kFront}, "LEVEL", 0.22f, Color(1, 1, 1, 0.75f));
    // As large as the tile and one step nearer than the number and caption, so it covers both. It
    // is left active, which means a tile looks locked until something hides this plate.
    LockOver("l" + std::to_string(n), face, {0, 0, 2 * kFront}, kTileSize, 0.7f);
  }
}

}  // namespace

// Puts two components on one object: the banners call Choose on SeriesModeChoice, while the
// frame's button calls Leave on SceneExit. Both are found through that object by method name.
void BuildOlderModeSelection() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  GameObject& screen = GameObject::Create("SeriesModeSelection");
  screen.AddComponent<SeriesModeChoice>();
  screen.AddComponent<SceneExit>().sceneName = scene_names::kMenu;

  ScreenFrame(hud, Color(0.12f, 0.36f, 0.5f), "PICK YOUR SERIES", screen, "Leave");
  GameObject& banners = GameObject::Create("Banners", &hud);
  banners.transform().SetLocalPosition({0, -0.2f, kScreenZ});
  const SeriesCard normal{"NormalButton", "NORMAL SERIES", "Ten levels of racing and chasing", menu_art::kFlag,
                          Color(0.15f, 0.5f, 0.9f)};
  const SeriesCard rage{"RageButton", "RAGE SERIES", "Ten levels where rivals kick back", menu_art::kBolt,
                        Color(0.85f, 0.2f, 0.2f)};
  // The last numbers must match the cases in Choose, 1 for normal and 2 for rage. The banners are
  // 1.9 tall and their centres 2.2 apart, which leaves 0.3 between them.
  Banner(banners.transform(), 1.05f, normal, 1, screen);
  Banner(banners.transform(), -1.15f, rage, 2, screen);

  menu::ToMenuLayer(hudObject);
}

// Lays the tiles out at their waiting places off screen, not where the player will tap them;
// LevelsScript brings them in.
void BuildLevelsTiles() {
  GameObject& hudObject = menu::Hud();
  // The tiles move in world space: with the camera at the origin, world and screen units agree.
  hudObject.transform().SetPosition({0, 0, 0});
  Transform& hud = hudObject.transform();
  menu::Backdrop(hud, Color(0.2f, 0.32f, 0.55f));
  menu::TitleBar(hud, "CHOOSE A LEVEL");
  hud::Anchor(menu::Label("Subtitle", hud, {0, 1.75f, kScreenZ}, "EIGHT TRACKS  \xC2\xB7  TAP AN OPEN ONE TO RIDE", 0.3f,
                          colors::kMuted)
                  .gameObject(),
              {0, 1});
  BackKeyHint(hud);

  GameObject& screen = GameObject::Create("LevelsScript");
  auto& script = screen.AddComponent<LevelsScript>();
  GameObject& tiles = GameObject::Create("Tiles", &hud);
  tiles.transform().SetLocalPosition({0, 0, kScreenZ});
  // The screen object has to exist by now, because each tile's button takes it as the target of
  // its tap.
  TilesOf(tiles.transform(), screen);
  script.loadingMenu = menu::Cover("LoadingMenu", hud, Color(0.2f, 0.22f, 0.35f), "LOADING THE TRACK...");

  menu::ToMenuLayer(hudObject);
}

namespace {

// --- "levels_pages" --------------------------------------------------------------------------

// The pages' pieces sit in local space round this point; LevelsScript2 moves them in and out.
constexpr Vector3 kPagesAt{-0.8f, 0, kScreenZ};
// Off screen, where the pieces wait and where they leave to (LevelsScript2's page-out targets).
constexpr Vector2 kScreenOut{-4.53f, 5.14f};
// The story piece waits here. With its panel 5.23 further right and the pages' origin at -0.8, the
// panel is centred at 6.91 + 5.23 - 0.8 = 11.34 and its left edge is at 9.04.
constexpr float kStoryOutX = 6.91f;
constexpr Vector2 kOkOut{1.62f, -4.33f};
constexpr float kStoryY = 0.2f;
// The story's panel hangs this far right of its piece, on the right half of the screen.
constexpr float kStoryPanelX = 5.23f;
// The gold frame, the level badge and the width of the lock plate are worked out from this size,
// so they follow when it changes.
constexpr Vector2 kPicture{4.4f, 2.6f};
// The panel reaches 2.0 above and below its centre; the text rows placed in Page, from 1.5 down to
// -1.5, have to stay inside that.
constexpr Vector2 kStoryPanel{4.6f, 4.0f};

struct PageText {
  const char* title;
  const char* story;
};
// Indexed by page from 0, so entry 0 belongs to level 1. Extra entries will not compile, but
// missing ones leave null title and story pointers, so add a story whenever kPages grows.
constexpr std::array<PageText, LevelsScript2::kPages> kStories = {{
    {"FIRST RIDE", "The dunes road is yours to learn.\nKeep the throttle open and\nfinish ahead of the pack."},
    {"DUST DEVILS", "Nine riders want the line.\nLean into the long bends\nand hold your speed."},
    {"SAND STORM", "The wind is up and the road\nnarrows. Pass them on\nthe straights."},
    {"COLD START", "Snow on the passes. Brake early,\npower out of the corners."},
    {"ICE LINE", "The pines hide the turns.\nRead the road and\nkeep it clean."},
    {"WHITEOUT", "The last mountain stage.\nNo one waits for the slow."},
    {"NIGHT CITY", "Towers, lights and traffic.\nThe city belongs to\nthe bravest rider."},
    {"LAST LAP", "One race left between you\nand the title. Ride it\nlike it is the last."},
}};

// Builds page n, counted from 0, for level n + 1. Object names use n while the play button passes
// the level, so page 0 has "screen0", "story0" and "Ok0", and its button starts level 1.
GameObject& Page(Transform& pages, int n, GameObject& screen) {
  const int level = n + 1;
  const std::string id = std::to_string(n);
  GameObject& page = GameObject::Create("Page" + id, &pages);
  // Pages share one place, so each is set 0.02 deeper than the one before to keep their pieces
  // from lying in the same plane.
  page.transform().SetLocalPosition({0, 0, 0.02f * static_cast<float>(n)});
  page.SetActive(false);
  Transform& p = page.transform();

  // "screen" + n: the level's postcard.
  Sprite& picture = menu::Picture("screen" + id, p, {kScreenOut.x, kScreenOut.y, 0}, kPicture, Postcard(level));
  // A gold plate behind it, so its square corners sit on a rounded frame.
  menu::Picture("Frame", picture.transform(), {0, 0, -kFront}, {kPicture.x + 0.3f, kPicture.y + 0.3f}, menu_art::kPanel,
                colors::kGold);
  // A child of the picture, so it travels along when the picture slides. It sits near the
  // picture's upper left corner, at (-1.65, 0.9) from the centre.
  GameObject& badge = GameObject::Create("Badge", &picture.transform());
  badge.transform().SetLocalPosition({-kPicture.x / 2 + 0.55f, kPicture.y / 2 - 0.4f, 2 * kFront});
  menu::Picture("Plate", badge.transform(), {0, 0, 0}, {0.9f, 0.55f}, menu_art::kPanel, Color(0, 0, 0, 0.6f));
  menu::Label("Number", badge.transform(), {0, 0, kFront}, std::to_string(level), 0.36f, colors::kGold);

  // "story" + n: the level's story, on a panel to the right.
  GameObject& story = GameObject::Create("story" + id, &p);
  // This empty parent is the piece that moves. The panel hangs from it at a fixed offset, so the
  // texts need no moving of their own.
  story.transform().SetLocalPosition({kStoryOutX, kStoryY, 0});
  Sprite& panel = menu::Picture("Panel", story.transform(), {kStoryPanelX, 0, 0}, kStoryPanel, menu_art::kPanel,
                                colors::kPanel);
  const PageText& text = kStories[static_cast<std::size_t>(n)];
  menu::Label("Level", panel.transform(), {0, 1.5f, kFront}, "LEVEL " + std::to_string(level), 0.3f, colors::kMuted);
  menu::Label("Title", panel.transform(), {0, 1.0f, kFront}, text.title, 0.48f, colors::kGold);
  menu::Label("Story", panel.transform(), {0, -0.2f, kFront}, text.story, 0.27f);
  // A level with a positive Needed value is won through rings and any other by chasing.
  // SeriesLevel makes the same test, so change both together.
  const char* goal = checkDistance::Needed(level) > 0 ? "GOAL: RIDE THROUGH THE RINGS" : "GOAL: CATCH THE MARKED RIDERS";
  menu::Label("Goal", panel.transform(), {0, -1.5f, kFront}, goal, 0.22f, colors::kOrange);

  // "Ok" + n: the level's play button.
  menu::TapButton("Ok" + id, p, {kOkOut.x, kOkOut.y, 0}, {2.6f, 0.8f}, colors::kGreen, "PLAY", screen, "btnLevel", level);
  return page;
}

// Adds a progress bar to the loading cover and gives the script both the cover and the filling.
// The bar is a child of the cover and therefore appears and disappears with it.
void PagedLoading(Transform& hud, LevelsScript2& script) {
  GameObject& cover = menu::Cover("LoadingMenu", hud, Color(0.2f, 0.22f, 0.35f), "LOADING THE TRACK...");
  GameObject& frame = menu::Picture("ProgressBar", cover.transform(), {0, -1.3f, 0}, {5.2f, 0.36f}, menu_art::kPanel,
                                    Color(0, 0, 0, 0.6f))
                          .gameObject();
  GameObject& filling = GameObject::Create("Filling", &frame.transform());
  filling.transform().SetLocalPosition({0, 0, kFront});
  auto& fill = filling.AddComponent<engine::ClippedSprite>();
  // Slightly smaller than the frame of 5.2 by 0.36, which leaves 0.1 at each end and 0.07 above
  // and below.
  fill.size = {5.0f, 0.22f};
  fill.color = colors::kGold;
  // A clip of zero width shows none of the sprite, so the bar starts empty at full size and is
  // revealed by widening the clip, not by scaling.
  fill.clipRect = {0, 0, 0, 1};
  script.loadingMenu = cover;
  script.filling = filling;
}

// Builds a faint dot per page with a gold one on top, and ties the row to the script whose counter
// PageDots reads.
void Dots(Transform& hud, LevelsScript2& script) {
  GameObject& row = GameObject::Create("PageDots", &hud);
  row.transform().SetLocalPosition({0, -menu::HalfScreen().y + 0.8f, kScreenZ});
  hud::Anchor(row, {0, -1});
  auto& dots = row.AddComponent<PageDots>();
  dots.pages = script;
  for (int n = 0; n < LevelsScript2::kPages; ++n) {
    // Centres a row of eight: page 0 lands at -3.5 * 0.4 = -1.4 and page 7 at 1.4. The 3.5 is half
    // of 7, so it has to change along with the number of pages.
    const float x = (static_cast<float>(n) - 3.5f) * 0.4f;
    Sprite& dot = menu::Picture("Dot" + std::to_string(n), row.transform(), {x, 0, 0}, {0.16f, 0.16f}, menu_art::kRound,
                                Color(1, 1, 1, 0.3f));
    // Larger than the faint dot and in front of it, so it hides that dot whenever it is shown.
    GameObject& lit = menu::Picture("Lit", dot.transform(), {0, 0, kFront}, {0.22f, 0.22f}, menu_art::kRound, colors::kGold)
                          .gameObject();
    lit.SetActive(false);
    dots.lit.emplace_back(lit);
  }
}

}  // namespace

// Fills the script's Levels and locks side by side, so entry n of each belongs to the same page.
// Pages and locks both begin hidden, and it is up to the script to show them.
void BuildLevelsPages() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, Color(0.35f, 0.22f, 0.5f));
  menu::TitleBar(hud, "STORY MODE");
  BackKeyHint(hud);

  GameObject& screen = GameObject::Create("LevelsScript2");
  auto& script = screen.AddComponent<LevelsScript2>();
  GameObject& pages = GameObject::Create("Pages", &hud);
  pages.transform().SetLocalPosition(kPagesAt);
  // Over where a page's picture and play button come to rest.
  const Vector3 lockAt{kPagesAt.x - 2.26f, kPagesAt.y + 0.24f, kPagesAt.z - 0.3f};
  for (int n = 0; n < LevelsScript2::kPages; ++n) {
    script.Levels.emplace_back(Page(pages.transform(), n, screen));
    // The lock hangs from the HUD and not from its page, so it neither slides with the page's
    // pieces nor vanishes while the page is inactive. Centred at (-3.06, 0.24), the plate is 5.2
    // wide and covers y from -1.91 to 2.39.
    GameObject& lock = LockOver("Lock" + std::to_string(n), hud, lockAt, {kPicture.x + 0.8f, 4.3f}, 1.1f, menu_art::kPanel);
    menu::Label("Text", lock.transform(), {0, -0.85f, kFront}, "LOCKED", 0.36f, colors::kMuted);
    lock.SetActive(false);
    script.locks.emplace_back(lock);
  }
  // The arrows are 0.85 wide and centred 0.55 in, so 0.125 stays free at the screen's edge. They
  // dim by themselves once their buttons are disabled.
  hud::Anchor(Arrow("Left", hud, {-half.x + 0.55f, 0.2f, kScreenZ}, true, screen, "leftBtnFunc").gameObject(), {-1, 0});
  hud::Anchor(Arrow("Right", hud, {half.x - 0.55f, 0.2f, kScreenZ}, false, screen, "rightBtnFunc").gameObject(), {1, 0});
  Dots(hud, script);
  PagedLoading(hud, script);

  menu::ToMenuLayer(hudObject);
}

namespace {

// --- "levels_series" -------------------------------------------------------------------------

constexpr int kLevelsPerPage = 5;
// Button and lock share this size, and the highlight adds 0.3 to it, which leaves a rim of 0.15 on
// each side.
constexpr Vector2 kNodeSize{1.35f, 1.35f};

// Bundles references to three of the controller's lists. Passing the struct by value copies the
// references alone, so whatever SeriesLevel appends lands in the controller itself.
struct SeriesArrays {
  std::vector<Ref<GameObject>>& buttons;
  std::vector<Ref<GameObject>>& locks;
  std::vector<Ref<GameObject>>& frames;
};

// Level n's place on its page: five stops along a winding road.
Vector3 Stop(int n) {
  // Position on the page, 0 to 4, starting over on each page. Level 7 gives 6 % 5 = 1, so it
  // stands at x = -2.2 and, being odd, at the lower height of -0.75.
  const int i = (n - 1) % kLevelsPerPage;
  return {-4.4f + 2.2f * static_cast<float>(i), i % 2 == 0 ? 0.55f : -0.75f, 0};
}

// The dotted road between two stops.
void Road(Transform& page, Vector3 from, Vector3 to) {
  constexpr int kDots = 5;
  for (int d = 1; d <= kDots; ++d) {
    // Dividing by kDots + 1 gives steps of 1/6 up to 5/6, so no dot falls on a stop itself.
    // Between stops 1 and 2 the third dot is halfway, at (-3.3, -0.1).
    const float t = static_cast<float>(d) / (kDots + 1);
    // The depth of 0.1 puts the dots behind the level buttons, which stand at 0.
    const Vector3 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0.1f};
    menu::Picture("Road", page, at, {0.14f, 0.14f}, menu_art::kRound, Color(1, 1, 1, 0.35f));
  }
}

// Builds one level's button with its lock and highlight and appends one entry to each of the three
// lists. Levels must be added in order from 1, so that level n is entry n - 1 in all of them.
void SeriesLevel(Transform& page, int level, Color tint, GameObject& screen, SeriesArrays arrays) {
  engine::Button& button = menu::TapButton("Level" + std::to_string(level), page, Stop(level), kNodeSize, tint, "", screen,
                                           "OnButtonClick", level);
  Transform& face = button.transform();
  menu::Label("Number", face, {0, 0.12f, kFront}, std::to_string(level), 0.6f);
  menu::Label("Goal", face, {0, -0.42f, kFront}, checkDistance::Needed(level) > 0 ? "RINGS" : "CHASE", 0.2f,
              Color(1, 1, 1, 0.75f));
  // Depth rises in steps: text first, then the lock that covers it, then the highlight over both.
  // The lock starts visible and the highlight hidden.
  GameObject& lock = LockOver("Lock", face, {0, 0, 2 * kFront}, kNodeSize, 0.65f);
  GameObject& frame = menu::Picture("Highlight", face, {0, 0, 3 * kFront}, {kNodeSize.x + 0.3f, kNodeSize.y + 0.3f},
                                    menu_art::kFrame, colors::kGold)
                          .gameObject();
  frame.SetActive(false);
  arrays.buttons.emplace_back(button.gameObject());
  arrays.locks.emplace_back(lock);
  arrays.frames.emplace_back(frame);
}

// One series' map: its two pages side by side, pageStep apart, built inactive.
GameObject& SeriesMap(const std::string& name, Transform& maps, const std::string& title, Color tint, float pageStep,
                      GameObject& screen, SeriesArrays arrays) {
  GameObject& map = GameObject::Create(name, &maps);
  map.SetActive(false);
  // Rounds the page count up, so a part-filled page still counts: ten levels give 14 / 5 = 2 pages
  // and eleven would give 15 / 5 = 3.
  for (int p = 0; p < (race::kLevelCount + kLevelsPerPage - 1) / kLevelsPerPage; ++p) {
    GameObject& page = GameObject::Create("Page" + std::to_string(p + 1), &map.transform());
    page.transform().SetLocalPosition({pageStep * static_cast<float>(p), 0, 0});
    const int first = p * kLevelsPerPage + 1;
    // Stops the last page at the final level. With twelve levels the third page would begin at 11
    // and end at 12 instead of 15.
    const int last = std::min(first + kLevelsPerPage - 1, race::kLevelCount);
    menu::Label("Heading", page.transform(), {0, 1.85f, 0},
                title + "  \xC2\xB7  LEVELS " + std::to_string(first) + " - " + std::to_string(last), 0.34f, colors::kText);
    for (int level = first; level <= last; ++level) {
      // The first level of a page gets no road, because the level before it is on another page and
      // Stop would return a place at the far right of this one.
      if (level > first) Road(page.transform(), Stop(level - 1), Stop(level));
      SeriesLevel(page.transform(), level, tint, screen, arrays);
    }
  }
  return map;
}

}  // namespace

// Builds both series' maps in the same place and gives each its own set of lists in the
// controller. Both start inactive, so the controller has to show the one that was chosen.
void BuildLevelsSeries() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, Color(0.18f, 0.3f, 0.45f));

  GameObject& screen = GameObject::Create("LevelController");
  auto& controller = screen.AddComponent<LevelController>();
  Transform& bar = menu::TitleBar(hud, "LEVEL MAP");
  engine::Button& menuButton = menu::TapButton("MenuButton", bar, {-half.x + 1.0f, 0, kFront}, {1.5f, 0.75f}, colors::kSlate,
                                               "", screen, "GotoMenu");
  menu::Picture("Arrow", menuButton.transform(), {0, 0, 2 * kFront}, {0.5f, 0.5f}, menu_art::kArrow).flipX = true;
  hud::Anchor(menuButton.gameObject(), {-1, 0});

  // A shaded ground under the maps, taken away once a race loads.
  GameObject& depth = menu::Picture("Depth", hud, {0, -0.3f, kScreenZ + 0.5f}, {half.x * 2 - 1.6f, 4.6f}, menu_art::kPanel,
                                    Color(0, 0, 0, 0.3f))
                          .gameObject();
  // A child of the shaded ground, so it goes away together with it.
  menu::Picture("Glow", depth.transform(), {0, 0.6f, kFront}, {half.x * 1.6f, 3.0f}, menu_art::kGlow,
                Color(0.5f, 0.7f, 1.0f, 0.18f));

  // Pages a screen width and a bit apart, so the other page is always out of view.
  const float pageStep = half.x * 2 + 1;
  // Each entry cancels the offset of its page: page 2 is built at +pageStep, and shifting the map
  // by -pageStep brings it to the middle. With half.x at 8 the step is 17. A further page would
  // need a further entry.
  controller.pos = {{0, 0, 0}, {-pageStep, 0, 0}};
  GameObject& maps = GameObject::Create("Maps", &hud);
  maps.transform().SetLocalPosition({0, -0.3f, kScreenZ});
  // The plain names belong to the normal series and those ending in 1 to the rage series; the map
  // and its three lists must come from the same set.
  controller.mainObj = SeriesMap("NormalMap", maps.transform(), "NORMAL", Color(0.15f, 0.5f, 0.9f), pageStep, screen,
                                 {controller.levelsButton, controller.levelsLock, controller.levelsHighliter});
  controller.mainObj1 = SeriesMap("RageMap", maps.transform(), "RAGE", Color(0.85f, 0.2f, 0.2f), pageStep, screen,
                                  {controller.levelsButton1, controller.levelsLock1, controller.levelsHighliter1});

  // The first string names the object and the last one the method called on the controller; here
  // they happen to be the same word.
  hud::Anchor(Arrow("BackButton", hud, {-half.x + 0.55f, -0.3f, kScreenZ}, true, screen, "BackButton").gameObject(), {-1, 0});
  hud::Anchor(Arrow("NextButton", hud, {half.x - 0.55f, -0.3f, kScreenZ}, false, screen, "NextButton").gameObject(), {1, 0});
  engine::SpriteButton& play = menu::ToolkitButton("PlayButton", hud, {0, -half.y + 0.75f, kScreenZ}, {3.2f, 0.95f},
                                                   Color::white(), "PLAY", screen, "PlayButton");
  // Needs the button to carry a Sprite on its own object, since the pointer is not tested. The
  // white tint given above leaves the picture's own colours as they are.
  play.GetComponent<Sprite>()->spriteName = menu_art::kGoButton;
  // dimWhenDisabled keeps its default of false, so this does not touch the face's alpha; the
  // caption simply fades with whatever alpha the face is given.
  play.gameObject().AddComponent<ToolkitButtonLook>();
  hud::Anchor(play.gameObject(), {0, -1});
  controller.playBt = play.gameObject();
  controller.loadingMenu = menu::Cover("LoadingMenu", hud, Color(0.2f, 0.22f, 0.35f), "LOADING THE TRACK...");

  // Comes after the maps, arrows and loading cover, so that those objects are already under the
  // HUD when it is moved.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
