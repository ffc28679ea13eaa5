/*
 * Feeds argument lists straight to ParseArgs and checks what comes back: an error string, empty on
 * success, and the options filled in. Refusals are matched by a fragment of their message. The
 * last two tests start from HelpText instead: one looks for a fixed list of flags in it, the other
 * takes the flags out of the help and looks for each in the manual page and the README. A flag
 * added to the help therefore has to be named in both documents too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/support/files.h"

namespace app {
namespace {

TEST(Options, ReadsEveryFlag) {
  ParseResult r = ParseArgs({"--headless", "--scene", "5_Gamplay 2", "--seconds=2.5", "--data-dir", "/tmp/x",
                             "--trace", "t.jsonl", "--dump-prefs"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "5_Gamplay 2");
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.tracePath, "t.jsonl");
  EXPECT_TRUE(r.options.dumpPrefs);
}

TEST(Options, RaceChoicesAreReadAndOptional) {
  // Both numbers are the largest accepted: 4294967295 is 2^32 - 1 and 10 is the top level. The
  // table of bad command lines refuses one more of each, 4294967296 and 11.
  ParseResult r = ParseArgs({"--level", "10", "--mode=Rage", "--env", "City", "--seed", "4294967295"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.level, 10);
  EXPECT_EQ(r.options.mode, RaceModes::Rage);
  EXPECT_EQ(r.options.environment, Enviornments::City);
  ParseResult none = ParseArgs({});
  EXPECT_FALSE(none.options.level || none.options.mode || none.options.environment || none.options.seed);
}

TEST(Options, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  const Case cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--seconds", "soon"}, "--seconds needs a number"},
      {{"--seconds", "-1"}, "--seconds needs a number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--level", "0"}, "--level needs a level from 1 to 10, not \"0\""},
      {{"--level", "11"}, "--level needs a level from 1 to 10"},
      {{"--level", "3rd"}, "--level needs a level from 1 to 10"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--mode", "rage"}, "--mode needs Normal|Rage, not \"rage\""},
      {{"--env", "Moon"}, "--env needs Desert|Snow|City, not \"Moon\""},
      {{"--promo-url", "ftp://127.0.0.1/catalogue"}, "--promo-url needs an http:// or https:// address"},
      {{"--promo-url", "catalogue.json"}, "--promo-url needs an http:// or https:// address, not \"catalogue.json\""},
      {{"--promo-url", "https://"}, "--promo-url needs an http:// or https:// address"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not \"\""},
      {{"--data-dir="}, "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseArgs(c.args);
    // An accepted command line leaves the error empty, and no fragment is found in that, so a bad
    // value let through fails here too.
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(Options, PromoUrlTakesHttpAndHttpsAddresses) {
  for (const char* url : {"http://127.0.0.1:8080/catalogue", "HTTPS://promo.example.com/icons.json"}) {
    ParseResult r = ParseArgs({"--promo-url", url});
    ASSERT_EQ(r.error, "") << url;
    EXPECT_EQ(r.options.promoUrl, url);
  }
  EXPECT_EQ(ParseArgs({}).options.promoUrl, "");
}

TEST(Options, HelpListsEveryFlag) {
  const std::string help = HelpText();
  for (const char* flag : {"--headless", "--scene", "--level", "--mode", "--env", "--seconds", "--data-dir", "--trace", "--dump-prefs", "--promo-url", "--seed", "--version",
                           "--help"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

// The manual page and the README describe every flag --help lists.
TEST(Options, TheManualPageAndTheReadmeNameEveryFlag) {
  std::string manual = testsupport::ReadFile(NR_SOURCE_DIR "/data/ninerider.6");
  // The page writes hyphens as \-, so \-\-seed becomes --seed and plain searches can find it.
  manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
  const std::string readme = testsupport::ReadFile(NR_SOURCE_DIR "/README.md");
  ASSERT_FALSE(manual.empty());
  std::istringstream help(HelpText());
  int flags = 0;
  for (std::string line; std::getline(help, line);) {
    std::smatch flag;
    // Only lines with exactly two spaces before the dashes count; group 1 is the flag without the
    // indent or anything after the name.
    if (!std::regex_search(line, flag, std::regex(R"(^  (--[a-z-]+))"))) continue;
    ++flags;
    EXPECT_NE(manual.find(flag[1].str()), std::string::npos) << flag[1] << " is not in data/ninerider.6";
    EXPECT_NE(readme.find(flag[1].str()), std::string::npos) << flag[1] << " is not in the README";
  }
  // If the help's layout changed and the pattern matched nothing, the loop would check nothing and
  // pass; this count catches that.
  EXPECT_GT(flags, 20);
}

}  // namespace
}  // namespace app
