/*
 * Fits a race with the player's controls: steering, brake and gas buttons, gauges, horns and clock
 * on the HUD, and sound and paint components on the player's bikes. AddRaceControls collects what
 * is needed from the race controller, then runs BuildRaceControls for the HUD and DressPlayerBikes
 * for the bikes. The code here only creates objects and hands their components references to
 * bikes, labels and materials; those components act on them during the race. The pause button has
 * to exist under the HUD camera beforehand to be wired.
 */
#include "scenes/race/race_controls.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite_button.h"
#include "race/bike_ui.h"
#include "race/environment_table.h"
#include "race/controller_bike_zee.h"
#include "race/engine_sound.h"
#include "race/rcc_audio_controller.h"
#include "race/set_bike.h"
#include "race/time_handler.h"
#include "race/tk2dcam.h"
#include "scenes/menus/garage_look.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/hud_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace mathf = engine::mathf;

constexpr const char* kAudioContainer = "All Audio Sources";

constexpr float kButtonSize = 1.3f;
constexpr float kEdgeMargin = 0.25f;  // between a button and the screen's edge
constexpr float kButtonGap = 0.3f;
// The HUD's bottom edge is at -3.6, so the centres lie at -3.6 + 0.25 + 0.65 = -2.7.
constexpr float kButtonRow = -3.6f + kEdgeMargin + kButtonSize / 2;  // centres, from the bottom edge
// Buttons take pointers before anything of a lower order on the HUD.
constexpr int kButtonOrder = 30;

const Color kSteerColor{0.20f, 0.50f, 0.85f, 0.8f};
const Color kGasColor{0.15f, 0.70f, 0.30f, 0.8f};
const Color kBrakeColor{0.80f, 0.20f, 0.15f, 0.8f};
const Color kDialColor{0.05f, 0.05f, 0.08f, 0.7f};
const Color kNeedleColor{1.0f, 0.35f, 0.1f};
const Color kShiftColor{1.0f, 0.85f, 0.1f};

GameObject& Child(const std::string& name, Transform& parent, Vector3 at) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  return object;
}

