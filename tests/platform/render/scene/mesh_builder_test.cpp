#include "platform/render/scene/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>
#include <string>

namespace engine {
namespace {

struct BuilderCase {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  int vertices;
  int triangles;
  Vector3 min, max;
  // False for ribbons and terrain, which are open sheets: the test of normals against the centre
  // has no meaning for them.
  bool closed;  // normals point away from the centre
};

std::vector<RibbonPoint> StraightRoad(int sections) {
  std::vector<RibbonPoint> road;
  for (int i = 0; i < sections; ++i) {
    const float z = 5.0f * static_cast<float>(i);
    road.push_back({{0, 0, z}, {-1, 0, z}, {1, 0, z}});  // heading +z, left is -x
  }
  return road;
}

// A loop of radius 20 and width 2, driven clockwise seen from above (left is outwards).
std::vector<RibbonPoint> RingRoad(int sections) {
  std::vector<RibbonPoint> road;
  for (int i = 0; i < sections; ++i) {
    // The angle starts at +z and turns towards +x. With 8 sections they are 45 degrees apart and
    // the last is at 315, as the closing stretch is left to Ribbon.
    const float a = 2 * mathf::kPi * static_cast<float>(i) / static_cast<float>(sections);
    const Vector3 out{std::sin(a), 0, std::cos(a)};
    road.push_back({out * 20, out * 21, out * 19});
  }
  return road;
}

// A torus: a circle of radius r about (R, 0), steps round from the bottom, its first point repeated.
std::shared_ptr<Mesh> Ring(float R, float r, int steps) {
  std::vector<Vector2> section;
  for (int i = 0; i <= steps; ++i) {
    const float a = -mathf::kPi / 2 + 2 * mathf::kPi * static_cast<float>(i % steps) / static_cast<float>(steps);
    section.push_back({R + r * std::cos(a), r * std::sin(a)});
  }
  return MeshBuilder::Lathe(section, steps);
}

std::vector<BuilderCase> Cases() {
  // Lathe shapes: (profile points) x (segments + 1) vertices; pole and cap-centre triangles dropped.
  return {
      {"box", MeshBuilder::Box({2, 4, 6}), 24, 12, {-1, -2, -3}, {1, 2, 3}, true},
      {"box negative size", MeshBuilder::Box({-2, 4, 6}), 24, 12, {-1, -2, -3}, {1, 2, 3}, true},
      {"cylinder", MeshBuilder::Cylinder(1, 2, 8), 54, 32, {-1, -1, -1}, {1, 1, 1}, true},
      {"cylinder clamps segments", MeshBuilder::Cylinder(1, 2, 1), 24, 12, {-0.866f, -1, -0.5f}, {0.866f, 1, 1}, true},
      {"sphere", MeshBuilder::Sphere(1, 8, 4), 45, 48, {-1, -1, -1}, {1, 1, 1}, true},
      {"capsule", MeshBuilder::Capsule(0.5f, 3, 8, 2), 54, 64, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
      {"capsule shorter than its caps is a sphere", MeshBuilder::Capsule(0.5f, 0.2f, 8, 2), 54, 48, {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}, true},
      {"lathe closed on the axis", MeshBuilder::Lathe({{0, -1}, {1, 0}, {0, 1}}, 8), 27, 16, {-1, -1, -1}, {1, 1, 1}, true},
      {"tapered tube", MeshBuilder::Tube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {0.5f, 0.25f}, 8), 47, 48, {-0.5f, 0, -0.5f},
       {0.5f, 2, 0.5f}, true},
      {"ring lathe (a tyre)", Ring(2, 0.5f, 8), 81, 128, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}, false},
      {"open ribbon", MeshBuilder::Ribbon(StraightRoad(4), false), 12, 12, {-1, 0, 0}, {1, 0, 15}, false},
      {"closed ribbon", MeshBuilder::Ribbon(RingRoad(8), true), 27, 32, {-21, 0, -21}, {21, 0, 21}, false},
      {"terrain", MeshBuilder::Terrain({10, 20}, 4, 5, [](float x, float) { return 0.5f * x; }), 30, 40, {-5, -2.5f, -10},
       {5, 2.5f, 10}, false},
  };
}

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(MeshBuilder, CountsBoundsNormalsAndWinding) {
  for (const BuilderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Mesh& mesh = *c.mesh;
    // An empty string means that Validate found nothing wrong.
    EXPECT_EQ(mesh.Validate(), "");
    EXPECT_EQ(mesh.vertexCount(), c.vertices);
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    EXPECT_EQ(mesh.uvs().size(), mesh.positions().size());
    ExpectNear(mesh.bounds().min(), c.min, "bounds min");
    ExpectNear(mesh.bounds().max(), c.max, "bounds max");
    for (std::size_t i = 0; i < mesh.normals().size(); ++i) {
      const Vector3 n = mesh.normals()[i];
      ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f) << "normal " << i;
      if (c.closed) {
        // On a closed shape around its centre, an outward normal points the same way as the line
        // from the centre to its vertex.
        EXPECT_GT(Vector3::Dot(n, mesh.positions()[i] - mesh.bounds().center), 0.0f) << "normal " << i;
      }
    }
    // The front face (Cross(b - a, c - a)) must face the way the vertex normals do.
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vector3 a = mesh.positions()[t[i]], b = mesh.positions()[t[i + 1]], d = mesh.positions()[t[i + 2]];
      const Vector3 face = Vector3::Cross(b - a, d - a);
      // A collapsed triangle has no direction, so the winding check below would say nothing about
      // it.
      ASSERT_GT(face.magnitude(), 1e-6f) << "degenerate triangle " << i / 3;
      // On curved shapes the three corner normals differ; their sum stands for the triangle's side
      // as a whole.
      const Vector3 normals = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
      ASSERT_GT(Vector3::Dot(face, normals), 0.0f) << "triangle " << i / 3 << " winds backwards";
    }
  }
}

