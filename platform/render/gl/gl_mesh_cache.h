#pragma once
// The GPU copies of meshes, made on first use, replaced when a mesh's revision changes and
// freed once the mesh itself is gone (needs the GL context current for its whole life).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/scene/mesh.h"

namespace engine {

struct GlMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  struct Range {
    std::size_t firstIndex;
    int count;
  };
  std::vector<Range> subMeshes;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  // The mesh's GPU copy, uploading it if needed; null for a mesh that cannot be drawn (logged once
  // per revision). Valid until the next Sweep.
  const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void Sweep();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    GlMesh gl;
    std::weak_ptr<const Mesh> owner;
    std::uint64_t revision = 0;
    bool drawable = false;
  };
  static void Free(GlMesh& gl);

  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
