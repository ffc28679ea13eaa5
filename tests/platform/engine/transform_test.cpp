/*
 * Checks how transforms combine along a chain of parents and how the tree itself is changed and
 * searched. Poses are set locally, read back as world values and compared with results worked out
 * by hand, within a tolerance because rotations bring rounding. Several tests read a value, change
 * something above it and read again, so that a stale cached value would show. The Hierarchy
 * fixture supplies a chain of three for the pose tests; the others build their own small trees on
 * the plain engine fixture.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/log.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::EngineTest;

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps) << "x";
  EXPECT_NEAR(got.y, want.y, eps) << "y";
  EXPECT_NEAR(got.z, want.z, eps) << "z";
}

// Angles compared on the circle, so 359.9999 matches 0.
void ExpectSameAngles(Vector3 got, Vector3 want) {
  // DeltaAngle gives the shortest way round between two angles, so the check is that it is close
  // to zero.
  EXPECT_NEAR(mathf::DeltaAngle(got.x, want.x), 0.0f, 1e-3f) << "x " << got.x;
  EXPECT_NEAR(mathf::DeltaAngle(got.y, want.y), 0.0f, 1e-3f) << "y " << got.y;
  EXPECT_NEAR(mathf::DeltaAngle(got.z, want.z), 0.0f, 1e-3f) << "z " << got.z;
}

// p: offset (1,2,3), yawed 90 degrees, scaled 2. c: one unit along p's x, yawed 90 more.
// g: one unit along c's z, stretched along y.
class Hierarchy : public EngineTest {
 protected:
  // Worked through for c: its local (1,0,0) is doubled by p's scale, turned by p's yaw to (0,0,-2)
  // and added to (1,2,3), which gives (1,2,1).
  Hierarchy() {
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({1, 0, 0});
    c.SetLocalEulerAngles({0, 90, 0});
    g.SetLocalPosition({0, 0, 1});
    g.SetLocalScale({1, 3, 1});
  }
  // Members are initialised in the order they are declared. Each child takes the address of its
  // parent, so p has to come before c and c before g.
  Transform& p = GameObject::Create("p").transform();
  Transform& c = GameObject::Create("c", &p).transform();
  Transform& g = GameObject::Create("g", &c).transform();
};

TEST_F(Hierarchy, WorldValuesComposeOffsetRotationAndScaleOfEveryParent) {
  ExpectNear(c.position(), {1, 2, 1});
  ExpectNear(c.forward(), {0, 0, -1});
  ExpectSameAngles(c.eulerAngles(), {0, 180, 0});
  // One unit along c's z is doubled by p's scale, and the two yaws add up to 180 degrees: (0,0,-2)
  // from (1,2,1) gives (1,2,-1).
  ExpectNear(g.position(), {1, 2, -1});
  ExpectNear(g.lossyScale(), {2, 6, 2});
  // The point goes through scale, rotation and offset: (1,0,0) becomes (2,0,0), then (-2,0,0),
  // then (-1,2,-1). The next line takes it back.
  ExpectNear(g.TransformPoint({1, 0, 0}), {-1, 2, -1});
  ExpectNear(g.InverseTransformPoint({-1, 2, -1}), {1, 0, 0});
  // A direction is only rotated: it keeps length 1 although the scale along z is 2.
  ExpectNear(g.TransformDirection(Vector3::forward()), {0, 0, -1});
}

TEST_F(Hierarchy, MovingAParentMovesChildrenWhoseWorldValuesWereAlreadyRead) {
  // Read before anything moves, so that a world value kept from this read would be caught below.
  ExpectNear(g.position(), {1, 2, -1});
  p.SetLocalPosition({0, 0, 0});
  ExpectNear(g.position(), {0, 0, -4});
  c.SetLocalEulerAngles({0, 0, 0});
  // With c's own yaw gone p's 90 degrees remain, so g lies 2 units along x from c at (0,0,-2).
  ExpectNear(g.position(), {2, 0, -2});
  ExpectNear(g.forward(), {1, 0, 0});
}

TEST_F(Hierarchy, SettingWorldValuesSolvesForTheLocalOnes) {
  g.SetPosition({0, 0, 0});
  ExpectNear(g.position(), {0, 0, 0});
  // Solved backwards from c: the offset from (1,2,1) to the origin is (-1,-2,-1). Undoing the 180
  // degree yaw gives (1,-2,1), and halving it for the scale gives (0.5,-1,0.5).
  ExpectNear(g.localPosition(), {0.5f, -1, 0.5f});
  g.SetRotation(Quaternion::identity());
  ExpectSameAngles(g.eulerAngles(), {0, 0, 0});
  // The parent faces 180 degrees about y, so the child needs another 180 to end up unrotated.
  ExpectSameAngles(g.localEulerAngles(), {0, 180, 0});
}

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  struct Case {
    bool worldPositionStays;
    Vector3 localPosition, position, localEuler, euler, localScale, lossyScale;
  };
  // In the first row the world pose is fixed and the local one is solved for: yaw 45 - 90 = -45,
  // read as 315, and scale 4 / 2 = 2. In the second the local pose is fixed: 5 units along z
  // become 10 along x, from (1,2,3) to (11,2,3), with yaw 135 and scale 8.
  const Case cases[] = {
      {true, {-1, -1, -0.5f}, {0, 0, 5}, {0, 315, 0}, {0, 45, 0}, {2, 2, 2}, {4, 4, 4}},
      {false, {0, 0, 5}, {11, 2, 3}, {0, 45, 0}, {0, 135, 0}, {4, 4, 4}, {8, 8, 8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.worldPositionStays ? "world pose stays" : "local pose stays");
    Transform& x = GameObject::Create("x").transform();
    x.SetLocalPosition({0, 0, 5});
    x.SetLocalEulerAngles({0, 45, 0});
    x.SetLocalScale({4, 4, 4});
    x.SetParent(&p, k.worldPositionStays);
    EXPECT_EQ(x.parent(), &p);
    ExpectNear(x.localPosition(), k.localPosition);
    ExpectNear(x.position(), k.position);
    ExpectSameAngles(x.localEulerAngles(), k.localEuler);
    ExpectSameAngles(x.eulerAngles(), k.euler);
    ExpectNear(x.localScale(), k.localScale);
    ExpectNear(x.lossyScale(), k.lossyScale);

    x.SetParent(nullptr, true);  // back to a root, where world and local agree
    EXPECT_EQ(x.parent(), nullptr);
    ExpectNear(x.localPosition(), k.position);
    ExpectNear(x.lossyScale(), k.lossyScale);
  }
}

TEST_F(EngineTest, EulerAnglesApplyZThenXThenYWithYawAboutUp) {
  struct Case {
    Vector3 euler, forward, right;
  };
  // A single angle fixes a sign, a pair fixes the order. In the row with pitch and roll, the roll
  // first lifts right to (0,1,0) and the pitch then tips it to (0,0,1); the other way round it
  // would stay at (0,1,0).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},     {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // yaw turns forward to the right
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},                                         // positive pitch looks down
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},                                          // positive roll lifts the right side
      {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}},                                        // roll before pitch
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},                                         // roll before yaw
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},                                       // pitch before yaw
  };
  Transform& t = GameObject::Create("t").transform();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << k.euler.x << "," << k.euler.y << "," << k.euler.z);
    t.SetLocalEulerAngles(k.euler);
    ExpectNear(t.forward(), k.forward);
    ExpectNear(t.right(), k.right);
    // The table has no column for up because it follows from the other two: (0,0,1) x (1,0,0) =
    // (0,1,0).
    ExpectNear(t.up(), Vector3::Cross(k.forward, k.right));
  }
}

TEST_F(EngineTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 set, read;
  };
  // Whole turns are taken off or added: -30 reads as 330, 370 as 10, 380 as 20, and 720 as 0.
  const Case cases[] = {
      {{-30, -45, 370}, {330, 315, 10}},
      {{0, -1, 0}, {0, 359, 0}},
      {{10, 380, -10}, {10, 20, 350}},
      {{720, 0, -720}, {0, 0, 0}},
  };
  Transform& parent = GameObject::Create("parent").transform();
  parent.SetLocalEulerAngles({0, -30, 0});
  Transform& t = GameObject::Create("t", &parent).transform();
  for (const Case& k : cases) {
    t.SetLocalEulerAngles(k.set);
    const Vector3 e = t.localEulerAngles();
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      // Strictly below: a full turn has to read as 0, not as 360.
      EXPECT_LT(a, 360.0f);
    }
    // The range is checked above, so this may compare on the circle, where a 0 that comes back as
    // 359.9999 still passes.
    ExpectSameAngles(e, k.read);
  }
  t.SetLocalEulerAngles({0, -20, 0});
  // The parent's -30 and the child's -20 add up to -50, which is 310.
  ExpectSameAngles(t.eulerAngles(), {0, 310, 0});
  EXPECT_LT(t.eulerAngles().y, 360.0f);
}

TEST_F(EngineTest, FindWalksChildrenByNameThroughInactiveOnes) {
  Transform& car = GameObject::Create("car").transform();
  Transform& body = GameObject::Create("body", &car).transform();
  Transform& wheel = GameObject::Create("wheel", &body).transform();
  Transform& nut = GameObject::Create("nut", &wheel).transform();
  // Makes the nodes below it inactive in the hierarchy too, so the paths that follow pass through
  // inactive objects at each step.
  body.gameObject().SetActive(false);

  EXPECT_EQ(car.Find("body/wheel/nut"), &nut);
  EXPECT_EQ(car.Find("body/wheel"), &wheel);
  EXPECT_EQ(body.Find("wheel/nut"), &nut);
  EXPECT_EQ(car.Find("wheel"), nullptr);  // not a direct child
  EXPECT_EQ(car.Find("body/nut"), nullptr);
  EXPECT_EQ(car.Find("body/wheel/nut/bolt"), nullptr);

  Destroy(wheel.gameObject());
  EXPECT_EQ(car.Find("body/wheel"), nullptr);  // at once, before the end of the frame
}

TEST_F(EngineTest, ChildrenAreOrderedAndGetChildChecksItsIndex) {
  Transform& root = GameObject::Create("root").transform();
  Transform& a = GameObject::Create("a", &root).transform();
  Transform& b = GameObject::Create("b", &root).transform();
  Transform& leaf = GameObject::Create("leaf", &b).transform();

  ASSERT_EQ(root.childCount(), 2);
  EXPECT_EQ(&root.GetChild(0), &a);
  EXPECT_EQ(&root.GetChild(1), &b);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  // Below the range, exactly the child count, and far beyond it; the middle one catches an
  // off-by-one check.
  for (int bad : {-1, 2, 1000}) EXPECT_THROW(root.GetChild(bad), std::out_of_range) << bad;
  EXPECT_THROW(leaf.GetChild(0), std::out_of_range);

  EXPECT_EQ(&leaf.root(), &root);
  EXPECT_EQ(&root.root(), &root);
  EXPECT_EQ(leaf.gameObject().path(), "root/b/leaf");
  // Holds at any depth: root is the grandparent of leaf.
  EXPECT_TRUE(leaf.IsChildOf(root));
  EXPECT_FALSE(a.IsChildOf(b));

  // The move takes leaf off b's list as well as adding it to a's, so both sides are checked.
  leaf.SetParent(&a);
  EXPECT_EQ(b.childCount(), 0);
  EXPECT_EQ(&a.GetChild(0), &leaf);
}

TEST_F(EngineTest, APathFollowsRenamesAndReparentingAboveIt) {
  Transform& root = GameObject::Create("root").transform();
  Transform& a = GameObject::Create("a", &root).transform();
  Transform& leaf = GameObject::Create("leaf", &a).transform();
  GameObject& other = GameObject::Create("other");
  // Read once before the changes, so that a path kept from here would be noticed when something
  // above the leaf changes.
  EXPECT_EQ(leaf.gameObject().path(), "root/a/leaf");

  a.gameObject().SetName("a longer name than fits in place");
  EXPECT_EQ(leaf.gameObject().path(), "root/a longer name than fits in place/leaf");
  a.SetParent(&other.transform());
  EXPECT_EQ(leaf.gameObject().path(), "other/a longer name than fits in place/leaf");
  a.SetParent(nullptr);
  EXPECT_EQ(leaf.gameObject().path(), "a longer name than fits in place/leaf");
  // a has left root by now, so this rename no longer concerns the leaf.
  root.gameObject().SetName("r");
  EXPECT_EQ(root.gameObject().path(), "r");
}

TEST_F(EngineTest, SetParentRefusesCyclesAndLeavesTheTreeAsItWas) {
  Transform& top = GameObject::Create("top").transform();
  Transform& mid = GameObject::Create("mid", &top).transform();
  Transform& low = GameObject::Create("low", &mid).transform();
  LogCapture log;
  // low is a grandchild of top, so the link would close a loop, and walking up to the root would
  // never end. The next line tries the shortest loop, a node below itself.
  top.SetParent(&low);
  mid.SetParent(&mid);
  EXPECT_EQ(log.Count("cannot parent"), 2);
  EXPECT_EQ(top.parent(), nullptr);
  EXPECT_EQ(mid.parent(), &top);
  EXPECT_EQ(&low.root(), &top);
}

TEST_F(Hierarchy, VersionGrowsWheneverTheWorldPoseChanges) {
  Transform& other = GameObject::Create("other").transform();
  unsigned long long last = g.version();
  // Compares with the last reading and then moves it forward, so every single step has to raise
  // the version by itself.
  auto expectGrew = [&](const char* what) {
    EXPECT_GT(g.version(), last) << what;
    last = g.version();
  };
  p.SetLocalPosition({5, 0, 0});
  expectGrew("grandparent moved");
  c.Rotate({0, 10, 0});
  expectGrew("parent turned");
  // With false the local pose is kept, so the world pose changes along with the parent.
  g.SetParent(&other, false);
  expectGrew("moved under another parent");
  // Brings back the pose g had before it left c. The version must still grow and not return to an
  // earlier number, or someone who compares versions would miss both moves.
  g.SetParent(&c, false);
  expectGrew("moved back");
}

}  // namespace
}  // namespace engine
