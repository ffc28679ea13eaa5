/*
 * Reads the analytics settings record from a JSON file and passes its Android entry to the SDK.
 * InitializeSdk goes through Current, whose first call finds, reads and parses the file; the
 * outcome, a failure included, then stays in a service owned by the running engine. Use writes to
 * that same service, so a record given before the first Current means the file is not read at all.
 */
#include "analytics/byte_brew_settings.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/analytics_sdk/analytics.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/net/json_record.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A settings file is a few hundred bytes; anything this large is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

const JsonField<ByteBrewSettings> kFields[] = {
    {"iosEnabled", &ByteBrewSettings::iosEnabled},         {"iosGameID", &ByteBrewSettings::iosGameID},
    {"iosSDKKey", &ByteBrewSettings::iosSDKKey},           {"androidEnabled", &ByteBrewSettings::androidEnabled},
    {"androidGameID", &ByteBrewSettings::androidGameID},   {"androidSDKKey", &ByteBrewSettings::androidSDKKey},
    {"webEnabled", &ByteBrewSettings::webEnabled},         {"webGameID", &ByteBrewSettings::webGameID},
    {"webSDKKey", &ByteBrewSettings::webSDKKey},
};

// The record of one engine, so every test's engine starts without one.
class SettingsResource final : public EngineService {
 public:
  explicit SettingsResource(Engine&) {}
  // True once the file was tried or Use was called. With settings still empty it means the attempt
  // failed, and Current does not try again.
  bool read = false;
  std::optional<ByteBrewSettings> settings;
  bool warned = false;
};

std::optional<std::string> ReadSmallFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One byte more than the limit is asked for, so a file of exactly 65536 bytes passes while one
  // of 65537 fills the buffer and is refused. A shorter file ends the read with eof and fail set,
  // which is normal here, so only bad() counts as an error.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || static_cast<std::size_t>(in.gcount()) > kMaxFileBytes) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::optional<ByteBrewSettings> ReadDataFile() {
  const fs::path path = ByteBrewSettings::DataFile();
  if (path.empty()) {
    Log(std::string("analytics: no data file ") + ByteBrewSettings::kFileName + " next to the game or in its source tree");
    return std::nullopt;
  }
  ByteBrewSettings settings;
  const std::optional<std::string> text = ReadSmallFile(path);
  if (!text || !ByteBrewSettings::FromJson(*text, settings)) {
    // Names the path only: the text itself may hold SDK keys.
    Log("analytics: " + path.string() + " is not a readable settings object");
    return std::nullopt;
  }
  return settings;
}

}  // namespace

bool ByteBrewSettings::FromJson(std::string_view text, ByteBrewSettings& out) { return FillRecord(text, out, kFields); }

fs::path ByteBrewSettings::DataFile() {
  std::error_code error;
  // This link exists on Linux; where it cannot be read, only the source tree is searched.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const fs::path& folder : {executable.parent_path() / "data", executable.parent_path() / NR_DATA_FROM_BIN}) {
      if (fs::is_regular_file(folder / kFileName, error)) return folder / kFileName;
    }
  }
  const fs::path source = fs::path(NR_SOURCE_DIR) / "data" / kFileName;
  if (fs::is_regular_file(source, error)) return source;
  return {};
}

const ByteBrewSettings* ByteBrewSettings::Current() {
  SettingsResource& resource = Engine::Current().Service<SettingsResource>();
  if (!resource.read) {
    resource.read = true;
    resource.settings = ReadDataFile();
  }
  // Points into the service's own optional, which is why a later Use changes or ends what the
  // caller holds.
  return resource.settings ? &*resource.settings : nullptr;
}

void ByteBrewSettings::Use(ByteBrewSettings settings) {
  SettingsResource& resource = Engine::Current().Service<SettingsResource>();
  resource.read = true;
  resource.settings = std::move(settings);
}

void ByteBrewSettings::InitializeSdk() {
  const ByteBrewSettings* settings = Current();
  SettingsResource& resource = Engine::Current().Service<SettingsResource>();
  if (!settings || !settings->androidEnabled) {
    if (!resource.warned) Log("analytics: not initialised: no settings, or this platform's entry is off");
    resource.warned = true;
    return;
  }
  Engine::Current().Service<Analytics>().Initialize(settings->androidGameID, settings->androidSDKKey);
}