// A picture that never takes pointers; center shifts its box from the object's origin, the
// point it turns and scales about.
Image& Picture(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color color,
               Vector2 center = {}) {
  Image& image = Child(name, parent, at).AddComponent<Image>();
  image.size = size;
  image.center = center;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// The button's object holds its hit box, first in line for pointers; its face and caption are
// pictures under it, so that the caption is drawn over the face.
void DriveButton(const char* name, const char* caption, Transform& parent, float x, Color color,
                 const std::vector<engine::Ref<GameObject>>& bikes) {
  GameObject& object = Child(name, parent, {x, kButtonRow, 0});
  auto& box = object.AddComponent<engine::PointerTarget>();
  box.size = {kButtonSize, kButtonSize};
  box.sortingOrder = kButtonOrder;
  // All four buttons carry this same component and the whole list of bikes; they differ here in
  // object name, caption, place and colour.
  object.AddComponent<Controller_bike_zee>().PLAYER = bikes;
  Picture("Face", object.transform(), {}, {kButtonSize, kButtonSize}, color);
  hud::Label("Caption", object.transform(), {0, 0, -0.01f}, caption, 0.35f).maxWidth = kButtonSize * hud::kCaptionWidth;
  // The sign of x picks the bottom corner: a button at -5.5 keeps to the left one, a button at 5.5
  // to the right one.
  hud::Anchor(object, {x < 0 ? -1.0f : 1.0f, -1});
}

void Gauges(Transform& parent, GameObject* shownBike) {
  // The dial's radius is 0.9, so it ends at -3.45, and the shift bar's lower side at -3.58, both
  // just inside the bottom edge at -3.6.
  GameObject& gauges = Child("Gauges", parent, {0, -2.55f, 0});
  hud::Anchor(gauges, {0, -1});
  auto& display = gauges.AddComponent<BikeUI>();
  if (shownBike) display.target = shownBike->transform();

  // Depth sets the drawing order: the dial lies behind at 0.01, the needle at 0, the texts in
  // front at -0.01.
  Picture("Dial", gauges.transform(), {0, 0, 0.01f}, {1.8f, 1.8f}, kDialColor);
  // The needle points up unturned and turns about its foot at the dial's centre.
  display.bikeUI.tachometerNeedle = Picture("Needle", gauges.transform(), {}, {0.06f, 0.75f}, kNeedleColor, {0, 0.375f});
  display.bikeUI.speedText = hud::Label("SpeedText", gauges.transform(), {0, -0.35f, -0.01f}, "0", 0.4f);
  hud::Label("Unit", gauges.transform(), {0, -0.65f, -0.01f}, "km/h", 0.18f);
  display.bikeUI.GearText = hud::Label("GearText", gauges.transform(), {0.55f, 0.5f, -0.01f}, "N", 0.35f);
  // The bar grows to the right from its left end.
  display.bikeUI.barShiftGUI =
      Picture("ShiftBar", gauges.transform(), {-0.9f, -0.98f, 0}, {1.8f, 0.1f}, kShiftColor, {0.9f, 0});
}

// Null when the bike, its "Body" child or that child's renderer is missing; the caller then has
// nothing to paint.
engine::MeshRenderer* BodyOf(const GameObject* bike) {
  Transform* body = bike ? bike->transform().Find("Body") : nullptr;
  return body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// The engine note under "All Audio Sources" follows the revolutions; the sounds stay off until
// RCC_AudioController finds sound on.
void EngineNote(GameObject& bike) {
  Transform* found = bike.transform().Find(kAudioContainer);
  GameObject& sounds = found ? found->gameObject() : Child(kAudioContainer, bike.transform(), {});
  auto* source = sounds.GetComponentInChildren<engine::AudioSource>(true);
  // A source that is already there keeps its clip, loop and volume; only a bike without one gets
  // the synthesized engine loop.
  if (!source) {
    source = &sounds.AddComponent<engine::AudioSource>();
    source->SetClip(engine::Synthesize(engine::SynthSound::Engine));
    source->SetLoop(true);
    source->SetVolume(0.4f);
  }
  // The note sits on the source's own object, which may be a child of the container.
  auto& note = source->gameObject().AddComponent<EngineSound>();
  if (auto* physics = bike.GetComponent<engine::BikePhysics>()) note.bike = physics;
  // Switches off the whole container, including one the bike already had.
  sounds.SetActive(false);
}

GameObject& Horn(const char* name, Transform& parent, float pitch) {
  GameObject& horn = Child(name, parent, {});
  auto& source = horn.AddComponent<engine::AudioSource>();
  source.SetClip(engine::Synthesize(engine::SynthSound::Horn));
  // Keeps the horn silent when the scene starts.
  source.SetPlayOnAwake(false);
  source.SetPitch(pitch);
  return horn;
}

}  // namespace

void BuildRaceControls(const RaceControlsSite& site) {
  // Checked before anything is created, so a refused call leaves the scene unchanged. The timer
  // and the shown bike may be null.
  if (!site.bikeUI || !site.hudCamera) throw std::invalid_argument("BuildRaceControls needs bikeUI and hudCamera");
  Transform& layer = *site.bikeUI;

  const auto* hudCamera = site.hudCamera->GetComponent<engine::HudCamera>();
  // 6.4 is half the width of a 16:9 view 7.2 high. With it, outer is 6.4 - 0.25 - 0.65 = 5.5 and
  // inner is 5.5 - 1.3 - 0.3 = 3.9, so steering sits at -5.5 and -3.9, brake at 3.9 and gas at
  // 5.5.
  const float halfWidth = hudCamera ? hudCamera->referenceHalfExtents().x : 6.4f;
  const float outer = halfWidth - kEdgeMargin - kButtonSize / 2;
  const float inner = outer - kButtonSize - kButtonGap;
  DriveButton("Left", "<", layer, -outer, kSteerColor, site.bikes);
  DriveButton("Right", ">", layer, -inner, kSteerColor, site.bikes);
  DriveButton("Brake", "BRAKE", layer, inner, kBrakeColor, site.bikes);
  DriveButton("Gas", "GAS", layer, outer, kGasColor, site.bikes);
  Gauges(layer, site.shownBike);
  // Comes after the buttons and gauges, because it reaches only what already hangs under the
  // layer.
  hud::MoveToHudLayer(layer.gameObject());

  GameObject& hud = *site.hudCamera;
  auto& cam = hud.AddComponent<tk2dcam>();
  GameObject& horns = Child("Horns", hud.transform(), {});
  // Both horns play the same clip; the higher pitch makes the second sound different.
  cam.horns = {Horn("Horn1", horns.transform(), 1.0f), Horn("Horn2", horns.transform(), 1.25f)};
  if (Transform* pause = hud.transform().Find("pause_button")) {
    auto* button = pause->gameObject().GetComponent<engine::SpriteButton>();
    // A button that already has a target keeps it. Otherwise its click goes to the HUD camera's
    // object, which carries the tk2dcam added above.
    if (button && !button->targetObject) {
      button->targetObject = hud;
      button->clickedMethod = "pause_game";
    }
  }
  if (site.timer) {
    cam.timer = site.timer->GetComponent<engine::TextLabel>();
    site.timer->AddComponent<TimeHandler>();
  }
}

void DressPlayerBikes(const std::vector<engine::Ref<GameObject>>& bikes) {
  for (const engine::Ref<GameObject>& ref : bikes) {
    GameObject* bike = ref.get();
    if (!bike) continue;
    // Comes before the audio controller is added, so that the container of sounds is already in
    // place under the bike.
    EngineNote(*bike);
    bike->AddComponent<RCC_AudioController>();
    auto& dress = bike->AddComponent<SetBike>();
    dress.bodyMaterials = garage_look::BikeBodies();
    dress.tyreMaterials = garage_look::BikeTyres();
    engine::MeshRenderer* look = BodyOf(bike);
    // This one check covers both slots as long as kBikePaint is not the higher index. A bike that
    // fails it still has its sounds and its SetBike, but no materials for SetBike to change.
    if (!look || look->materials.size() <= static_cast<std::size_t>(kBikeDark)) continue;
    std::shared_ptr<engine::Material>& paint = look->materials[kBikePaint];
    std::shared_ptr<engine::Material>& dark = look->materials[kBikeDark];
    if (paint) {
      paint->color = Color::white();
      dress.bodyMaterial = {paint};
    }
    if (dark) {
      // The variable refers to the renderer's slot, so the assignment puts the copy on the bike,
      // and SetBike gets that same copy. Other holders of the original material do not see its
      // changes.
      dark = std::make_shared<engine::Material>(*dark);
      dress.tyreMaterial = {dark};
    }
  }
}

void AddRaceControls(play& race) {
  // Clamped before the cast, because -1 as an unsigned number would be huge. Entry 0 stands in for
  // a negative one, and an index past the list gives the gauges no bike.
  const std::size_t ridden = static_cast<std::size_t>(std::max(race.RiddenEntry(), 0));
  // The race controller's own object serves as the timer. A race without bikeUI or a scene without
  // the HUD camera makes this call throw, and the bikes are then not dressed.
  BuildRaceControls({race.bikeUI ? &race.bikeUI->transform() : nullptr, GameObject::Find(kHudCameraName), race.bikes,
                     ridden < race.bikes.size() ? race.bikes[ridden].get() : nullptr, &race.gameObject()});
  DressPlayerBikes(race.bikes);
}

}  // namespace scenes
