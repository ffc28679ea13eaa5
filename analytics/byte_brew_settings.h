#pragma once
// The analytics SDK's settings record: a game id and an SDK key for each platform. The SDK
// reads it (by the name "ByteBrewSettings") when it is asked to initialise; the game's own code
// never reads the fields. The SDK keys are secrets: they go to the SDK and nowhere else, never
// to a log or a trace.
//
// The values live in the data file analytics_settings.json, found by this rule: first
// data/analytics_settings.json in the folder of the running executable (the build puts a copy
// next to ninerider), then the installed data folder relative to it (share/ninerider beside
// bin/), then data/analytics_settings.json in the source tree (tests and tools that run from
// elsewhere). The desktop game stands in for the phone: it uses the Android entry.
#include <filesystem>
#include <string>
#include <string_view>

struct ByteBrewSettings {
  bool iosEnabled = false;
  std::string iosGameID;
  std::string iosSDKKey;
  bool androidEnabled = false;
  std::string androidGameID;
  std::string androidSDKKey;
  bool webEnabled = false;
  std::string webGameID;
  std::string webSDKKey;

  static constexpr const char* kFileName = "analytics_settings.json";

  // Fills out from a JSON object whose keys are the field names (missing keys leave fields as
  // they are). Returns false, leaving out untouched, when text is not one JSON object.
  static bool FromJson(std::string_view text, ByteBrewSettings& out);
  // Where the data file is, by the rule above; empty when neither place has it.
  static std::filesystem::path DataFile();

  // The record of the running engine: the one given to Use, else the data file's, read on
  // first use. Null, with one log line, when the file is missing or unreadable. The pointer is
  // valid until the next Use or the engine's end.
  static const ByteBrewSettings* Current();
  // Makes settings the running engine's record (tests and tools).
  static void Use(ByteBrewSettings settings);

  // Asks the analytics SDK to initialise with this platform's game id and key. With no record,
  // or with this platform's entry switched off, it asks nothing and logs one line per engine.
  static void InitializeSdk();
};
