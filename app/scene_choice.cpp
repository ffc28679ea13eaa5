/*
 * Picks the start scene from the options and prepares the scene names shown at the command line.
 * SceneLines pairs the engine's scenes with the race setup of the same name; SceneListing and
 * ClosestNames both work from those lines, the one to lay them out, the other to rank them against
 * a name that was typed.
 */
#include "app/scene_choice.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <tuple>

#include "core/game_settings.h"
#include "core/scene_names.h"
#include "levels/level_selection_controller.h"
#include "scenes/race/race_scene.h"

namespace app {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Levenshtein distance kept in one row: after pass i, row[j] is the cost of turning the first i
// characters of a into the first j of b. From "gas" to "gate" it is 2, one change and one
// insertion.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Still the previous pass's value, needed as the diagonal of the next column once row[j] is
      // overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string QuotedIfBlank(const std::string& name) {
  return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

}  // namespace

std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  // A level on its own is enough to ask for a race scene, but its value plays no part in which
  // one.
  if (!options.mode && !options.environment && !options.level) return scene_names::kBoot;
  const char* race = LevelSelectionController::RaceScene(options.mode.value_or(GameSettings::raceMode),
                                                         options.environment.value_or(GameSettings::enviornmentSelected));
  return race ? race : scene_names::kBoot;
}

std::vector<SceneLine> SceneLines(const engine::Engine& engine) {
  std::vector<SceneLine> lines;
  for (const engine::Scene& scene : engine.Scenes()) {
    SceneLine& line = lines.emplace_back(SceneLine{scene.name, scene.buildIndex, ""});
    for (const scenes::RaceSceneEntry& race : scenes::RaceScenes()) {
      if (scene.name == race.name) {
        line.about = "race: --mode " + ToString(race.setup.mode) + " --env " + ToString(race.setup.environment);
      }
    }
  }
  return lines;
}

std::string SceneListing(const std::vector<SceneLine>& scenes) {
  std::ostringstream out;
  for (const SceneLine& scene : scenes) {
    std::string line = QuotedIfBlank(scene.name);
    // Descriptions start 24 characters in: a name of 10 gets 14 blanks after it, and one of 24 or
    // more gets a single blank.
    if (!scene.about.empty()) line += std::string(line.size() < 24 ? 24 - line.size() : 1, ' ') + scene.about;
    out << std::setw(3) << scene.buildIndex << "  " << line << '\n';
  }
  return out.str();
}

std::vector<std::string> ClosestNames(const std::vector<SceneLine>& scenes, std::string_view name, std::size_t count) {
  const std::string wanted = Lower(name);
  // Ranks: the name itself in another letter case, then the lines that hold it, then the rest.
  std::vector<std::tuple<int, std::size_t, std::string>> ranked;
  for (const SceneLine& scene : scenes) {
    const std::string lower = Lower(scene.name);
    const int rank = lower == wanted ? 0 : Lower(scene.name + " " + scene.about).find(wanted) != std::string::npos ? 1 : 2;
    // Ranks 0 and 1 score 0, so the stable sort below leaves their scenes in the order given; only
    // rank 2 is ordered by edits.
    ranked.emplace_back(rank, rank == 2 ? EditDistance(wanted, lower) : 0, scene.name);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  std::vector<std::string> closest;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) closest.push_back(std::get<2>(ranked[i]));
  return closest;
}

}  // namespace app
