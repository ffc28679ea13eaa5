// Remote configuration read from JSON: values as text, what is skipped, what is refused.
#include "platform/analytics_sdk/remote_config.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RemoteConfigTest, TextsNumbersAndFlagsBecomeTextAndOthersAreSkipped) {
  const RemoteConfigAnswer answer = ParseRemoteConfig(R"({
    "bannerDisplay": "false", "interstitialDisplay": true, "openAppDisplay": false,
    "count": 3, "ratio": 0.25, "big": -12345678901, "empty": "",
    "nothing": null, "list": [1], "inner": {"a": "b"}
  })");
  ASSERT_TRUE(answer.ok) << answer.error;
  // The text "false" and the flag false both end up as the string "false", so a reader of the
  // values can't tell them apart. The number in big needs more than 32 bits and must keep its
  // digits.
  EXPECT_EQ(answer.values, (RemoteValues{{"bannerDisplay", "false"},
                                         {"interstitialDisplay", "true"},
                                         {"openAppDisplay", "false"},
                                         {"count", "3"},
                                         {"ratio", "0.25"},
                                         {"big", "-12345678901"},
                                         {"empty", ""}}));
  // The null, the list and the inner object are counted here without costing the answer its ok;
  // the empty text is a value, not a skip.
  EXPECT_EQ(answer.skipped.size(), 3u);
}

TEST(RemoteConfigTest, AnythingButAnObjectIsRefused) {
  // In the last case the value alone fills kMaxRemoteConfigBytes, so the key, quotes and braces
  // around it push otherwise valid JSON over the limit.
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"a\": ", "not valid JSON"},
      {"[\"a\"]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"{\"a\":\"" + std::string(kMaxRemoteConfigBytes, 'x') + "\"}", "larger than"},
  };
  for (const auto& c : cases) {
    const RemoteConfigAnswer answer = ParseRemoteConfig(c.json);
    EXPECT_FALSE(answer.ok) << c.json.substr(0, 20);
    EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
    EXPECT_TRUE(answer.values.empty());
  }
  EXPECT_TRUE(ParseRemoteConfig("{}").ok);
}

}  // namespace
}  // namespace engine
