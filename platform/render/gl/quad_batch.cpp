/*
 * Gathers quads as four vertices each and groups neighbours with the same look into runs. Flush
 * then uploads the vertices once and issues one indexed draw for each run. Quads are never
 * reordered, since blending depends on their order.
 */
#include "platform/render/gl/quad_batch.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  // The vertex array remembers this binding, so it is made while vao_ is bound. Flush relies on it
  // to fill and read ebo_ after binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
}

void QuadBatch::Add(const QuadLook& look, const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color) {
  const int quad = quadCount();
  // Only the last run can grow: looks A, A, B, A give three runs of 2, 1 and 1 quads.
  if (runs_.empty() || !(runs_.back().look == look)) runs_.push_back({look, quad, 0});
  ++runs_.back().quads;
  vertices_.push_back({corners[0], uvMin, color});
  vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, color});
  vertices_.push_back({corners[2], {uvMin.x, uvMax.y}, color});
  vertices_.push_back({corners[3], uvMax, color});
}

int QuadBatch::Flush(int coverageLocation) {
  if (runs_.empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  // The index pattern doesn't depend on the vertices, so it is rebuilt only for a larger batch,
  // with room to spare: 10 quads at first make indices for 20, and later batches of up to 20 reuse
  // them.
  if (quadCount() > indexedQuads_) {
    indexedQuads_ = quadCount() * 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(indexedQuads_) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexedQuads_); ++q) {
      const std::uint32_t v = q * 4;
      // Triangles 0-1-2 and 2-1-3 share the diagonal and wind the same way.
      indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.look.texture);
    glUniform1i(coverageLocation, run.look.coverage ? 1 : 0);
    if (run.look.blend == QuadBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
  const int calls = static_cast<int>(runs_.size());
  vertices_.clear();
  runs_.clear();
  return calls;
}

}  // namespace engine
