#pragma once
// What the renderer needs to cache an asset's GPU copy: an id no other asset shares and a
// revision that grows with every change of the data.
#include <atomic>
#include <cstdint>

namespace engine {

class RenderAsset {
 public:
  // Unique for the life of the process; a copy gets a new one.
  std::uint64_t assetId() const { return id_; }
  // Grows with every change of the data the renderer uploads.
  std::uint64_t revision() const { return revision_; }

 protected:
  RenderAsset() : id_(NextId()) {}
  RenderAsset(const RenderAsset& other) : id_(NextId()), revision_(other.revision_) {}
  RenderAsset& operator=(const RenderAsset&) {
    Touch();
    return *this;
  }
  ~RenderAsset() = default;
  void Touch() { ++revision_; }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::uint64_t id_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
