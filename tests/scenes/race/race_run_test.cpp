// A whole race run by the game itself, headless, read back from its trace: the release comes on
// time, and the nine riders ride their route in order, within their top speeds, on the road.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/tracks/track_catalog.h"
#include "scenes/tracks/track_markers.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The number after prefix at the end of a path ("track2/Waypoints/AIPoint17" -> 17), or -1.
int NumberAfter(const std::string& path, const std::string& prefix) {
  const std::size_t at = path.rfind(prefix);
  if (at == std::string::npos) return -1;
  const std::string digits = path.substr(at + prefix.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(digits);
}

TEST(RaceRun, DesertLevelTenReleasesOnTimeAndThePackRidesItsRoute) {
  const fs::path dir = testsupport::FreshDir("run");
  const fs::path tracePath = dir / "trace.jsonl";
  const auto run = testsupport::RunProcess({NINERIDER_EXE, "--headless", "--scene", "5_GamplayDesert", "--level", "10",
                                            "--seconds", "40", "--trace", tracePath.string(), "--data-dir", dir.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> trace = testsupport::ReadTrace(tracePath);

  // Level 10 rides layout D's group B track.
  const tracks::Track& track = tracks::TrackFor(tracks::Layout::D, tracks::Group::B);
  const int points = static_cast<int>(tracks::RoutePoints(track).size());
  constexpr int kTopSpeed = 220;
  constexpr double kFrame = 1.0 / 60;

  int releases = 0;
  std::map<int, std::vector<int>> passed;  // rider -> route points entered, in order
  std::map<int, json> last;                // rider -> its last position line
  std::map<long long, std::vector<json>> samples;     // frame -> the riders' lines of that frame
  for (const json& line : trace) {
    const std::string ev = line.value("ev", "");
    if (ev == "call" && line.value("method", "") == "StartAI" && line.value("via", "") == "invoke") {
      ++releases;
      EXPECT_NEAR(line.at("t").get<double>(), 5.7, kFrame + 1e-3);
    } else if (ev == "trigger" && line.value("a_tag", "") == "AIPoint" && line.value("b_tag", "") == "enemy") {
      const int rider = NumberAfter(line.value("b", ""), "AIBike");
      const int point = NumberAfter(line.value("a", ""), "AIPoint");
      ASSERT_GE(rider, 0) << line.dump();
      ASSERT_GE(point, 0) << line.dump();
      passed[rider].push_back(point);
    } else if (ev == "rider") {
      const int rider = NumberAfter(line.value("name", ""), "AIBike");
      ASSERT_GE(rider, 0) << line.dump();
      if (line.at("t").get<double>() > 5.8) {
        EXPECT_TRUE(line.at("control").get<bool>()) << line.dump();
        EXPECT_EQ(line.at("maxSpeed").get<double>(), kTopSpeed - 10 * rider) << line.dump();
      }
      samples[line.at("frame").get<long long>()].push_back(line);
      last[rider] = line;
    }
  }
  EXPECT_EQ(releases, 1);

  // Nobody rides above its top speed: each keeps a lane of its own and eases off behind a slower bike.
  for (const auto& [frame, riders] : samples) {
    for (const json& line : riders) {
      EXPECT_LE(line.at("peak").get<double>(), line.at("maxSpeed").get<double>() + 0.5) << line.dump();
    }
  }

  ASSERT_EQ(passed.size(), 9u) << "every rider passes route points";
  for (const auto& [rider, sequence] : passed) {
    SCOPED_TRACE("rider " + std::to_string(rider));
    // The pack starts on the first point or just behind it, and takes each point after the other.
    EXPECT_LE(sequence.front(), 1);
    int distinct = 1;
    for (std::size_t k = 1; k < sequence.size(); ++k) {
      const int previous = sequence[k - 1], next = sequence[k];
      EXPECT_TRUE(next == previous || next == (previous + 1) % points) << previous << " then " << next;
      distinct += next != previous ? 1 : 0;
    }
    EXPECT_GE(distinct, 30) << "it rides on round its route";
  }

  ASSERT_EQ(last.size(), 9u);
  for (const auto& [rider, line] : last) {
    SCOPED_TRACE(line.dump());
    const engine::Vector3 at{line.at("x").get<float>(), line.at("y").get<float>(), line.at("z").get<float>()};
    const tracks::TrackProjection onTrack = track.Nearest(at);
    EXPECT_LE(std::fabs(onTrack.lateral), track.width() / 2) << "on the road";
    EXPECT_NEAR(at.y, onTrack.point.position.y, 1.5) << "on its surface";
    EXPECT_GT(line.at("speed").get<double>(), 20.0) << "still riding";
  }
}

}  // namespace
