/*
 * Turns the desert race into a catch level. The ordinary race scene is built first; its controller
 * and HUD camera are then looked up and given the race flow, a catch bar, one of two goals and the
 * level's objective text. checkDistance::Needed picks the goal: above zero means rounds of rings,
 * otherwise a chase after marked riders. Whichever goal is made drives the same bar and fill,
 * handed to it as references.
 */
#include "scenes/race/older_race_scene.h"

#include <memory>
#include <string>

#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/clipped_sprite.h"
#include "platform/ui/text_label.h"
#include "race/chase_car.h"
#include "race/check_distance.h"
#include "race/level_table.h"
#include "race/play.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/mesh_kit.h"
#include "scenes/race/points_round.h"
#include "scenes/race/race_flow.h"
#include "scenes/race/race_hud.h"
#include "scenes/race/map_icon.h"
#include "scenes/race/race_layers.h"
#include "scenes/race/race_scene.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

const Color kTargetRed{0.95f, 0.15f, 0.1f};
const Vector2 kBarSize{4.0f, 0.3f};
// The reach round the player's bike, metres: a little wider than the road's half, reaching ahead.
const Vector3 kReachSize{8, 4, 16};
// Centred 2 ahead with a length of 16, the reach runs from 6 behind the bike's origin to 10 ahead
// of it, 4 to each side, and from 0.5 below to 3.5 above.
const Vector3 kReachCenter{0, 1.5f, 2};

// Any series but Normal reads the second key. A stored number without an entry in the level table
// becomes 1, the first level; levels count from 1, so users of lists subtract one.
int SeriesLevel(RaceModes series) {
  const int level = engine::PlayerPrefs::GetInt(series == RaceModes::Normal ? keys::kLevelConditions : keys::kLevelConditions1);
  return race::LevelFor(level) ? level : 1;
}

std::shared_ptr<engine::Material> Glowing(Color color) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  // Half the colour is given off as light, so the arrow stays visible in shade: a red of 0.95
  // emits 0.475.
  material->emission = Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f);
  return material;
}

// The catch bar under the HUD camera: a dark frame and its clipped fill, hidden.
GameObject& CatchBarOn(GameObject& hud, engine::Ref<GameObject>& fill) {
  // The frame is 4.2 by 0.5 round a 4.0 by 0.3 fill, which leaves a border of 0.1 on every side.
  GameObject& bar = hud::Panel("CatchBar", hud.transform(), {0, -2.7f, kHudDepth}, kBarSize + Vector2{0.2f, 0.2f},
                               Color(0, 0, 0, 0.6f));
  hud::Label("Caption", bar.transform(), {0, 0.45f, -0.01f}, "CATCH", 0.3f);
  GameObject& filling = GameObject::Create("Fill", &bar.transform());
  filling.transform().SetLocalPosition({0, 0, -0.01f});
  auto& sprite = filling.AddComponent<engine::ClippedSprite>();
  sprite.size = kBarSize;
  sprite.color = Color(1.0f, 0.82f, 0.15f);
  // The clip starts with no width, so the bar begins empty.
  sprite.clipRect = {0, 0, 0, 1};
  // Has to follow the caption and the fill, since it moves the children that exist by now.
  hud::MoveToHudLayer(bar);
  bar.SetActive(false);
  fill = filling;
  return bar;
}

// Works for any component with bar and filling members; ChaseCar and checkDistance are the two
// used here.
template <class Goal>
Goal& WithBar(GameObject& on, GameObject& bar, const engine::Ref<GameObject>& fill) {
  Goal& goal = on.AddComponent<Goal>();
  goal.bar = bar;
  goal.filling = fill;
  return goal;
}

// A target: tagged "racer car", with an arrow over it and its own mark on the map.
void MarkTarget(GameObject& rider) {
  rider.SetTag("racer car");
  GameObject& arrow = GameObject::Create("Arrow", &rider.transform());
  arrow.transform().SetLocalPosition({0, 3.4f, 0});
  // The cone is built apex up, so half a turn makes it point down at the rider: its base sits at
  // 3.4 and its tip at 2.6.
  arrow.transform().SetLocalRotation(Quaternion::Euler(180, 0, 0));
  arrow.AddComponent<engine::MeshFilter>().mesh = mesh_kit::Cone(0.35f, 0.8f, 10);
  arrow.AddComponent<engine::MeshRenderer>().SetMaterial(Glowing(kTargetRed));
  MapIcon(rider.transform(), kTargetRed, 12);
}

