// The computer riders: a route, a driver that rides it at its top speed, and the controller's flags.
#include <cmath>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/touch_button.h"
#include "platform/vehicles/vehicle_ai.h"
#include "platform/vehicles/vehicle_settings.h"
#include "platform/vehicles/waypoint_container.h"
#include "tests/platform/bikekit/bike_fixture.h"

namespace engine::testing {
namespace {

// Each test turns a list of points into a route, puts a rider on it with MakeRider and steps the
// engine. The same list then serves OffRoute as the yardstick, so a test measures against the
// points the rider was given.
class Riders : public BikeTest {
 protected:
  void SetUp() override { MakeGround(Ground::Mesh); }

  // A closed route of points, as children of one container.
  WaypointContainer& Route(const std::vector<Vector3>& points) {
    GameObject& route = GameObject::Create("route");
    // Children are added in riding order, since the container lists them in that order when it has
    // no points of its own.
    for (Vector3 p : points) GameObject::Create("point", &route.transform()).transform().SetPosition(p);
    return route.AddComponent<WaypointContainer>();
  }

  // 30 points round a circle of 60 m, anticlockwise seen from above.
  static std::vector<Vector3> Circle() {
    std::vector<Vector3> out;
    for (int i = 0; i < 30; ++i) {
      const float a = 2 * mathf::kPi * static_cast<float>(i) / 30;
      // Starts at (60, 0, 0) and turns towards +z in steps of 12 degrees, so neighbours lie about
      // 12.5 m apart. The polyline cuts at most 0.33 m inside the true circle.
      out.push_back({60 * std::cos(a), 0, 60 * std::sin(a)});
    }
    return out;
  }

  // A rounded rectangle: 300 m straights joined by half circles of 25 m, 40 points.
  static std::vector<Vector3> Stadium() {
    std::vector<Vector3> out;
    for (int side = 0; side < 2; ++side) {
      const float sign = side ? -1.0f : 1.0f;
      // Side 0 runs up x = 25 from z = -150 to 120, side 1 down x = -25 from 150 to -120. The
      // point at the end of each straight comes from the half circle that follows, so no point is
      // doubled.
      for (int i = 0; i < 10; ++i) out.push_back({sign * 25, 0, sign * (-150 + 30.0f * i)});
      for (int i = 0; i < 10; ++i) {
        // Steps of 18 degrees that stop at 162: the next side, or the first point of the route,
        // supplies the 180 degree point.
        const float a = mathf::kPi * static_cast<float>(i) / 10;
        out.push_back({sign * 25 * std::cos(a), 0, sign * (150 + 25 * std::sin(a))});
      }
    }
    return out;
  }

  struct Rider {
    CarController* car;
    VehicleAI* ai;
  };

  // A rider at a point of the route, facing along it.
  Rider MakeRider(WaypointContainer& route, int at, float maxSpeed) {
    const std::vector<Vector3> points = route.Points();
    // The index wraps, so a rider placed at the last point faces the first.
    const Vector3 a = points[at], b = points[(at + 1) % points.size()];
    // The x difference goes first because yaw 0 looks along +z and 90 along +x. At point 0 of the
    // stadium the differences are 0 and 30, which gives yaw 0.
    const float yaw = std::atan2(b.x - a.x, b.z - a.z) * mathf::kRad2Deg;
    GameObject& bike = BikeBody("rider", a + Vector3{0, 0.1f, 0}, yaw);
    Rider r{&bike.AddComponent<CarController>(), &bike.AddComponent<VehicleAI>()};
    r.car->maxSpeed = maxSpeed;
    r.car->canControl = true;
    r.ai->waypointsContainer = &route;
    return r;
  }

