#pragma once
// Decoding downloaded images off the frame: one worker thread of the engine's decodes them, and
// the finished pixels are handed back on the main thread in the before-frame phase, so no game
// code ever runs on the worker and no frame waits for a decode. Reach it as
// `Engine::Current().Service<ImageDecoder>()`; `co_await decoder.Decode(...)` in a routine.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/net/image.h"

namespace engine {

class ImageDecoding final : public AsyncOperation {
 public:
  // Turns true on the main thread, in the before-frame phase after the worker finished.
  bool isDone() const override { return done_; }
  // The pixels, once done; nullopt when the file was not a PNG it could read (see DecodeImage)
  // or the decoder shut down first. Lives as long as this operation.
  const std::optional<DecodedImage>& image() const { return image_; }

 private:
  friend class ImageDecoder;
  std::vector<std::uint8_t> file_;
  int fitSide_ = kMaxImageSide;
  bool finished_ = false;  // set by the worker, under the decoder's lock
  bool done_ = false;      // main thread only
  std::optional<DecodedImage> image_;
};

class ImageDecoder final : public EngineService, public FrameSystem {
 public:
  explicit ImageDecoder(Engine& engine);
  // Stops the worker without waiting for a decode: one running stops at its next row.
  ~ImageDecoder() override;
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // Queues file (its own copy) for decoding, fitted to fitSide as DecodeImage does; decodes run
  // one at a time in the order asked.
  std::shared_ptr<ImageDecoding> Decode(std::span<const std::uint8_t> file, int fitSide);
  // Decodes asked for and not yet handed back.
  std::size_t pendingCount() const { return pending_.size(); }

  void RunPhase(FramePhase phase, float dt) override;

 private:
  void Work();

  Engine& engine_;
  std::vector<std::shared_ptr<ImageDecoding>> pending_;  // main thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ImageDecoding>> queue_;  // under mutex_
  std::atomic<bool> stopping_{false};
  std::thread worker_;  // last: starts once the rest is in place
};

}  // namespace engine