// The slowest riders become the targets; each player bike gets the reach that catches them.
void ChaseGoal(play& race, int level, GameObject& bar, const engine::Ref<GameObject>& fill) {
  // Takes the targets from the end of aiBikes, so the list has to hold its slowest riders last.
  // With 9 riders and 3 targets the loop marks entries 6, 7 and 8. With fewer riders than targets
  // it starts below zero, and the negative indexes are skipped.
  const int targets = ChaseCar::Needed(level);
  const int riders = static_cast<int>(race.aiBikes.size());
  for (int i = riders - targets; i < riders; ++i) {
    if (i < 0) continue;
    if (GameObject* rider = race.aiBikes[static_cast<std::size_t>(i)].get()) MarkTarget(*rider);
  }
  for (const engine::Ref<GameObject>& bike : race.bikes) {
    if (!bike) continue;
    GameObject& reach = GameObject::Create("Reach", &bike->transform());
    auto& volume = reach.AddComponent<engine::BoxCollider>();
    // A trigger notices riders without pushing them away.
    volume.SetTrigger(true);
    volume.SetCenter(kReachCenter);
    volume.SetSize(kReachSize);
    // A body of its own, so that the bike's judges never hear what the reach touches.
    auto& body = reach.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body stays with the bike it hangs under instead of
    // falling or being knocked about.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    WithBar<ChaseCar>(reach, bar, fill);
  }
}

void RingsGoal(play& race, int level, GameObject& bar, const engine::Ref<GameObject>& fill) {
  // Level 7 uses entry 6; levels_hurdles must have an entry for the level, though it may be an
  // empty reference, which leaves the scene without a ring goal.
  GameObject* levelObject = race.levels_hurdles[static_cast<std::size_t>(level - 1)].get();
  if (!levelObject) return;
  GameObject& holder = GameObject::Create("RingRound");
  auto& round = holder.AddComponent<PointsRound>();
  // The bar's component and the round share one holder; the round keeps a reference to the bar so
  // that it can hold it back until the rings are ridden.
  round.goal = WithBar<checkDistance>(holder, bar, fill);
  round.rings = MakeRingChain(*levelObject, false);
}

// Uses the same test as the choice of goal, a non-zero checkDistance::Needed, so the text matches
// what was built. A count of 1 gives "1 time." or "1 marked rider", anything else the plural.
std::string Objective(int level) {
  const std::string prefix = "Level " + std::to_string(level) + ": ";
  if (const int rounds = checkDistance::Needed(level)) {
    return prefix + "ride through every ring, then hold the bar full - " + std::to_string(rounds) +
           (rounds == 1 ? " time." : " times.");
  }
  const int catches = ChaseCar::Needed(level);
  return prefix + "catch " + std::to_string(catches) + (catches == 1 ? " marked rider" : " marked riders") +
         ": stay close until the bar is full.";
}

}  // namespace

void BuildOlderRaceScene(RaceModes series) {
  const int level = SeriesLevel(series);
  // Stored before the race scene is built, so that whatever reads it during the build sees this
  // level.
  GameSettings::levelIndex = level;
  BuildRaceScene({Enviornments::Desert, series});

  GameObject* timer = GameObject::Find("timer");
  play* race = timer ? timer->GetComponent<play>() : nullptr;
  GameObject* hud = play::HudCamera();
  // Both are needed from here on; without them the scene stays as BuildRaceScene left it.
  if (!race || !hud) {
    engine::Log("older race scene: the race scene has no race controller or HUD camera");
    return;
  }
  AddRaceFlow(*race, *hud);

  engine::Ref<GameObject> fill;
  GameObject& bar = CatchBarOn(*hud, fill);
  if (checkDistance::Needed(level) > 0) {
    RingsGoal(*race, level, bar, fill);
  } else {
    ChaseGoal(*race, level, bar, fill);
  }
  // A level past the end of the list, an empty entry or one without a label leaves the story texts
  // as they are.
  if (level - 1 < static_cast<int>(race->storyTexts.size())) {
    GameObject* story = race->storyTexts[static_cast<std::size_t>(level - 1)].get();
    if (auto* label = story ? story->GetComponent<engine::TextLabel>() : nullptr) label->text = Objective(level);
  }
}

}  // namespace scenes
