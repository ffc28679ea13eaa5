#pragma once
// A store in memory that refuses the writes a test picks, the way the real one does: a refused
// write changes nothing, not even the other keys written with it.
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace testsupport {

class FaultyStore final : public engine::KeyValueStore {
 public:
  // From now on, the write that holds the n-th row written (every key of every write counts,
  // from 1) fails; 0: none does.
  void FailRow(int n) {
    rows_ = 0;
    failingRow_ = n;
  }
  void FailEveryWrite() { failingRow_ = -1; }

  std::optional<engine::StoredValue> Get(const std::string& key) const override { return values_.Get(key); }
  engine::WriteResult SetAll(const std::vector<engine::StoredEntry>& entries) override {
    const int first = rows_ + 1;
    rows_ += static_cast<int>(entries.size());
    if (failingRow_ < 0 || (failingRow_ >= first && failingRow_ <= rows_)) {
      return engine::WriteResult::Failed("refused by the test");
    }
    return values_.SetAll(entries);
  }
  std::vector<engine::StoredEntry> All() const override { return values_.All(); }

 private:
  int failingRow_ = 0;
  int rows_ = 0;
  engine::MemoryStore values_;
};

}  // namespace testsupport
