// A thrown rider's shadow lies on the ground under him, past the bodies in between, and fades
// as he rises; seated, it keeps what it was given.
#include "riders/ground_shadow.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/scene/blob_shadow.h"

namespace {

using namespace engine;

TEST(GroundShadow, LiesOnTheGroundBelowFadingWithHeight) {
  Engine engine;
  auto& ground = GameObject::Create("ground").AddComponent<MeshCollider>();
  ground.SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
  GameObject& bike = GameObject::Create("bike");  // lying under the rider: passed through
  bike.transform().SetPosition({0, 0.5f, 0});
  bike.AddComponent<Rigidbody>().SetKinematic(true);
  bike.AddComponent<BoxCollider>().SetSize({2, 1, 2});
  bike.AddComponent<BlobShadow>();
  GameObject& pelvis = GameObject::Create("pelvis", &bike.transform());
  pelvis.transform().SetLocalPosition({0, 0.6f, 0});
  auto& blob = pelvis.AddComponent<BlobShadow>();
  blob.opacity = 0.4f;
  blob.drop = 0.12f;
  pelvis.AddComponent<GroundShadow>().reach = 5;
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(blob.drop, 0.12f) << "seated: the bike's shadow is drawn";
  EXPECT_FLOAT_EQ(blob.opacity, 0.4f);

  pelvis.transform().SetParent(nullptr, true);  // thrown off
  const struct {
    float height, drop, opacity;
  } heights[] = {{1.1f, 1.1f, 0.4f * (5 - 1.1f) / (5 - 0.12f)}, {3, 3, 0.4f * 2 / 4.88f}, {7, 0.12f, 0}};
  for (const auto& h : heights) {
    SCOPED_TRACE(h.height);
    pelvis.transform().SetPosition({0, h.height, 0});
    engine.RunFrames(2);
    if (h.opacity > 0) {
      EXPECT_NEAR(blob.drop, h.drop, 0.02f);
    }
    EXPECT_NEAR(blob.opacity, h.opacity, 0.01f);
  }
  pelvis.transform().SetParent(&bike.transform(), true);  // back in the seat
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(blob.drop, 0.12f);
  EXPECT_FLOAT_EQ(blob.opacity, 0.4f);
}

}  // namespace
