// A mesh's footprint may turn a query away only when no triangle can meet it.
#include "platform/physics/mesh_footprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/physics/mesh_collider.h"

namespace engine::testing {
namespace {

// Rolling ground: a grid of squares, each two triangles, with uneven heights.
TriangleMesh Hills(int n, float size) {
  TriangleMesh m;
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      m.vertices.push_back({x * size, 3.0f * std::sin(0.7f * x) * std::cos(0.4f * z), z * size});
    }
  }
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

// A wall 2 m high standing along a bend: thin on the ground plan, tall in its cells.
TriangleMesh Wall() {
  TriangleMesh m;
  for (int i = 0; i <= 20; ++i) {
    const float t = 0.15f * i;
    m.vertices.push_back({30 * std::cos(t), 0, 30 * std::sin(t)});
    m.vertices.push_back({30 * std::cos(t), 2, 30 * std::sin(t)});
  }
  for (int i = 0; i < 20; ++i) m.indices.insert(m.indices.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
  return m;
}

Vector3 Scaled(const TriangleMesh& m, int index, Vector3 scale) { return Vector3::Scale(m.vertices[m.indices[index]], scale); }

// Whether the segment passes within reach of the triangle (a little more than touching it).
bool Meets(Vector3 from, Vector3 to, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  const float da = Vector3::Dot(from - a, n), db = Vector3::Dot(to - a, n);
  if (da * db > 0 && std::min(std::fabs(da), std::fabs(db)) > 1e-3f) return false;
  const float t = std::fabs(da - db) < 1e-9f ? 0.0f : std::clamp(da / (da - db), 0.0f, 1.0f);
  const Vector3 p = Vector3::LerpUnclamped(from, to, t) - n * Vector3::Dot(Vector3::LerpUnclamped(from, to, t) - a, n);
  const Vector3 edges[3][2] = {{a, b}, {b, c}, {c, a}};
  for (const auto& e : edges) {
    if (Vector3::Dot(Vector3::Cross(e[1] - e[0], p - e[0]), n) < -1e-3f * (e[1] - e[0]).magnitude()) return false;
  }
  return true;
}

TEST(MeshFootprint, NeverTurnsAwayAQueryThatMeetsATriangle) {
  struct Case {
    const char* name;
    TriangleMesh mesh;
    Vector3 scale;
  };
  const Case cases[] = {
      {"hills", Hills(12, 5), {1, 1, 1}},
      {"hills scaled", Hills(12, 5), {2, 0.5f, 3}},
      {"hills mirrored", Hills(8, 7), {-1, 1, 1}},
      {"wall", Wall(), {1, 1, 1}},
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), centred(-1.0f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshFootprint footprint(c.mesh, c.scale);
    const int triangles = static_cast<int>(c.mesh.indices.size() / 3);
    int turnedAway = 0, missing = 0;
    for (int k = 0; k < 4000; ++k) {
      // Half the segments pass through or end on a point of a triangle (edges and corners too),
      // half go anywhere near the mesh.
      Vector3 from, to;
      if (k % 2 == 0) {
        const int t = static_cast<int>(random() % static_cast<unsigned>(triangles));
        float u = unit(random), v = unit(random);
        if (k % 6 == 0) u = 0;
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const Vector3 a = Scaled(c.mesh, 3 * t, c.scale), b = Scaled(c.mesh, 3 * t + 1, c.scale), e = Scaled(c.mesh, 3 * t + 2, c.scale);
        const Vector3 p = a + (b - a) * u + (e - a) * v;
        const Vector3 d = Vector3{centred(random), centred(random), centred(random)} * 2.0f;
        from = p + d * (k % 4 == 0 ? 0.0f : unit(random));
        to = p - d * (k % 8 == 0 ? 0.0f : unit(random));
      } else {
        from = Vector3{centred(random) * 100, centred(random) * 8, centred(random) * 100};
        to = from + Vector3{centred(random), centred(random), centred(random)} * 3.0f;
      }
      bool meets = false;
      for (int t = 0; t < triangles && !meets; ++t) {
        meets = Meets(from, to, Scaled(c.mesh, 3 * t, c.scale), Scaled(c.mesh, 3 * t + 1, c.scale), Scaled(c.mesh, 3 * t + 2, c.scale));
      }
      const bool may = footprint.MayHit(from, to);
      if (meets && !may) ++missing;
      if (!meets) turnedAway += !may;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(turnedAway, 1000);  // and it does turn most of the others away
  }
}

TEST(MeshFootprint, TurnsAwayWhatPassesClearOfEveryTriangle) {
  const MeshFootprint wall(Wall(), {1, 1, 1});
  struct Case {
    const char* name;
    Vector3 from, to;
    bool may;
  };
  const Case cases[] = {
      {"down onto the wall's top", {30, 3, 0.5f}, {30, 1.5f, 0.5f}, true},
      {"down beside its top", {30, 2.5f, 0.5f}, {30, 2.2f, 0.5f}, false},
      {"across the ring's middle", {-5, 1, 0}, {5, 1, 0}, false},
      {"outside everything", {500, 1, 500}, {501, 1, 500}, false},
      {"a box covering too many cells to ask", {-100, 1, -100}, {100, 1, 100}, true},
      {"not a number", {std::nanf(""), 1, 0}, {0, 1, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(wall.MayHit(c.from, c.to), c.may) << c.name;
  EXPECT_TRUE(wall.MayMeet({29.5f, 1, -0.5f}, {30.5f, 1.5f, 0.5f}));
  EXPECT_FALSE(wall.MayMeet({29.5f, 2.3f, -0.5f}, {30.5f, 3, 0.5f}));

  // No cells to speak of: every query goes to the mesh's tree.
  TriangleMesh huge;
  huge.vertices = {{0, 0, 0}, {1e5f, 0, 0}, {0, 0, 1e5f}};
  huge.indices = {0, 1, 2};
  EXPECT_TRUE(MeshFootprint(huge, {1, 1, 1}).MayHit({5e4f, 50, 5e4f}, {5e4f, 60, 5e4f}));
  EXPECT_TRUE(MeshFootprint(TriangleMesh{}, {1, 1, 1}).MayHit({0, 0, 0}, {1, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