  // Distance in the ground plane from p to the route's polyline.
  static float OffRoute(const std::vector<Vector3>& points, Vector3 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3 a = points[i], b = points[(i + 1) % points.size()];
      const Vector3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
      // Clamping keeps the nearest spot within the segment instead of on its endless line.
      // Neighbouring points must differ, or this divides by zero.
      const float t = mathf::Clamp01(Vector3::Dot(ap, ab) / ab.sqrMagnitude());
      best = std::min(best, (ap - ab * t).magnitude());
    }
    return best;
  }
};

TEST_F(Riders, RideAClosedRouteAtTheirTopSpeedAndNeverAbove) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    float maxSpeed;
  };
  const Case cases[] = {{"circle", Circle(), 60}, {"circle, slow rider", Circle(), 20}, {"stadium", Stadium(), 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaypointContainer& route = Route(c.points);
    Rider r = MakeRider(route, 0, c.maxSpeed);
    // This run-up stays out of the samples, so the mean isn't dragged down by the start from rest.
    engine.RunFor(10.0);  // up to speed
    float top = 0, sum = 0, worst = 0;
    int samples = 0;
    Ride(60.0, [&] {
      top = std::max(top, r.car->speed());
      sum += r.car->speed();
      ++samples;
      worst = std::max(worst, OffRoute(c.points, r.car->transform().position()));
      // A dot product of 0.6 is a tilt of about 53 degrees: leaning into a bend passes, lying on
      // the side fails.
      EXPECT_GT(Vector3::Dot(r.car->transform().up(), Vector3::up()), 0.6f);
    });
    EXPECT_LE(top, c.maxSpeed + 0.5f);
    EXPECT_LT(worst, 4.0f);
    // Both circle cases share the initial c, which picks 377 m a lap; the stadium is about 757 m.
    const float length = c.name[0] == 'c' ? 2 * mathf::kPi * 60 : 600 + 2 * mathf::kPi * 25;
    const float mean = sum / static_cast<float>(samples);
    // 70 s are the 10 s run-up plus the 60 s measured, and 3.6 turns km/h into m/s. A mean of 60
    // gives 1167 m, or 3.09 laps, so at least 2 are asked for; the slack of one covers the slower
    // start.
    EXPECT_GE(r.ai->laps(), static_cast<int>(70.0f * (mean / 3.6f) / length) - 1);
    if (c.name[0] == 'c') {
      EXPECT_GT(mean, c.maxSpeed - 3.0f);  // no bend here needs slowing for
    } else {
      EXPECT_GT(mean, 55.0f);
      EXPECT_GT(top, c.maxSpeed - 3.0f);  // full speed on the straights,
    }
    // The cases share one engine, so the old rider has to be off the track before the next one
    // starts on it.
    Destroy(route.gameObject());
    Destroy(r.car->gameObject());
    engine.RunFrame();
  }
}

TEST_F(Riders, SlowForBendsTheyCannotTakeFlatOut) {
  WaypointContainer& route = Route(Stadium());
  Rider r = MakeRider(route, 0, 150);
  engine.RunFor(15.0);
  float inBends = 0, onStraights = 0;
  Ride(60.0, [&] {
    const Vector3 p = r.car->transform().position();
    float& fastest = std::fabs(p.z) > 160 ? inBends : onStraights;
    fastest = std::max(fastest, r.car->speed());
    EXPECT_LT(OffRoute(Stadium(), p), 4.0f);
  });
  // Round the 25 m bends it keeps to what it allows itself (7 m/s^2 of pull: about 48 km/h),
  // and it opens up on the 300 m straights.
  EXPECT_LT(inBends, 55.0f);
  EXPECT_GT(onStraights, 110.0f);

  // Bends worked out before go by what they were worked out from: better grip takes them faster,
  // and a route point moved inwards makes its bend the tightest of all.
  r.ai->cornerGrip *= 4;
  inBends = 0;
  Ride(60.0, [&] {
    const Vector3 p = r.car->transform().position();
    if (std::fabs(p.z) > 160) inBends = std::max(inBends, r.car->speed());
  });
  EXPECT_GT(inBends, 75.0f);
  r.ai->cornerGrip /= 4;
  route.transform().GetChild(5).SetPosition({15, 0, 0});  // a kink in the middle of a straight
  float atKink = 1000;
  Ride(60.0, [&] {
    const Vector3 p = r.car->transform().position();
    if (std::fabs(p.z) < 3 && p.x > 0) atKink = std::min(atKink, r.car->speed());
  });
  EXPECT_LT(atKink, 90.0f);
}