TEST(MeshBuilder, FlatShapesRecalculateToTheirOwnNormals) {
  // Flat faces: the area-weighted normals equal the built ones.
  for (auto mesh : {MeshBuilder::Box({1, 2, 3}), MeshBuilder::Terrain({8, 8}, 3, 3, [](float x, float z) { return x - 2 * z; })}) {
    // This has to be a copy, since RecalculateNormals overwrites the mesh's own.
    const std::vector<Vector3> built = mesh->normals();
    mesh->RecalculateNormals();
    for (std::size_t i = 0; i < built.size(); ++i) ExpectNear(mesh->normals()[i], built[i], "normal " + std::to_string(i));
  }
}

TEST(MeshBuilder, RibbonFollowsTheRoad) {
  auto road = MeshBuilder::Ribbon(StraightRoad(3), false, 10);
  // Rows of left, centre, right; v is distance along over the repeat length.
  EXPECT_FLOAT_EQ(road->uvs()[0].x, 0.0f);
  EXPECT_FLOAT_EQ(road->uvs()[2].x, 1.0f);
  // Sections are 5 apart and the repeat length is 10, so the second row, from vertex 3, has v 0.5
  // and the third, from vertex 6, has 1.
  EXPECT_FLOAT_EQ(road->uvs()[3].y, 0.5f);
  EXPECT_FLOAT_EQ(road->uvs()[6].y, 1.0f);
  for (Vector3 n : road->normals()) ExpectNear(n, Vector3::up(), "road normal");

  // A banked section tilts its normal towards the low edge's side.
  std::vector<RibbonPoint> banked = StraightRoad(2);
  // The left edge stays at y 0 and the right edge rises to 1, so the normal leans towards -x.
  for (RibbonPoint& p : banked) p.right.y = 1;
  auto bankedRoad = MeshBuilder::Ribbon(banked, false);
  for (Vector3 n : bankedRoad->normals()) {
    EXPECT_LT(n.x, 0.0f);
    EXPECT_GT(n.y, 0.0f);
  }

  auto ring = MeshBuilder::Ribbon(RingRoad(8), true);
  for (Vector3 n : ring->normals()) ExpectNear(n, Vector3::up(), "ring road normal");
  // Length is measured along the 8 straight chords, each 2 * 20 * sin(pi / 8), about 15.3, so v
  // grows by about 12.2 over the loop. The seam row lies on the first row but keeps the full v, so
  // the texture does not run backwards over the last stretch.
  EXPECT_FLOAT_EQ(ring->uvs().back().y, ring->uvs()[2].y + 8 * 2 * 20 * std::sin(mathf::kPi / 8) / 10);  // the seam row

  // One section makes no surface; the result is an empty mesh, not a null pointer.
  EXPECT_EQ(MeshBuilder::Ribbon(StraightRoad(1), false)->vertexCount(), 0);
}

