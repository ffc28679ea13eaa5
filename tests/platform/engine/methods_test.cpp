// Methods reached by name: the tables, argument conversion, SendMessage and the guard.
#include "platform/engine/methods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::CallLog;
using fixture::EngineTest;
using fixture::TakeLog;
using testing::ElementsAre;
using testing::IsEmpty;

// Every signature a method reached by name may have; each call logs what it got.
class Receiver : public Behaviour {
 public:
  void Honk() { CallLog().push_back("Honk()"); }
  void Gear(int gear) { CallLog().push_back("Gear(" + std::to_string(gear) + ")"); }
  // std::to_string writes a float with six decimals, hence "0.500000" in the expected log.
  void Throttle(float amount) { CallLog().push_back("Throttle(" + std::to_string(amount) + ")"); }
  void Lights(bool on) { CallLog().push_back(std::string("Lights(") + (on ? "true" : "false") + ")"); }
  void Say(std::string words) { CallLog().push_back("Say(" + words + ")"); }
  void Shout(const std::string& words) { CallLog().push_back("Shout(" + words + ")"); }
  // A call with an empty Ref arrives here as a null pointer, so the name is read only after the
  // check.
  void Follow(GameObject* target) { CallLog().push_back("Follow(" + (target ? target->name() : "null") + ")"); }
  // Logs no call of its own; the tests see it only through the guard's log line.
  void Stall() { throw std::runtime_error("engine stalled"); }
  ENGINE_METHODS(Receiver, Behaviour, ENGINE_METHOD(Honk), ENGINE_METHOD(Gear), ENGINE_METHOD(Throttle),
                 ENGINE_METHOD(Lights), ENGINE_METHOD(Say), ENGINE_METHOD(Shout), ENGINE_METHOD(Follow),
                 ENGINE_METHOD(Stall))
};

// A subclass adds to its base's table.
class LoudReceiver : public Receiver {
 public:
  void Horn() { CallLog().push_back("Horn()"); }
  // Names Receiver as the base, which is how a lookup on this class goes on to find Honk and the
  // rest.
  ENGINE_METHODS(LoudReceiver, Receiver, ENGINE_METHOD(Horn))
};

// Another class with a method of the same name, and one without any table.
class Passenger : public Behaviour {
 public:
  void Honk() { CallLog().push_back("Passenger.Honk()"); }
  ENGINE_METHODS(Passenger, Behaviour, ENGINE_METHOD(Honk))
};
// Any name looked up on it must fail.
class Silent : public Behaviour {};

TEST_F(EngineTest, CallsByNamePassTheirOneArgumentConvertingIntsAndFloats) {
  GameObject& target = GameObject::Create("target");
  Receiver& r = GameObject::Create("r").AddComponent<Receiver>();
  struct Case {
    const char* method;
    MethodArg arg;
    const char* logged;
  };
  // Floats lose their fraction towards zero when a method takes an int: -2.75 gives -2, where
  // rounding down would give -3. The other way, 4 becomes 4.0 for Throttle, and 0 becomes false
  // for Lights.
  const Case cases[] = {
      {"Honk", {}, "Honk()"},
      {"Honk", 5, "Honk()"},  // an argument a method does not take is dropped
      {"Gear", 3, "Gear(3)"},
      {"Gear", 2.75f, "Gear(2)"},
      {"Gear", -2.75f, "Gear(-2)"},
      {"Gear", true, "Gear(1)"},
      {"Throttle", 0.5f, "Throttle(0.500000)"},
      {"Throttle", 4, "Throttle(4.000000)"},
      {"Lights", true, "Lights(true)"},
      {"Lights", 0, "Lights(false)"},
      {"Say", std::string("hello"), "Say(hello)"},
      {"Say", "literal", "Say(literal)"},  // a string literal is a string, not a bool
      {"Shout", std::string("hey"), "Shout(hey)"},
      {"Follow", Ref<GameObject>(target), "Follow(target)"},
      {"Follow", Ref<GameObject>(), "Follow(null)"},
  };
  LogCapture log;
  for (const Case& k : cases) {
    EXPECT_TRUE(CallByName(r, k.method, k.arg, CallVia::Invoke)) << k.method;
    EXPECT_THAT(TakeLog(), ElementsAre(k.logged)) << k.method;
  }
  // None of these conversions counts as a problem, so the engine's log stays empty.
  EXPECT_EQ(log.text(), "");
}

