/*
 * Checks Mesh with small hand-made data. Validate returns an empty string for data that can be
 * drawn and otherwise a message about the problem, while malformed triangle lists throw at once.
 * Edits raise the revision, and a copy keeps the data but gets its own asset id. A deferred mesh
 * runs its builder at the first read of its geometry, and its name and revision must survive that.
 */
#include "platform/render/scene/mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/render/scene/mesh_builder.h"

namespace engine {
namespace {

TEST(Mesh, ValidateNamesWhatCannotBeDrawn) {
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  EXPECT_EQ(mesh.Validate(), "");

  mesh.SetNormals({{0, 0, -1}});
  EXPECT_NE(mesh.Validate().find("normal"), std::string::npos);
  // Clearing the normals removes the count mismatch, so the next message comes from index 3, one
  // past the last of the three vertices.
  mesh.SetNormals({});
  mesh.SetTriangles({0, 1, 3}, 1);
  EXPECT_NE(mesh.Validate().find("index"), std::string::npos);
  EXPECT_EQ(mesh.subMeshCount(), 2);
  mesh.RecalculateNormals();  // refuses quietly while an index is out of range
  EXPECT_TRUE(mesh.normals().empty());

  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, -1), std::out_of_range);
  EXPECT_THROW(mesh.triangles(5), std::out_of_range);
}

TEST(Mesh, ChangesBumpTheRevisionAndCopiesAreNewAssets) {
  Mesh mesh;
  const auto before = mesh.revision();
  mesh.SetPositions({{1, 2, 3}, {-1, 0, 5}});
  EXPECT_GT(mesh.revision(), before);
  EXPECT_EQ(mesh.bounds().min(), (Vector3{-1, 0, 3}));
  EXPECT_EQ(mesh.bounds().max(), (Vector3{1, 2, 5}));

  Mesh copy = mesh;
  EXPECT_NE(copy.assetId(), mesh.assetId());
  EXPECT_EQ(copy.positions(), mesh.positions());
}

TEST(Mesh, ADeferredMeshIsBuiltOnceAtItsFirstReadAndKeepsItsNameAndRevision) {
  int builds = 0;
  auto mesh = Mesh::Deferred("later", [&builds] {
    ++builds;
    auto made = MeshBuilder::Box({2, 4, 6});
    made->name = "box";
    return made;
  });
  // Read before the build count is checked, which also proves that asking for the revision does
  // not trigger the build.
  const auto revision = mesh->revision();
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(mesh->built());

  EXPECT_EQ(mesh->bounds().size(), (Vector3{2, 4, 6}));
  EXPECT_EQ(mesh->vertexCount(), 24);
  EXPECT_EQ(mesh->triangleCount(), 12);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(mesh->built());
  EXPECT_EQ(mesh->name, "later");
  EXPECT_EQ(mesh->revision(), revision);  // building is not a change: nothing is uploaded twice

  // A change of a mesh not yet built changes the built data.
  auto changed = Mesh::Deferred("changed", [] { return MeshBuilder::Box({1, 1, 1}); });
  // One colour for each of the box's 24 vertices.
  changed->SetColors(std::vector<Color>(24, Color::black()));
  EXPECT_EQ(changed->vertexCount(), 24);
  EXPECT_EQ(changed->colors().size(), 24u);
  EXPECT_GT(changed->revision(), 0u);
}

}  // namespace
}  // namespace engine
