/*
 * Assembles a whole race in the active scene from an environment and a mode. The environment
 * yields the look and the track layout; sky, tracks, level objects, riders, cameras and HUD are
 * built from these, and their references are then handed to one play component on the HUD's timer
 * object. The helpers that add controls, flow, rigging and props work on that component, so they
 * run once its fields are filled. A separate table pairs each environment row with both modes,
 * giving every race scene its name and setup.
 */
#include "scenes/race/race_scene.h"

#include <map>
#include <memory>

#include "core/game_settings.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "race/environment_table.h"
#include "race/play.h"
#include "scenes/menus/garage_look.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/race_cameras.h"
#include "scenes/race/race_controls.h"
#include "scenes/race/race_flow.h"
#include "scenes/race/race_hud.h"
#include "scenes/race/race_levels.h"
#include "scenes/race/race_look.h"
#include "scenes/race/race_popups.h"
#include "scenes/race/race_props.h"
#include "scenes/race/race_riders.h"
#include "scenes/race/rider_rig.h"
#include "scenes/race/race_track.h"
#include "scenes/race/rider_trace.h"

namespace scenes {
namespace {

using engine::GameObject;

// The clips are made once and shared by every scene.
std::shared_ptr<const engine::AudioClip> Clip(engine::SynthSound sound) {
  static std::map<engine::SynthSound, std::shared_ptr<const engine::AudioClip>> made;
  // Indexing inserts a null entry for a sound not asked for before, so the test below synthesizes
  // on the first request only.
  auto& clip = made[sound];
  if (!clip) clip = engine::Synthesize(sound);
  return clip;
}

void Sound(const char* name, engine::SynthSound sound, bool loop) {
  GameObject& object = GameObject::Create(name);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(Clip(sound));
  source.SetLoop(loop);
  // A looping sound starts with the scene, while a one-shot such as the win or lose sound stays
  // silent until something plays it.
  source.SetPlayOnAwake(loop);
}

}  // namespace

void BuildRaceScene(const RaceSceneSetup& setup) {
  const RaceLook look = LookFor(setup.environment);
  const tracks::Layout layout = race::LayoutFor(setup.environment);
  const int level = GameSettings::levelIndex;
  // A level that belongs to no group falls back to group A's grid.
  const race::StartGrid& grid = tracks::GridFor(layout, tracks::GroupForLevel(level).value_or(tracks::Group::A));

  BuildSkyAndSun(look);
  // All three tracks are built whatever the level is, and BuildTrack leaves each one inactive.
  const BuiltTrack track1 = BuildTrack("track1", layout, tracks::Group::A, look);
  const BuiltTrack track2 = BuildTrack("track2", layout, tracks::Group::B, look);
  const BuiltTrack track3 = BuildTrack("track3", layout, tracks::Group::C, look);
  const LevelObjects levels = BuildLevels(layout, level, look);

  const RiderOptions riders{grid, setup.mode == RaceModes::Rage};
  const std::vector<engine::Ref<GameObject>> computer = BuildComputerRiders(riders, look);
  const PlayerBikes player = BuildPlayerBikes(riders, look);
  // The camera starts on the first garage bike, matching the bikeNumber of 0 set below.
  GameObject& follow = BuildFollowCamera(*player.bikes.front());
  BuildStartCameras(grid);

  const RaceHud hud = BuildHud();
  for (const BuiltTrack* track : {&track1, &track2, &track3}) ShowMapIn(*track, *hud.mapBox, kMapBoxSize);
  const RacePopups popups = BuildPopups(*hud.camera, *hud.timer, layout);
  const engine::Ref<GameObject> fade = BuildFade(*hud.camera);
  hud::MoveToHudLayer(*hud.camera);
  Sound("BgSound", engine::SynthSound::Engine, true);
  Sound("LoseSound", engine::SynthSound::Lose, false);
  Sound("WinSound", engine::SynthSound::Win, false);

  play& race = hud.timer->AddComponent<play>();
  race.presentEnvoirnment = setup.environment;
  race.bikeNumber = 0;
  // Bikes and pelvises are parallel lists: index k in both means the same garage bike.
  race.bikes = player.bikes;
  race.bikerPalvis = player.pelvises;
  race.m_camera = follow;
  race.finishPoint = levels.finishPoint;
  race.finishOppo = levels.finishOppo;
  race.bikeUI = hud.bikeUI;
  race.track1 = track1.track;
  race.track2 = track2.track;
  race.track3 = track3.track;
  race.waypointsContainer = track1.route;
  race.waypointsContainer2 = track2.route;
  race.waypointsContainer3 = track3.route;
  race.aiBikes = computer;
  race.levels_hurdles = levels.hurdles;
  race.storyTexts = popups.storyTexts;
  race.posText = hud.posText;
  race.buttnsToDisable = popups.buttonsToDisable;
  race.fadeImg = fade;
  AddRaceControls(race);
  AddRaceFlow(race, *hud.camera);
  RigRace(race, setup.mode == RaceModes::Rage);
  AddRaceProps(race, look, layout);
  // Whichever bike the race picks, its rider wears the outfit chosen in the garage.
  for (const engine::Ref<GameObject>& rider : player.pelvises) {
    if (GameObject* figure = rider.get()) garage_look::DressRider(*figure);
  }

  GameObject::Create("RiderTrace").AddComponent<RiderTrace>().riders = computer;
}

const std::vector<RaceSceneEntry>& RaceScenes() {
  static const std::vector<RaceSceneEntry> scenes = [] {
    std::vector<RaceSceneEntry> out;
    // Mode is the outer loop, which keeps the Normal scenes together at the front: with four rows,
    // row 1 would be entry 1 in Normal and entry 5 in Rage.
    for (RaceModes mode : {RaceModes::Normal, RaceModes::Rage}) {
      for (const race::EnvironmentRow& row : race::kEnvironments) {
        out.push_back({race::RaceSceneFor(mode, row.environment), {row.environment, mode}});
      }
    }
    return out;
  }();
  return scenes;
}

}  // namespace scenes
