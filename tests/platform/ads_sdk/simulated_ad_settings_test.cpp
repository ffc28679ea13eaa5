// The text form of the simulated network's settings (the app's --ads flag).
#include "platform/ads_sdk/simulated_ad_settings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SimulatedAdSettingsTest, KeysSetTheirFieldsAndLeaveTheRest) {
  SimulatedAdSettings s;
  // Spaces around the pairs and a comma at the end are tolerated, faults are joined with a plus
  // sign, and a switch accepts "on" as well as 1.
  ASSERT_EQ(ApplyAdSettings(" fill=0.8, latency=1.5,faults=display+latereward,seed=7,countdown=5,manual=on ,", s), "");
  EXPECT_DOUBLE_EQ(s.fillRate, 0.8);
  EXPECT_DOUBLE_EQ(s.loadLatency, 1.5);
  EXPECT_DOUBLE_EQ(s.countdown, 5);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_TRUE(s.manualLoads);
  EXPECT_TRUE(s.faults.displayFailure);
  EXPECT_TRUE(s.faults.lateReward);
  EXPECT_FALSE(s.faults.loadFailure);
  EXPECT_DOUBLE_EQ(s.initDelay, 1.0);  // untouched
  EXPECT_TRUE(s.autoClose);

  // Applied on top of the same settings, so this also tests what carries over. The seed is 2^32 -
  // 1, the largest that fits; one more is refused in the table of the next test.
  ASSERT_EQ(ApplyAdSettings("init=0,refresh=0,autoclose=0,seed=4294967295,faults=load+noreward", s), "");
  EXPECT_DOUBLE_EQ(s.initDelay, 0);
  EXPECT_DOUBLE_EQ(s.refreshInterval, 0);
  EXPECT_FALSE(s.autoClose);
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_TRUE(s.faults.loadFailure && s.faults.noReward);
  EXPECT_FALSE(s.faults.displayFailure);  // a faults list replaces the previous one
  EXPECT_DOUBLE_EQ(s.fillRate, 0.8);      // kept from the first text

  ASSERT_EQ(ApplyAdSettings("faults=none", s), "");
  EXPECT_FALSE(s.faults.loadFailure || s.faults.noReward);
  // Empty text is accepted and is not an error.
  EXPECT_EQ(ApplyAdSettings("", s), "");
}

TEST(SimulatedAdSettingsTest, BadTextIsRefusedWithAClearLineAndChangesNothing) {
  // The error column holds a part of the returned line, not always the whole of it. "nan" and
  // "inf" are listed because number parsers commonly accept them, and "1s" because a parser that
  // stops at the first odd character would read it as 1.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"fill=1.5", "fill needs a number from 0 to 1, not \"1.5\""},
      {"fill=abc", "fill needs a number from 0 to 1, not \"abc\""},
      {"fill=nan", "fill needs a number"},
      {"latency=-1", "latency needs real seconds"},
      {"countdown=inf", "countdown needs real seconds"},
      {"init=1s", "init needs real seconds"},
      {"seed=-3", "seed needs a whole number"},
      {"seed=4294967296", "seed needs a whole number"},
      {"autoclose=maybe", "autoclose needs 1 or 0"},
      {"faults=display+crash", "unknown fault \"crash\""},
      {"faults=", "unknown fault \"\""},
      {"faults=noreward+latereward", "noreward cannot go with latereward"},
      {"speed=3", "unknown ad setting \"speed\""},
      {"fill", "needs the form key=value"},
      {"latency=0,fill=2", "fill needs"},
  };
  for (const auto& c : cases) {
    // Each row starts from the defaults, so nothing is carried over from the row before.
    SimulatedAdSettings s;
    const std::string error = ApplyAdSettings(c.text, s);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    // The row "latency=0,fill=2" is the telling one: its first pair is valid, yet loadLatency must
    // still be 1.0 because a later pair was refused.
    EXPECT_DOUBLE_EQ(s.loadLatency, 1.0) << c.text;
    EXPECT_DOUBLE_EQ(s.fillRate, 1.0) << c.text;
  }
}

}  // namespace
}  // namespace engine
