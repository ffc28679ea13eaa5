// The built game from its boot scene with --promo-url on a catalogue server of our own: the main
// menu's icon slots show the two records' icons, and a tap on one opens the promoted game's
// store page (headless: a log line) and reports the click to that record's tracking link.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/promo/promo_server.h"
#include "tests/support/game_run.h"

namespace promotest {
namespace {

namespace fs = std::filesystem;
using testsupport::GameRun;
using testsupport::Json;

constexpr std::string_view kSlotsPath = "/AdIcons/";

// The trace lines of event ev whose object is the main menu's icon slot named slot.
std::vector<Json> SlotLines(const GameRun& run, std::string_view ev, const std::string& slot) {
  const std::string suffix = std::string(kSlotsPath) + slot;
  std::vector<Json> lines;
  for (const Json& line : run.trace) {
    if (line.value("ev", "") != ev || !line.contains("object") || !line["object"].is_string()) continue;
    if (line["object"].get<std::string>().ends_with(suffix)) lines.push_back(line);
  }
  return lines;
}

// Occurrences of text in all.
int CountOf(const std::string& all, const std::string& text) {
  int count = 0;
  for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++count;
  return count;
}

TEST(PromoRun, TheMenuShowsTheCatalogueIconsAndATapReportsItsRecord) {
  PromoServer server;
  // The menu's slots show records 0 and 1.
  server.SetCatalogue({{200, Catalogue({server.Record(0, "ok.png", true, "com.example.first"),
                                        server.Record(1, "wide.png", true, "com.example.second")})}});
  const fs::path script = fs::path(NR_SOURCE_DIR) / "tests/promo/scripts/tap_icon.txt";
  const GameRun run = testsupport::RunGame(
      "tap_icon", {"--online", "--promo-url", server.Url("/catalogue"), "--input", script.string(), "--seconds", "240"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  ASSERT_TRUE(testsupport::FindLine(run.trace, {{"ev", "scene"}, {"name", "0_MainMenu"}})) << run.result.err;

  // Each slot got its own record's picture once, at the picture's size.
  const std::vector<Json> left = SlotLines(run, "icon", "IconSlot1");
  const std::vector<Json> right = SlotLines(run, "icon", "IconSlot2");
  ASSERT_EQ(left.size(), 1u) << run.result.err;
  ASSERT_EQ(right.size(), 1u) << run.result.err;
  EXPECT_EQ(left[0]["id"], 0);
  EXPECT_EQ(left[0]["width"], kIconWidth);
  EXPECT_EQ(left[0]["height"], kIconHeight);
  EXPECT_EQ(right[0]["id"], 1);
  EXPECT_EQ(right[0]["width"], kWideIconWidth);
  EXPECT_EQ(right[0]["height"], kWideIconHeight);
  EXPECT_EQ(server.Hits("/catalogue"), 1) << "one catalogue per run";
  EXPECT_EQ(server.Hits("/icon/ok.png"), 1);
  EXPECT_EQ(server.Hits("/icon/wide.png"), 1);

  // Taps before the icon showed found no hit box; every one after it is one click on the slot.
  const double shownAt = right[0]["t"].get<double>();
  const std::vector<Json> clicks = SlotLines(run, "pointer", "IconSlot2");
  int clicked = 0;
  for (const Json& line : clicks) {
    if (line["phase"] != "click") continue;
    EXPECT_GE(line["t"].get<double>(), shownAt);
    ++clicked;
  }
  ASSERT_GE(clicked, 1) << "the icon showed at t=" << shownAt << " s, after every tap of the script\n"
                        << run.result.err;
  const std::string page = "headless: not opening https://play.google.com/store/apps/details?id=com.example.second";
  EXPECT_EQ(CountOf(run.result.err, page), clicked) << run.result.err;
  // The tracking requests left before the game ended; the server may still be reading the last.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.Hits("/hit/1") < clicked && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(server.Hits("/hit/1"), clicked);
  EXPECT_EQ(server.Hits("/hit/0"), 0) << "the other record was never tapped";
}

TEST(PromoRun, APromoUrlThatIsNotHttpIsRefusedBeforeTheGameStarts) {
  const testsupport::ProcessResult r =
      testsupport::RunProcess({NINERIDER_EXE, "--headless", "--seconds", "1", "--promo-url", "file:///etc/passwd"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--promo-url needs an http:// or https:// address, not \"file:///etc/passwd\""),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace promotest
