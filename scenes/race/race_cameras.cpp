#include "scenes/race/race_cameras.h"

#include <array>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/bikekit/bike_camera.h"
#include "platform/render/camera.h"
#include "platform/render/scene/wind_streaks.h"
#include "race/start_cam.h"
#include "scenes/race/race_layers.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFarClip = 2500;

engine::Camera& WorldCamera(GameObject& object, float depth) {
  auto& camera = object.AddComponent<engine::Camera>();
  camera.depth = depth;
  camera.fieldOfView = 60;
  camera.farClipPlane = kFarClip;
  camera.cullingMask = race_layers::kWorldMask;
  return camera;
}

}  // namespace

GameObject& BuildFollowCamera(GameObject& bike) {
  GameObject& object = GameObject::Create("Main Camera");
  object.SetTag("MainCamera");
  WorldCamera(object, 0);
  auto& follow = object.AddComponent<engine::BikeCamera>();
  follow.target = bike.transform();
  follow.distance = 5.5f;
  follow.height = 2.1f;
  follow.lookHeight = 1.1f;
  // Wide enough round a bike's frame box to keep out of its seated rider (1.9 m tall), whose
  // parts have no solid colliders until he is thrown, and to see past him.
  follow.clearance = 1.0f;
  follow.sightClearance = 0.45f;
  follow.Snap();
  object.AddComponent<engine::AudioListener>();
  object.AddComponent<engine::WindStreaks>();
  return object;
}

GameObject& BuildStartCameras(const race::StartGrid& grid) {
  GameObject& root = GameObject::Create("StartCam");
  // The middle of the grid, and the way it faces.
  Vector3 centre = grid.player.position;
  for (const race::Pose& rider : grid.riders) centre += rider.position;
  // Ten is the player plus nine riders; a grid of another size needs another divisor, or the
  // centre moves off the pack.
  centre = centre / 10.0f;
  // Only the yaw is used, so ahead and right stay level and the shots' heights are plain metres
  // above the centre.
  const Quaternion facing = Quaternion::Euler(0, grid.player.yaw, 0);
  const Vector3 ahead = facing * Vector3::forward(), right = facing * Vector3::right();
  // Low in front of the pack, then from the side, then high behind it looking down the road.
  const std::array<std::pair<Vector3, Vector3>, 3> shots = {{
      {centre + ahead * 18 + right * 3 + Vector3{0, 1.6f, 0}, centre + Vector3{0, 0.8f, 0}},
      {centre + right * 6.2f + ahead * 9 + Vector3{0, 1.3f, 0}, centre - right * 2 + Vector3{0, 0.8f, 0}},
      {centre - ahead * 16 + Vector3{0, 7, 0}, centre + ahead * 25},
  }};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    GameObject& shot = GameObject::Create("StartCamera" + std::to_string(i), &root.transform());
    shot.transform().SetPositionAndRotation(shots[i].first, Quaternion::LookRotation(shots[i].second - shots[i].first));
    WorldCamera(shot, 1);
    shot.SetActive(i == 0);
  }
  root.AddComponent<StartCam>();
  return root;
}

}  // namespace scenes
