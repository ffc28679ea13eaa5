/*
 * Wraps a poll function in an input backend and makes it the backend of the engine's input system.
 */
#include "app/input_hookup.h"

#include <memory>
#include <utility>

#include "platform/input/input_system.h"

namespace app {
namespace {

class PolledInput final : public engine::InputBackend {
 public:
  explicit PolledInput(InputPoll poll) : poll_(std::move(poll)) {}
  void Poll(std::vector<engine::InputEvent>& out) override {
    // Calling an empty std::function would throw, so an empty poll adds no events.
    if (poll_) poll_(out);
  }

 private:
  InputPoll poll_;
};

}  // namespace

void UsePolledInput(engine::Engine& engine, InputPoll poll) {
  engine.Service<engine::InputSystem>().SetBackend(std::make_unique<PolledInput>(std::move(poll)));
}

}  // namespace app