TEST_F(Riders, WithControlOffTheyRollToAStop) {
  WaypointContainer& route = Route(Circle());
  Rider r = MakeRider(route, 0, 60);
  engine.RunFor(10.0);
  // Fatal on purpose: a rider that never got going would pass the stopping check below without
  // showing anything.
  ASSERT_GT(r.car->speed(), 50.0f);
  r.car->canControl = false;
  engine.RunFor(12.0);
  EXPECT_LT(r.car->speed(), 0.5f);
  const Vector3 stopped = r.car->transform().position();
  // A low speed at one instant could be a turning point, so the bike must also stay within 0.1 m
  // for 3 s.
  engine.RunFor(3.0);
  EXPECT_LT(Vector3::Distance(stopped, r.car->transform().position()), 0.1f);
  r.car->canControl = true;  // released again, it rides on
  engine.RunFor(8.0);
  EXPECT_GT(r.car->speed(), 50.0f);
}

TEST_F(Riders, FindTheirWayBackAfterAKnock) {
  WaypointContainer& route = Route(Circle());
  Rider r = MakeRider(route, 0, 60);
  engine.RunFor(8.0);
  // Kicked: the controls go for 3 s while a push throws the bike sideways and over.
  Rigidbody& body = *r.car->GetComponent<Rigidbody>();
  // Both go off together, so neither the driver nor the controller acts on the bike while it
  // tumbles.
  r.ai->SetEnabled(false);
  r.car->SetEnabled(false);
  // Clears the riding speed, so the throw doesn't depend on how fast the bike was going.
  body.SetVelocity(Vector3::zero());
  body.AddForce({1000, 0, 0}, ForceMode::Impulse);
  body.AddTorque({0, 0, 200}, ForceMode::Impulse);
  engine.RunFor(3.0);
  r.ai->SetEnabled(true);
  r.car->SetEnabled(true);
  engine.RunFor(15.0);
  EXPECT_GT(Vector3::Dot(r.car->transform().up(), Vector3::up()), 0.9f);
  EXPECT_LT(OffRoute(Circle(), r.car->transform().position()), 4.0f);
  EXPECT_GT(r.car->speed(), 40.0f);
  // Far off and facing away: it heads back for the nearest point ahead and rides on.
  r.car->transform().SetPosition({150, 0.1f, 0});
  // Yaw 90 faces +x, straight away from the circle, whose nearest point is 90 m behind.
  r.car->transform().SetEulerAngles({0, 90, 0});
  const int before = r.ai->laps();
  // A lap of 377 m takes about 23 s at 60 km/h, which leaves some 17 s for turning round and
  // riding back.
  engine.RunFor(40.0);
  EXPECT_LT(OffRoute(Circle(), r.car->transform().position()), 4.0f);
  EXPECT_GT(r.ai->laps(), before);
}

TEST_F(Riders, BackOffWhenStuckAgainstAWall) {
  WaypointContainer& route = Route(Circle());
  Rider r = MakeRider(route, 0, 60);
  // Knocked off beside the route, nose against a wall, facing away from the way on.
  r.car->transform().SetPosition({64, 0.1f, 0});
  r.car->transform().SetEulerAngles({0, 90, 0});
  GameObject& wall = GameObject::Create("wall");
  // The box is 1 m thick, so its near face stands at x = 65, 1 m ahead of the bike's position.
  wall.transform().SetPosition({65.5f, 1, 0});
  wall.AddComponent<BoxCollider>().SetSize({1, 2, 12});
  bool backedOff = false;
  // Latches, because reversing is over long before the 20 s are.
  Ride(20.0, [&] { backedOff = backedOff || r.car->drive().backward(); });
  EXPECT_TRUE(backedOff);
  // Even 20 s at 60 km/h make only 333 m, less than a lap, so a low index would mean a rider still
  // stuck rather than one that came round again.
  EXPECT_GT(r.ai->currentWaypoint, 2);
  EXPECT_LT(OffRoute(Circle(), r.car->transform().position()), 4.0f);
  EXPECT_GT(r.car->speed(), 40.0f);
}

