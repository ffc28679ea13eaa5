#pragma once
// The built game run headless in a fresh data folder, and its trace read back. For test targets
// that define NINERIDER_EXE (and depend on the ninerider target).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/sqlite_store.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace testsupport {

using Json = nlohmann::json;

// One JSON object per line; a line that does not parse fails the test.
inline std::vector<Json> ReadTrace(const std::filesystem::path& path) {
  std::vector<Json> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    Json parsed = Json::parse(line, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << line;
    if (parsed.is_object()) lines.push_back(std::move(parsed));
  }
  return lines;
}

// The first line whose fields include every field of want, or null.
inline const Json* FindLine(const std::vector<Json>& lines, const Json& want) {
  for (const Json& line : lines) {
    bool match = true;
    for (const auto& [key, value] : want.items()) match = match && line.contains(key) && line[key] == value;
    if (match) return &line;
  }
  return nullptr;
}

struct GameRun {
  std::filesystem::path dir;  // the data and state folder; trace.jsonl is in it
  ProcessResult result;
  std::vector<Json> trace;
};

// Runs `ninerider --headless --data-dir DIR --trace DIR/trace.jsonl args...` in a fresh folder
// named after the running test and name, on a store holding saved.
inline GameRun RunGame(const std::string& name, const std::vector<std::string>& args,
                       const std::map<std::string, int>& saved = {}) {
  GameRun run;
  run.dir = FreshDir(name);
  if (!saved.empty()) {
    auto store = engine::SqliteStore::Open(run.dir / "prefs.db");
    if (!store) {
      ADD_FAILURE() << "cannot open the store in " << run.dir;
      return run;
    }
    for (const auto& [key, value] : saved) store->Set(key, value);
  }
  std::vector<std::string> argv = {NINERIDER_EXE, "--headless", "--data-dir", run.dir.string(), "--trace",
                                   (run.dir / "trace.jsonl").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  run.result = RunProcess(argv);
  run.trace = ReadTrace(run.dir / "trace.jsonl");
  return run;
}

// The scenes loaded, in order, with the game time each opened at.
inline std::vector<std::pair<std::string, double>> Scenes(const GameRun& run) {
  std::vector<std::pair<std::string, double>> out;
  for (const Json& line : run.trace) {
    if (line["ev"] == "scene") out.emplace_back(line["name"].get<std::string>(), line["t"].get<double>());
  }
  return out;
}

// The game time of the first write of key = value, if any.
inline std::optional<double> Saved(const GameRun& run, const std::string& key, int value) {
  for (const Json& line : run.trace) {
    if (line["ev"] == "pref" && line["key"] == key && line["value"] == value) return line["t"].get<double>();
  }
  return std::nullopt;
}

}  // namespace testsupport
