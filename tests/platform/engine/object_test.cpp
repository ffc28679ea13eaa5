/*
 * Pins down how references, name and tag lookups and component searches answer as objects are
 * created, renamed, deactivated and destroyed. Destroy must show in references and searches at
 * once, while the memory is freed only when a frame runs, so several tests check before
 * engine.RunFrame, after it, or both. The small component classes exist to give searches by type
 * something to match or miss, and the Tree fixture adds a hierarchy with an inactive branch for
 * searches up and down.
 */
#include "platform/engine/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::EngineTest;
using fixture::Probe;

// These are empty because only their inheritance matters: a FrontWheel is also a Wheel, a Motor is
// not.
class Wheel : public Behaviour {};
class FrontWheel : public Wheel {};
class Motor : public Behaviour {};
// A component whose engine part is not its first base: found by its class and by that base.
class Painted {
 public:
  virtual ~Painted() = default;
  int colour = 7;
};
// With Painted first, the Behaviour part usually sits at a different address from the whole
// object, so a search must adjust the pointer, not just reinterpret it.
class Horn : public Painted, public Behaviour {};

TEST_F(EngineTest, RefsReadNullAtOnceWhenTheirTargetIsDestroyed) {
  GameObject& bike = GameObject::Create("bike");
  GameObject& seat = GameObject::Create("seat", &bike.transform());
  Ref<GameObject> bikeRef = bike;
  Ref<GameObject> seatRef = seat;
  Ref<Wheel> wheel = bike.AddComponent<Wheel>();
  Ref<Wheel> seatWheel = seat.AddComponent<Wheel>();
  Ref<Transform> seatTransform = seat.transform();
  Ref<Motor> motor = bike.AddComponent<Motor>();
  ASSERT_TRUE(bikeRef && seatRef && wheel && seatWheel && seatTransform && motor);

  Destroy(*motor);  // a component alone
  EXPECT_FALSE(motor);
  EXPECT_TRUE(wheel);
  EXPECT_EQ(bike.GetComponent<Motor>(), nullptr);

  Destroy(bike);  // the object, its components and its children, before the frame ends
  // Read before any frame runs. The motor is left out because it was already destroyed by itself
  // above.
  for (bool alive : {bool(bikeRef), bool(seatRef), bool(wheel), bool(seatWheel), bool(seatTransform)}) {
    EXPECT_FALSE(alive);
  }
  EXPECT_TRUE(bikeRef == nullptr);
  engine.RunFrame();
  EXPECT_FALSE(bikeRef);
}

TEST_F(EngineTest, DereferencingANullRefThrowsInsteadOfCrashing) {
  Ref<Wheel> never;
  EXPECT_THROW(never->enabled(), NullReferenceError);
  EXPECT_THROW(*never, NullReferenceError);

  Ref<Wheel> gone = GameObject::Create("w").AddComponent<Wheel>();
  Destroy(*gone);
  // A plain try block, because EXPECT_THROW cannot inspect the message, which must name the
  // reference's type.
  try {
    (void)gone->enabled();
    FAIL() << "no error";
  } catch (const NullReferenceError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("Wheel"));
  }
  engine.RunFrame();  // memory freed: still an error, never a read of freed memory
  EXPECT_THROW(gone->enabled(), NullReferenceError);
}

TEST_F(EngineTest, StaleRefsStayNullWhenTheirSlotIsReused) {
  GameObject& old = GameObject::Create("old");
  Ref<GameObject> stale = old;
  Ref<Wheel> staleWheel = old.AddComponent<Wheel>();
  // Saved while the object lives, to recognise its slot when a later object takes it.
  const Handle oldHandle = stale.handle();
  Destroy(old);
  engine.RunFrame();  // freed: the slots go back to the table

  std::vector<Ref<GameObject>> fresh;
  bool reused = false;
  // Several objects are made because the order in which free slots are handed out is not assumed;
  // one reuse is enough.
  for (int i = 0; i < 8; ++i) {
    GameObject& o = GameObject::Create("new");
    o.AddComponent<Wheel>();
    fresh.emplace_back(o);
    // Compares the index alone: a new object in the old slot shares it, and the stale references
    // must still not match that object.
    reused = reused || o.handle().index == oldHandle.index;
  }
  // Without a reused slot the checks below would pass without testing anything.
  ASSERT_TRUE(reused) << "the test needs a reused slot";
  EXPECT_FALSE(stale);
  EXPECT_FALSE(staleWheel);
  for (const Ref<GameObject>& r : fresh) {
    EXPECT_FALSE(r == stale);
    EXPECT_TRUE(r);
  }
}

