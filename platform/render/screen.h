#pragma once
// The size of the drawable area, as the cameras and pointer positions use it.
namespace engine {

class Screen {
 public:
  // Pixels; 1280 x 720 until the window layer sets the real size.
  static int width();
  static int height();
  // Set by the window layer whenever the drawable size changes (and by tests); values below 1 become 1.
  static void SetSize(int width, int height);
};

}  // namespace engine
