/*
 * Checks how tween arguments are stored and read back. Hash takes keys and values in turn, Set
 * adds or replaces one entry and returns the bag for chaining, and Get reads an entry as the type
 * asked for. Without a fallback Get gives an optional, with one it gives a plain value.
 */
#include "platform/tween/tween_args.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

TEST(TweenArgs, HashConvertsEachKindOfValue) {
  Engine engine;
  GameObject& object = GameObject::Create("listener");
  const std::string method = "Revert";
  const TweenArgs args = TweenArgs::Hash("time", 2, "delay", 0.25, "x", 1.5f, "islocal", true, "easetype", "linear",
                                         "oncomplete", method, "oncompletetarget", &object, "other", object);
  EXPECT_EQ(args.Get<float>("time"), 2.0f);
  EXPECT_EQ(args.Get<float>("delay"), 0.25f);
  EXPECT_EQ(args.Get<float>("x"), 1.5f);
  EXPECT_EQ(args.Get<bool>("islocal"), true);
  EXPECT_EQ(args.Get<std::string>("easetype"), "linear");
  EXPECT_EQ(args.Get<std::string>("oncomplete"), "Revert");
  EXPECT_EQ(args.Get<Ref<GameObject>>("oncompletetarget")->get(), &object);
  EXPECT_EQ(args.Get<Ref<GameObject>>("other")->get(), &object);
}

TEST(TweenArgs, KeysMatchInAnyCaseAndALaterSpellingReplaces) {
  TweenArgs args = TweenArgs::Hash("isLocal", true, "EaseType", "linear");
  EXPECT_EQ(args.Get<bool>("islocal"), true);
  EXPECT_EQ(args.Get<std::string>("EASETYPE"), "linear");
  args.Set("ISLOCAL", false).Set("looptype", "pingPong");
  EXPECT_EQ(args.Get<bool>("isLocal"), false);
  EXPECT_EQ(args.Get<std::string>("loopType"), "pingPong");
}

TEST(TweenArgs, AWrongTypeLogsOneLineAndReadsAsMissing) {
  // "fast" is no float and the int 1 is not taken as a bool, so these two reads log a line each.
  // The absent "speed" logs nothing, which keeps the count at 2.
  const TweenArgs args = TweenArgs::Hash("time", "fast", "islocal", 1);
  LogCapture log;
  EXPECT_EQ(args.Get("time", 1.0f), 1.0f);
  EXPECT_FALSE(args.Get<bool>("islocal").has_value());
  EXPECT_FALSE(args.Get<float>("speed").has_value());  // missing: silent
  EXPECT_EQ(log.Count("\n"), 2) << log.text();
  EXPECT_TRUE(log.Contains("\"time\"")) << log.text();
}

TEST(TweenArgs, NullTextAndNullObjectsAreSafe) {
  const char* none = nullptr;
  // A null text reads back as empty text, and a null key shares its entry with the empty key. The
  // null object is still a present entry: the optional is filled and the Ref inside it holds
  // nullptr.
  const TweenArgs args = TweenArgs::Hash("oncomplete", none, "oncompletetarget", nullptr, none, 3);
  EXPECT_EQ(args.Get<std::string>("oncomplete"), "");
  ASSERT_TRUE(args.Has("oncompletetarget"));
  EXPECT_EQ(args.Get<Ref<GameObject>>("oncompletetarget")->get(), nullptr);
  EXPECT_EQ(args.Get<float>(""), 3.0f);
}

}  // namespace
}  // namespace engine
