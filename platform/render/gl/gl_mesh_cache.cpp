/*
 * Keeps one vertex array, one interleaved vertex buffer and one index buffer for each mesh, in a
 * map keyed by asset id. Get uploads when an entry is new or its revision differs from the mesh's,
 * and Upload runs only after Validate has found no problem. Entries hold the mesh weakly, so the
 * cache does not keep it alive; Sweep frees what has expired.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/log.h"

namespace engine {
namespace {

// Interleaved: position 3, normal 3, uv 2, colour 4. Missing attributes are filled in (zero
// normals, zero uvs, white), so one layout serves every mesh.
constexpr int kFloatsPerVertex = 12;

void Upload(GlMesh& gl, const Mesh& mesh) {
  const std::size_t n = mesh.positions().size();
  std::vector<float> vertices(n * kFloatsPerVertex);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &vertices[i * kFloatsPerVertex];
    const Vector3 p = mesh.positions()[i];
    const Vector3 nrm = mesh.normals().empty() ? Vector3{} : mesh.normals()[i];
    const Vector2 uv = mesh.uvs().empty() ? Vector2{} : mesh.uvs()[i];
    const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
    const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(values, values + kFloatsPerVertex, v);
  }
  std::vector<std::uint32_t> indices;
  gl.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& t = mesh.triangles(s);
    // All sub-meshes share one index buffer, so the start is taken before the append: 6 indices
    // and then 9 give the ranges {0, 6} and {6, 9}.
    gl.subMeshes.push_back({indices.size(), static_cast<int>(t.size())});
    indices.insert(indices.end(), t.begin(), t.end());
  }
  // The GL names are made once; a later revision refills the same buffers.
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ebo);
  }
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding belongs to the vertex array, so it must be made while the VAO is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  // Counted in floats: 0, 3, 6 and 8, that is bytes 0, 12, 24 and 32 of a 48-byte vertex.
  std::size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[a]);
  }
  glBindVertexArray(0);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries_) Free(entry.gl);
}

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ebo) glDeleteBuffers(1, &gl.ebo);
  gl = {};
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto [it, made] = entries_.try_emplace(mesh->assetId());
  Entry& entry = it->second;
  if (made || entry.revision != mesh->revision()) {
    entry.owner = mesh;
    // Stored before the check, so a mesh that fails is not validated or logged again until its
    // revision changes.
    entry.revision = mesh->revision();
    const std::string problem = mesh->Validate();
    entry.drawable = problem.empty();
    if (entry.drawable) {
      Upload(entry.gl, *mesh);
    } else {
      Log("mesh '" + mesh->name + "' not drawn: " + problem);
    }
  }
  return entry.drawable ? &entry.gl : nullptr;
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      // Entry has no destructor that deletes GL names, so they must be freed before the erase.
      Free(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
