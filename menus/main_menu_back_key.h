#pragma once
// The device back key as the older menus read it: held. The press that left the previous screen
// may still be down when a menu starts; that hold only counts once the key has been let go.
#include "platform/input/input.h"

class MenuBackKey {
 public:
  // Call once a frame: whether the back key is held by a press this screen has seen begin.
  bool Held() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Escape)) fresh_ = true;
    if (!Input::GetKey(KeyCode::Escape)) {
      fresh_ = true;
      return false;
    }
    return fresh_;
  }

 private:
  bool fresh_ = false;
};
