// The scenery beside each environment's road: every kind of prop there, and nothing a rider could
// touch or the chase camera could sit in.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/race/track_geometry.h"
#include "scenes/race/track_props.h"
#include "scenes/tracks/track_catalog.h"

namespace {

struct Dressing {
  tracks::Layout layout;
  tracks::Group group;
  Enviornments environment;
};

class TrackProps : public testing::TestWithParam<Dressing> {};

TEST_P(TrackProps, HoldEveryKindClearOfTheRoad) {
  const Dressing d = GetParam();
  const scenes::PropSet& props = scenes::PropsFor(d.layout, d.group, d.environment);
  const tracks::Track& road = tracks::TrackFor(d.layout, d.group);
  const engine::Mesh& mesh = *props.mesh;
  ASSERT_EQ(mesh.subMeshCount(), static_cast<int>(props.kinds.size()));
  EXPECT_EQ(mesh.Validate(), "");
  // Up to a rider's and the camera's height, nothing comes inside the walls (a lamp's head may
  // hang over them, higher up).
  int tooClose = 0;
  for (const engine::Vector3& p : mesh.positions()) {
    const tracks::TrackProjection near = road.Nearest(p);
    if (p.y < near.point.position.y + 3.5f && std::fabs(near.lateral) < scenes::kWallOffset) ++tooClose;
  }
  EXPECT_EQ(tooClose, 0);
  for (int k = 0; k < mesh.subMeshCount(); ++k) EXPECT_FALSE(mesh.triangles(k).empty()) << "no props of kind " << k;
}

INSTANTIATE_TEST_SUITE_P(ThreeEnvironments, TrackProps,
                         testing::Values(Dressing{tracks::Layout::D, tracks::Group::A, Enviornments::Desert},
                                         Dressing{tracks::Layout::S, tracks::Group::B, Enviornments::Snow},
                                         Dressing{tracks::Layout::S, tracks::Group::C, Enviornments::City}),
                         [](const testing::TestParamInfo<Dressing>& info) {
                           switch (info.param.environment) {
                             case Enviornments::Desert: return "Desert";
                             case Enviornments::Snow: return "Snow";
                             case Enviornments::City: return "City";
                           }
                           return "Other";
                         });

}  // namespace
