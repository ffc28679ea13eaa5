// The bikes' and riders' coarse levels: what a far bike is drawn as must look like the near one.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/scene/mesh_filter.h"
#include "scenes/race/bike_models.h"

namespace {

using engine::GameObject;
using engine::Mesh;

// Each coarser level keeps the full model's pieces and attributes (the same materials draw it
// the same way) and its outline within a couple of centimetres, with at least a third fewer
// triangles than the level before it, and takes over at a smaller share of the screen.
void ExpectLevelsStandIn(const Mesh& full, const std::string& what) {
  SCOPED_TRACE(what);
  const Mesh* finer = &full;
  int levels = 0;
  for (const Mesh* coarse = full.coarser.mesh.get(); coarse; finer = coarse, coarse = coarse->coarser.mesh.get()) {
    ++levels;
    EXPECT_EQ(coarse->Validate(), "");
    EXPECT_EQ(coarse->subMeshCount(), full.subMeshCount());
    EXPECT_EQ(coarse->normals().empty(), full.normals().empty());
    EXPECT_EQ(coarse->colors().empty(), full.colors().empty());
    EXPECT_EQ(coarse->uvs().empty(), full.uvs().empty());
    EXPECT_LT(engine::Vector3::Distance(coarse->bounds().min(), full.bounds().min()), 0.02f);
    EXPECT_LT(engine::Vector3::Distance(coarse->bounds().max(), full.bounds().max()), 0.02f);
    EXPECT_LE(coarse->triangleCount() * 3, finer->triangleCount() * 2);
    if (coarse->coarser.mesh) {
      EXPECT_LT(coarse->coarser.belowScreenHeight, finer->coarser.belowScreenHeight);
    }
  }
  EXPECT_EQ(levels, 2);
}

TEST(BikeModels, EveryBodyAndBodyPartHasACoarseLevelBuiltOnlyWhenDrawn) {
  engine::Engine engine;
  std::vector<const Mesh*> coarse;
  engine.Build([&] {
    scenes::RaceLook look;
    for (int style = 0; style < 5; ++style) {
      GameObject& bike = GameObject::Create("Bike");
      GameObject& seat = scenes::BuildBikeBody(bike, style, engine::Color::white(), look);
      scenes::BuildRiderFigure(seat, engine::Color::white(), engine::Color::white(), look);
      int parts = 0;
      for (const engine::MeshFilter* filter : bike.GetComponentsInChildren<engine::MeshFilter>()) {
        ++parts;
        ASSERT_TRUE(filter->mesh->coarser.mesh) << filter->gameObject().name();
        coarse.push_back(filter->mesh->coarser.mesh.get());
      }
      EXPECT_GT(parts, 10);
    }
    coarse.push_back(scenes::PersonBodyMesh()->coarser.mesh.get());
  });
  // Building a race (as a headless one does) makes none of them.
  for (const Mesh* mesh : coarse) EXPECT_FALSE(mesh->built());

  for (int style = 0; style < 5; ++style) {
    const auto full = scenes::BikeBodyMesh(style);
    ExpectLevelsStandIn(*full, "bike " + std::to_string(style));
  }
  const auto person = scenes::PersonBodyMesh();
  ExpectLevelsStandIn(*person, "person");
}

}  // namespace
