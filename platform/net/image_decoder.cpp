/*
 * Passes PNG decodes from the main thread to one worker and back. Each request sits in two lists:
 * the locked queue feeds the worker, while the pending list stays with the main thread until the
 * before-frame phase sees the finished flag and marks the request done.
 */
#include "platform/net/image_decoder.h"

#include <algorithm>
#include <utility>

namespace engine {

ImageDecoder::ImageDecoder(Engine& engine) : engine_(engine), worker_([this] { Work(); }) {
  engine_.AddSystem(FramePhase::BeforeFrame, *this);
}

ImageDecoder::~ImageDecoder() {
  engine_.RemoveSystem(*this);
  {
    std::lock_guard lock(mutex_);
    // Set under the lock although atomic: otherwise the worker could test its wait condition just
    // before the change, miss the wake-up and leave the join below hanging.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
  // Anything still awaited ends without an image.
  for (const auto& decoding : pending_) decoding->done_ = true;
}

std::shared_ptr<ImageDecoding> ImageDecoder::Decode(std::span<const std::uint8_t> file, int fitSide) {
  auto decoding = std::make_shared<ImageDecoding>();
  decoding->file_.assign(file.begin(), file.end());
  decoding->fitSide_ = fitSide;
  pending_.push_back(decoding);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(decoding);
  }
  wake_.notify_one();
  return decoding;
}

void ImageDecoder::RunPhase(FramePhase phase, float /*dt*/) {
  // The pending list needs no lock, so a frame with nothing awaited never contends with the
  // worker.
  if (phase != FramePhase::BeforeFrame || pending_.empty()) return;
  std::lock_guard lock(mutex_);
  std::erase_if(pending_, [](const std::shared_ptr<ImageDecoding>& decoding) {
    if (!decoding->finished_) return false;
    decoding->done_ = true;
    return true;
  });
}

void ImageDecoder::Work() {
  for (;;) {
    std::shared_ptr<ImageDecoding> decoding;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      decoding = std::move(queue_.front());
      queue_.pop_front();
    }
    // Outside the lock: the main thread reads nothing of this decoding until finished_.
    std::optional<DecodedImage> image = DecodeImage(decoding->file_, decoding->fitSide_, &stopping_);
    // Held only to publish the result, so a long decode does not block the main thread.
    std::lock_guard lock(mutex_);
    decoding->image_ = std::move(image);
    decoding->file_ = {};
    decoding->finished_ = true;
  }
}

}  // namespace engine