TEST_F(EngineTest, RefsConvertUpAndCheckDowncasts) {
  FrontWheel& front = GameObject::Create("f").AddComponent<FrontWheel>();
  Ref<FrontWheel> exact = front;
  Ref<Behaviour> base = exact;
  // The check goes by the object's real class, not the reference's: the target is a FrontWheel, so
  // Wheel succeeds and Motor gives null.
  EXPECT_EQ(base.as<Wheel>(), &front);
  EXPECT_EQ(base.as<Motor>(), nullptr);
  EXPECT_TRUE(base == exact.get());
}

TEST_F(EngineTest, FindReturnsTheFirstActiveObjectOfThatName) {
  // Made first, so it would be the answer if inactive objects were not skipped.
  GameObject& sleeping = GameObject::Create("Player");
  sleeping.SetActive(false);
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("Player", &parent.transform());
  GameObject& later = GameObject::Create("Player");

  EXPECT_EQ(GameObject::Find("Player"), &child);  // inactive skipped; children searched too
  // The child's own active flag is untouched; losing its parent's activity is enough to hide it.
  parent.SetActive(false);
  EXPECT_EQ(GameObject::Find("Player"), &later);  // inactive through its parent
  Destroy(later);
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
  EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

TEST_F(EngineTest, FindFollowsRenamesInCreationOrder) {
  GameObject& older = GameObject::Create("Ring");
  GameObject& newer = GameObject::Create("Ring (2)");
  EXPECT_EQ(GameObject::Find("Ring"), &older);

  // After these two renames the newer object is "Ring" and the older "Ring (1)", so the lookup
  // must drop the old names as well as add the new ones.
  newer.SetName("Ring");
  older.SetName("Ring (1)");
  EXPECT_EQ(GameObject::Find("Ring"), &newer);
  EXPECT_EQ(GameObject::Find("Ring (2)"), nullptr);
  newer.SetName("Ring (1)");  // after the older one of that name, as the scene lists them
  // The newer object took this name last and the older one took it earlier, but age decides, not
  // the order of renaming.
  EXPECT_EQ(GameObject::Find("Ring (1)"), &older);
  older.SetActive(false);
  EXPECT_EQ(GameObject::Find("Ring (1)"), &newer);

  // Freed objects leave the lookup; objects made later under a freed name are found.
  Destroy(newer);
  engine.RunFrame();
  // The older object still has this name but is inactive, so the result is null even though a
  // holder exists.
  EXPECT_EQ(GameObject::Find("Ring (1)"), nullptr);
  GameObject& again = GameObject::Create("Ring (1)");
  EXPECT_EQ(GameObject::Find("Ring (1)"), &again);
}

TEST_F(EngineTest, TagsDefaultToUntaggedAndFindWithTagSkipsInactive) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& c = GameObject::Create("c");
  EXPECT_EQ(a.tag(), "Untagged");
  EXPECT_TRUE(a.CompareTag("Untagged"));
  a.SetTag("Finish");
  b.SetTag("Finish");
  c.SetTag("Finish");
  // A component answers with the tag of the object it sits on.
  EXPECT_TRUE(a.AddComponent<Wheel>().CompareTag("Finish"));

  EXPECT_EQ(GameObject::FindWithTag("Finish"), &a);
  a.SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Finish"), &b);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Finish"), testing::ElementsAre(&b, &c));
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(EngineTest, LayersDefaultToZeroAndStayWithinMasks) {
  GameObject& o = GameObject::Create("o");
  EXPECT_EQ(o.layer(), kDefaultLayer);
  o.SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(o.layer(), 2);
  LogCapture log;
  // A 32-bit mask has room for layers 0 to 31, so 32 and -1 are the nearest values outside. Both
  // are refused and the layer stays 2.
  o.SetLayer(32);
  o.SetLayer(-1);
  EXPECT_EQ(o.layer(), 2);
  // One line for each refused call, counted by line ends.
  EXPECT_EQ(log.Count("\n"), 2);
}

TEST_F(EngineTest, GetComponentFindsTheFirstOfATypeOrOfItsSubclasses) {
  GameObject& o = GameObject::Create("o");
  Motor& motor = o.AddComponent<Motor>();
  FrontWheel& front = o.AddComponent<FrontWheel>();
  Wheel& plain = o.AddComponent<Wheel>();

  // The order of adding wins over an exact match: the FrontWheel came before the plain Wheel.
  EXPECT_EQ(o.GetComponent<Wheel>(), &front);
  EXPECT_EQ(o.GetComponent<FrontWheel>(), &front);
  EXPECT_EQ(o.GetComponent<Motor>(), &motor);
  EXPECT_EQ(o.GetComponent<Transform>(), &o.transform());
  EXPECT_EQ(motor.GetComponent<FrontWheel>(), &front);  // from a sibling component
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_THAT(o.GetComponents<Wheel>(), testing::ElementsAre(&front, &plain));

  Destroy(front);
  EXPECT_EQ(o.GetComponent<Wheel>(), &plain);
}

