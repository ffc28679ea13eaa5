#pragma once
// Holds a text label and a number of seconds for the scene; nothing reads or changes them.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text_label.h"

class TimeHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> timer;  // taken from this object when it starts
  float f_Seconds = 50;

  void Start() override { timer = GetComponent<engine::TextLabel>(); }
};