TEST_F(Riders, AutoReverseDecidesWhatTheBrakeDoesAtAStandstill) {
  for (bool autoReverse : {true, false}) {
    SCOPED_TRACE(autoReverse);
    VehicleSettings::Get().autoReverse = autoReverse;
    GameObject& bike = BikeBody("bike", {0, 0.1f, 0}, 0);
    auto& car = bike.AddComponent<CarController>();
    car.canControl = true;
    // No VehicleAI is added here, so this held brake is the only input.
    car.brakeInput = 1;
    engine.RunFor(3.0);
    if (autoReverse) {
      EXPECT_TRUE(car.drive().backward());
      // speed() is positive in reverse too, so the direction has to be checked through drive().
      EXPECT_GT(car.speed(), 10.0f);
    } else {
      EXPECT_LT(car.speed(), 0.5f);
    }
    // The next bike is placed on the same spot, so this one must go first.
    Destroy(bike);
    engine.RunFrame();
  }
}

TEST(VehicleSettings, EachEngineStartsFromTheDefaults) {
  {
    Engine engine;
    EXPECT_TRUE(VehicleSettings::Get().autoReverse);
    // Changed just before the scope closes: the second engine is built after the first is gone,
    // and must not inherit this value.
    VehicleSettings::Get().autoReverse = false;
  }
  Engine engine;
  EXPECT_TRUE(VehicleSettings::Get().autoReverse);
}

TEST(WaypointContainer, ListedPointsOrElseItsChildren) {
  Engine engine;
  GameObject& route = GameObject::Create("route");
  auto& container = route.AddComponent<WaypointContainer>();
  GameObject& a = GameObject::Create("a", &route.transform());
  a.transform().SetPosition({1, 0, 0});
  GameObject& b = GameObject::Create("b", &route.transform());
  b.transform().SetPosition({2, 0, 0});
  EXPECT_EQ(container.Points(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
  // The route follows its children and their poses from one read to the next.
  GameObject& d = GameObject::Create("d", &route.transform());
  a.transform().SetPosition({0, 0, 1});
  EXPECT_EQ(container.Points(), (std::vector<Vector3>{{0, 0, 1}, {2, 0, 0}, {0, 0, 0}}));
  d.transform().SetParent(nullptr);
  EXPECT_EQ(container.Points(), (std::vector<Vector3>{{0, 0, 1}, {2, 0, 0}}));
  a.transform().SetPosition({1, 0, 0});
  GameObject& c = GameObject::Create("c");
  c.transform().SetPosition({3, 0, 0});
  container.waypoints = {&c.transform(), &b.transform(), &a.transform()};
  EXPECT_EQ(container.Points(), (std::vector<Vector3>{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
  Destroy(b);
  EXPECT_EQ(container.Points(), (std::vector<Vector3>{{3, 0, 0}, {1, 0, 0}}));
  std::vector<const Transform*> points;
  container.PointTransforms(points);
  EXPECT_EQ(points, (std::vector<const Transform*>{&c.transform(), &a.transform()}));
}

TEST(TouchButton, LetsGoWhenDisabled) {
  Engine engine;
  auto& button = GameObject::Create("Right").AddComponent<TouchButton>();
  // Sets the press by hand, as if a finger were still down when the object goes inactive.
  button.pressed = true;
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.pressed);
}

}  // namespace
}  // namespace engine::testing