TEST(MeshBuilder, RingsAndBentTubesAreSmoothAndFaceOut) {
  // A tyre's normals point away from its section's centre circle, and are the same both sides of
  // the seam (no crease).
  const auto ringMesh = Ring(2, 0.5f, 12);
  const Mesh& ring = *ringMesh;
  for (std::size_t i = 0; i < ring.positions().size(); ++i) {
    const Vector3 p = ring.positions()[i];
    const Vector3 onCircle = Vector3{p.x, 0, p.z}.normalized() * 2;
    ExpectNear(ring.normals()[i], (p - onCircle).normalized(), "ring normal " + std::to_string(i));
  }

  // A tube bent through a right angle keeps its radius all along and never twists shut.
  const std::vector<Vector3> path{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
  const int sides = 6;
  const auto tubeMesh = MeshBuilder::Tube(path, {0.2f}, sides);
  const Mesh& tube = *tubeMesh;
  EXPECT_EQ(tube.Validate(), "");
  for (std::size_t ringIndex = 0; ringIndex < path.size(); ++ringIndex) {
    for (int k = 0; k <= sides; ++k) {
      const std::size_t i = ringIndex * (sides + 1) + static_cast<std::size_t>(k);
      const Vector3 offset = tube.positions()[i] - path[ringIndex];
      EXPECT_NEAR(offset.magnitude(), 0.2f, 1e-4f) << "ring " << ringIndex << " vertex " << k;
      EXPECT_GT(Vector3::Dot(tube.normals()[i], offset), 0.0f) << "ring " << ringIndex << " vertex " << k;
      ASSERT_NEAR(tube.normals()[i].magnitude(), 1.0f, 1e-4f);
    }
  }
  EXPECT_EQ(MeshBuilder::Tube({{0, 0, 0}}, {1}, 8)->vertexCount(), 0);
  EXPECT_EQ(MeshBuilder::Lathe({{1, 0}}, 8)->vertexCount(), 0);
}

TEST(MeshBuilder, TerrainNormalsFollowTheSlope) {
  auto terrain = MeshBuilder::Terrain({10, 10}, 2, 2, [](float x, float) { return 0.5f * x; });
  for (Vector3 n : terrain->normals()) ExpectNear(n, Vector3{-0.5f, 1, 0}.normalized(), "terrain normal");
  // The first vertex is at x -5, where the height is 0.5 * -5 = -2.5.
  EXPECT_FLOAT_EQ(terrain->positions()[0].y, -2.5f);  // the height function is sampled at the vertex
}

// Every triangle lands in exactly one piece, with its corners' attributes and its sub-mesh, and
// no piece spans more than its square.
TEST(MeshBuilder, ChunksCutAMeshIntoSquaresKeepingEveryTriangle) {
  auto terrain = MeshBuilder::Terrain({100, 100}, 10, 10, [](float x, float z) { return 0.1f * x + 0.2f * z; });
  std::vector<Color> colors;
  for (int i = 0; i < terrain->vertexCount(); ++i) colors.push_back({static_cast<float>(i) / 200, 0, 0, 1});
  terrain->SetColors(colors);
  std::vector<std::uint32_t> all = terrain->triangles(0);
  const std::size_t half = all.size() / 6 * 3;
  terrain->SetSubMeshCount(2);
  terrain->SetTriangles({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(half)}, 0);
  terrain->SetTriangles({all.begin() + static_cast<std::ptrdiff_t>(half), all.end()}, 1);
  terrain->name = "terrain";

  // A triangle as its corners' attributes, to compare across meshes.
  using Corner = std::tuple<float, float, float, float, float, float>;
  auto triangles = [](const Mesh& m, int sub) {
    std::multiset<std::vector<Corner>> out;
    const auto& t = m.triangles(sub);
    for (std::size_t i = 0; i < t.size(); i += 3) {
      std::vector<Corner> corners;
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t v = t[i + k];
        corners.emplace_back(m.positions()[v].x, m.positions()[v].y, m.positions()[v].z, m.uvs()[v].x, m.normals()[v].y,
                             m.colors()[v].r);
      }
      out.insert(corners);
    }
    return out;
  };

  const std::vector<std::shared_ptr<Mesh>> pieces = MeshBuilder::Chunks(*terrain, 30);
  EXPECT_EQ(pieces.size(), 16u);  // -50..50 in squares of 30 from 0: four columns and four rows
  for (int sub = 0; sub < 2; ++sub) {
    std::multiset<std::vector<Corner>> joined;
    for (const auto& piece : pieces) {
      EXPECT_EQ(piece->name, "terrain");
      EXPECT_EQ(piece->subMeshCount(), 2);
      EXPECT_EQ(piece->Validate(), "");
      EXPECT_LE(piece->bounds().extents.x, 15 + 10);  // a square, and the cells reaching out of it
      for (const auto& t : triangles(*piece, sub)) joined.insert(t);
    }
    EXPECT_EQ(joined, triangles(*terrain, sub)) << "sub-mesh " << sub;
  }

  const std::vector<std::shared_ptr<Mesh>> whole = MeshBuilder::Chunks(*terrain, 0);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_NE(whole[0], terrain);
  EXPECT_EQ(triangles(*whole[0], 1), triangles(*terrain, 1));
}

}  // namespace
}  // namespace engine
