#include "platform/engine/component_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::EngineTest;

class Listed : public Behaviour {
 public:
  Listed() { ComponentRegistry<Listed>::Join(*this); }
};
class ListedKind final : public Listed {};

// The registry stands in for FindObjectsOfType: it must give the same components in the same
// order whatever happens to them.
TEST_F(EngineTest, ARegistryListsWhatFindObjectsOfTypeFindsInItsOrder) {
  GameObject& first = GameObject::Create("first");
  GameObject& second = GameObject::Create("second");
  GameObject& child = GameObject::Create("child", &second.transform());
  Listed& late = second.AddComponent<Listed>();
  first.AddComponent<ListedKind>();  // joins after `late`, but its object is older
  child.AddComponent<Listed>();
  first.AddComponent<Listed>();
  Listed& gone = GameObject::Create("gone").AddComponent<Listed>();
  Listed& disabled = GameObject::Create("disabled").AddComponent<Listed>();
  disabled.SetEnabled(false);  // still listed: only the object's activity counts
  auto same = [&] {
    EXPECT_EQ(ComponentRegistry<Listed>::Active(engine), engine.FindObjectsOfType<Listed>());
  };
  same();
  EXPECT_EQ(ComponentRegistry<Listed>::Active(engine).size(), 6u);

  Destroy(gone);
  child.SetActive(false);
  same();
  Destroy(late);
  engine.RunFrame();
  second.AddComponent<Listed>();
  child.SetActive(true);
  same();
  EXPECT_EQ(ComponentRegistry<Listed>::Active(engine).size(), 5u);
}

}  // namespace
}  // namespace engine
