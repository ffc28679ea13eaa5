#pragma once
// Shared by the store tests: a scratch folder per test and an exact comparison of stored values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "platform/store/key_value_store.h"

namespace engine::testing_store {

// A fresh folder under the test temp dir, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "nr_store_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have left folders read-only.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Same alternative and, for floats, the same bits (so NaN and -0 compare as they should).
inline testing::AssertionResult SameValue(const std::optional<StoredValue>& got, const StoredValue& want) {
  if (!got) return testing::AssertionFailure() << "absent, wanted " << ToText(want);
  bool same = got->index() == want.index() &&
              (std::holds_alternative<float>(want)
                   ? std::bit_cast<std::uint32_t>(std::get<float>(*got)) ==
                         std::bit_cast<std::uint32_t>(std::get<float>(want))
                   : *got == want);
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << ToText(*got) << " (alternative " << got->index()
                                     << "), wanted " << ToText(want) << " (alternative " << want.index() << ")";
}

}  // namespace engine::testing_store