TEST_F(EngineTest, AnArgumentAMethodCannotTakeLogsAndCallsNothing) {
  Receiver& r = GameObject::Create("r").AddComponent<Receiver>();
  struct Case {
    const char* method;
    MethodArg arg;
  };
  // The last three rows are numbers and still refused: converting a float that is too large,
  // infinite or not a number to int is undefined in C++, so the range has to be checked before the
  // cast.
  const Case cases[] = {
      {"Gear", std::string("third")},
      {"Gear", {}},
      {"Say", 3},
      {"Lights", std::string("on")},
      {"Follow", 1},
      {"Gear", 1e20f},  // no int holds it
      {"Gear", std::numeric_limits<float>::quiet_NaN()},
      {"Gear", -std::numeric_limits<float>::infinity()},
  };
  for (const Case& k : cases) {
    // Captured anew for each case, so that the count below starts from zero.
    LogCapture log;
    CallByName(r, k.method, k.arg, CallVia::Message);
    EXPECT_THAT(TakeLog(), IsEmpty()) << k.method;
    // Counts line ends: one refused call, one line.
    EXPECT_EQ(log.Count("\n"), 1) << k.method;
    EXPECT_TRUE(log.Contains(k.method)) << log.text();
  }
}

// Misses in two ways: a misspelt name on a class with tables, and a good name on a class without
// one. Each returns false and adds one line, which names the method and the object it was sought
// on.
TEST_F(EngineTest, ANameThatFindsNoMethodLogsOneLineAndDoesNothing) {
  GameObject& holder = GameObject::Create("holder");
  LoudReceiver& r = holder.AddComponent<LoudReceiver>();
  Silent& silent = holder.AddComponent<Silent>();
  LogCapture log;
  EXPECT_FALSE(CallByName(r, "Hnk", {}, CallVia::Invoke));
  EXPECT_FALSE(CallByName(silent, "Honk", {}, CallVia::UI));
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(log.Count("\n"), 2);
  EXPECT_TRUE(log.Contains("Hnk")) << log.text();
  EXPECT_TRUE(log.Contains("holder")) << log.text();

  EXPECT_TRUE(CallByName(r, "Horn", {}, CallVia::Invoke));  // its own table
  EXPECT_TRUE(CallByName(r, "Honk", {}, CallVia::Invoke));  // its base's
  EXPECT_THAT(TakeLog(), ElementsAre("Horn()", "Honk()"));
}

TEST_F(EngineTest, SendMessageReachesEveryBehaviourOfTheObjectThatHasTheMethod) {
  GameObject& car = GameObject::Create("car");
  car.AddComponent<Receiver>();
  car.AddComponent<Silent>();
  car.AddComponent<Passenger>().SetEnabled(false);  // disabled ones receive messages too
  car.AddComponent<LoudReceiver>();
  GameObject::Create("trailer", &car.transform()).AddComponent<Receiver>();  // children do not
  LogCapture log;

  // Receiver, Passenger and LoudReceiver, the last through its base's table, in the order they
  // were added. The trailer's Receiver would have made it four.
  EXPECT_EQ(car.SendMessage("Honk"), 3);
  EXPECT_THAT(TakeLog(), ElementsAre("Honk()", "Passenger.Honk()", "Honk()"));
  // Passenger has no Gear and is passed over without a log line, because others took the message.
  EXPECT_EQ(car.SendMessage("Gear", 4), 2);
  EXPECT_THAT(TakeLog(), ElementsAre("Gear(4)", "Gear(4)"));
  EXPECT_EQ(log.text(), "");

  EXPECT_EQ(car.SendMessage("Wheelie"), 0);  // a receiver is required by default
  EXPECT_EQ(log.Count("\n"), 1);
  EXPECT_TRUE(log.Contains("Wheelie"));
  // With the last argument false a message nobody takes is no error, so the count of lines stays
  // at 1.
  EXPECT_EQ(car.SendMessage("Wheelie", {}, false), 0);
  EXPECT_EQ(log.Count("\n"), 1);

  // An inactive object differs here from a disabled component, which did receive Honk above.
  car.SetActive(false);  // inactive objects receive nothing
  EXPECT_EQ(car.SendMessage("Honk", {}, false), 0);
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(EngineTest, AThrowingMethodIsGuardedAndLaterCallsStillWork) {
  GameObject& car = GameObject::Create("car");
  Receiver& r = car.AddComponent<Receiver>();
  car.AddComponent<Passenger>();
  LogCapture log;
  // True although the method threw: the result says that the method was found and called, not that
  // it finished.
  EXPECT_TRUE(CallByName(r, "Stall", {}, CallVia::Tween));
  EXPECT_EQ(log.Count("\n"), 1);
  // The line gives the object, then class and method, then the exception's own text.
  EXPECT_TRUE(log.Contains("car Receiver.Stall: engine stalled")) << log.text();

  car.AddComponent<Receiver>();
  EXPECT_EQ(car.SendMessage("Stall"), 2);  // the second receiver is still reached
  // One from the call by name and two from the message, one for each Receiver.
  EXPECT_EQ(log.Count("engine stalled"), 3);
  // The two Receivers and the Passenger: having thrown before does not shut a behaviour out of
  // later messages.
  EXPECT_EQ(car.SendMessage("Honk"), 3);
  EXPECT_EQ(TakeLog().size(), 3u);
}

}  // namespace
}  // namespace engine