TEST_F(EngineTest, GetComponentAnswersTheSameEveryTimeForEveryBaseLayout) {
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Motor>();
  Horn& horn = o.AddComponent<Horn>();
  // A second object with other components shows that an answer remembered for one object's types
  // is not given for another's.
  GameObject& other = GameObject::Create("other");
  Wheel& wheel = other.AddComponent<Wheel>();
  for (int pass = 0; pass < 3; ++pass) {  // the first pass works each answer out, the others recall it
    ASSERT_EQ(o.GetComponent<Horn>(), &horn);
    EXPECT_EQ(o.GetComponent<Horn>()->colour, 7);
    // Here &horn converts to its Painted part, so the comparison also checks that the returned
    // pointer was adjusted to that base.
    EXPECT_EQ(o.GetComponent<Painted>(), &horn);
    // A miss must be repeated correctly too, not only a hit.
    EXPECT_EQ(o.GetComponent<Wheel>(), nullptr);
    EXPECT_EQ(other.GetComponent<Wheel>(), &wheel);
    EXPECT_EQ(other.GetComponent<Horn>(), nullptr);
  }
}

// root (Wheel)
//   a (FrontWheel)
//     a1 (Wheel)
//   b  inactive
//     b1 (Wheel)
//   c (Motor)
class Tree : public EngineTest {
 protected:
  // Members are initialised in the order declared, after the base class has built the engine. Keep
  // parents above their children and objects above their components, since each line uses
  // references set by earlier ones.
  GameObject& root = GameObject::Create("root");
  GameObject& a = GameObject::Create("a", &root.transform());
  GameObject& a1 = GameObject::Create("a1", &a.transform());
  GameObject& b = GameObject::Create("b", &root.transform());
  GameObject& b1 = GameObject::Create("b1", &b.transform());
  GameObject& c = GameObject::Create("c", &root.transform());
  Wheel& rootWheel = root.AddComponent<Wheel>();
  FrontWheel& aWheel = a.AddComponent<FrontWheel>();
  Wheel& a1Wheel = a1.AddComponent<Wheel>();
  Wheel& b1Wheel = b1.AddComponent<Wheel>();
  Motor& cMotor = c.AddComponent<Motor>();
  // Only b is switched off; b1 keeps its own flag and is inactive through its parent.
  Tree() { b.SetActive(false); }
};

TEST_F(Tree, GetComponentInParentLooksAtItselfThenUp) {
  EXPECT_EQ(a1.GetComponentInParent<Wheel>(), &a1Wheel);
  // The plain Wheel on a1 is no FrontWheel, so the search passes it and stops at a.
  EXPECT_EQ(a1.GetComponentInParent<FrontWheel>(), &aWheel);
  EXPECT_EQ(c.GetComponentInParent<Wheel>(), &rootWheel);
  // The only Motor is on c, which is not an ancestor of a1; side branches are not searched.
  EXPECT_EQ(a1.GetComponentInParent<Motor>(), nullptr);
}

TEST_F(Tree, GetComponentInChildrenLooksAtItselfThenDownSkippingInactive) {
  EXPECT_EQ(root.GetComponentInChildren<Wheel>(), &rootWheel);
  EXPECT_EQ(root.GetComponentInChildren<Motor>(), &cMotor);
  EXPECT_EQ(a.GetComponentInChildren<Wheel>(), &aWheel);
  // The starting object gets no exception: b is inactive, so nothing under it is found unless
  // inactive objects are asked for.
  EXPECT_EQ(b.GetComponentInChildren<Wheel>(), nullptr);
  EXPECT_EQ(b.GetComponentInChildren<Wheel>(true), &b1Wheel);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(Tree, GetComponentsInChildrenListsDepthFirstWithOrWithoutInactive) {
  EXPECT_THAT(root.GetComponentsInChildren<Wheel>(), testing::ElementsAre(&rootWheel, &aWheel, &a1Wheel));
  // The wheel on b1 comes last because the whole branch of a is listed before b.
  EXPECT_THAT(root.GetComponentsInChildren<Wheel>(true), testing::ElementsAre(&rootWheel, &aWheel, &a1Wheel, &b1Wheel));
  Destroy(a);
  // Destroying a takes a1 with it, and asking for inactive objects does not bring destroyed ones
  // back, even before a frame has run.
  EXPECT_THAT(root.GetComponentsInChildren<Wheel>(true), testing::ElementsAre(&rootWheel, &b1Wheel));
}

}  // namespace
}  // namespace engine
