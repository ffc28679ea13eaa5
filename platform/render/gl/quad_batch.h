#pragma once
// Textured quads in world space gathered in drawing order and drawn in as few calls as the
// texture and blend changes allow (needs the GL context current for its whole life).
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class QuadBlend { Alpha, Additive };

struct QuadLook {
  unsigned texture = 0;   // GL texture name
  bool coverage = false;  // the texture's red channel is coverage (the glyph atlas)
  QuadBlend blend = QuadBlend::Alpha;
  bool operator==(const QuadLook&) const = default;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // A quad by its corners in world units (bottom-left, bottom-right, top-left, top-right) and the
  // uvs of its bottom-left and top-right corners.
  void Add(const QuadLook& look, const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
  // Draws every quad added, in order, with the quad program already in use (its u_texture reads
  // unit 0; coverageLocation is its u_coverage), then empties the batch. Leaves blending on.
  // Returns the draw calls it took.
  int Flush(int coverageLocation);

 private:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
  };
  struct Run {
    QuadLook look;
    int firstQuad;
    int quads;
  };
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int indexedQuads_ = 0;  // quads the index buffer covers
};

}  // namespace engine
