/*
 * Checks that the decoder service hands results back during a later frame, scaled to fit the side
 * asked for, and that shutting the engine down settles what is still pending.
 */
#include "platform/net/image_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "tests/platform/net/image_maker.h"

namespace engine {
namespace {

// Borrows the string's memory; the temporaries passed in the first test live only until their
// Decode statement ends.
std::span<const std::uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

TEST(ImageDecoder, PixelsComeBackFittedInALaterFrameAndAFileThatIsNoPngWithout) {
  Engine engine;
  ImageDecoder& decoder = engine.Service<ImageDecoder>();
  const auto picture = decoder.Decode(Bytes(nettest::MakePng(64, 32, 4)), 16);
  const auto text = decoder.Decode(Bytes("no picture here"), 16);
  EXPECT_FALSE(picture->isDone()) << "handed back only in the before-frame phase";
  for (int frame = 0; frame < 100000 && decoder.pendingCount() > 0; ++frame) engine.RunFrame();
  ASSERT_TRUE(picture->isDone());
  ASSERT_TRUE(picture->image());
  // The longer side is brought down to 16, a factor of 4, and the other follows: 32 / 4 = 8.
  EXPECT_EQ(picture->image()->width, 16);
  EXPECT_EQ(picture->image()->height, 8);
  ASSERT_TRUE(text->isDone());
  EXPECT_FALSE(text->image());
}

// Shutting down stops the decode that runs at its next row and drops the queued ones: quitting
// never waits for images.
TEST(ImageDecoder, ShuttingDownEndsEveryDecodeWithoutAnImage) {
  auto engine = std::make_unique<Engine>();
  ImageDecoder& decoder = engine->Service<ImageDecoder>();
  // The largest side allowed, to keep the first decode busy while the second queues behind it.
  const std::string large = nettest::MakeSolidPng(kMaxImageSide, kMaxImageSide, 1, 90);
  const auto first = decoder.Decode(Bytes(large), 256);
  const auto queued = decoder.Decode(Bytes(large), 256);
  engine.reset();
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(queued->isDone());
  EXPECT_FALSE(queued->image());
}

}  // namespace
}  // namespace engine
