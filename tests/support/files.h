#pragma once
// Temporary folders and whole-file reads for tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {
namespace detail {

// Removes the folders FreshDir made once their test (or, for a suite's set-up, their suite) has
// ended without a failure; keeps a failed one's and prints where it is.
class FreshDirCleaner : public testing::EmptyTestEventListener {
 public:
  static FreshDirCleaner& Installed() {
    static FreshDirCleaner* const cleaner = [] {
      auto* made = new FreshDirCleaner;
      testing::UnitTest::GetInstance()->listeners().Append(made);  // gtest owns it from here
      return made;
    }();
    return *cleaner;
  }
  void TrackForTest(const std::filesystem::path& dir) { testDirs_.push_back(dir); }
  void TrackForSuite(const std::filesystem::path& dir) { suiteDirs_.push_back(dir); }

  void OnTestEnd(const testing::TestInfo& test) override { Settle(testDirs_, !test.result()->Failed()); }
  void OnTestSuiteEnd(const testing::TestSuite& suite) override { Settle(suiteDirs_, !suite.Failed()); }

 private:
  static void Settle(std::vector<std::filesystem::path>& dirs, bool passed) {
    for (const std::filesystem::path& dir : dirs) {
      std::error_code ignored;
      if (passed) {
        std::filesystem::remove_all(dir, ignored);
      } else {
        std::cerr << "the failed test's folder is kept: " << dir.string() << "\n";
      }
    }
    dirs.clear();
  }

  std::vector<std::filesystem::path> testDirs_, suiteDirs_;
};

}  // namespace detail

// An empty folder of that name for the running test under the test temp folder (emptied if it
// was there), removed when the test passes and kept (its path printed) when it fails. The
// test's own name is part of it, so tests running side by side never share one; a suite's
// set-up, which runs in every process that runs one of its tests, gets its process id, and its
// folder goes with the suite.
inline std::filesystem::path FreshDir(const std::string& name) {
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  const testing::TestInfo* test = unit.current_test_info();
  const testing::TestSuite* suite = unit.current_test_suite();
  std::string owner = test    ? std::string(test->test_suite_name()) + "." + test->name()
                      : suite ? std::string(suite->name()) + ".setup" + std::to_string(getpid())
                              : "outside" + std::to_string(getpid());
  for (char& c : owner) {
    if (c == '/') c = '_';  // parameterised tests
  }
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("ninerider_" + owner + "_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (test) {
    detail::FreshDirCleaner::Installed().TrackForTest(dir);
  } else if (suite) {
    detail::FreshDirCleaner::Installed().TrackForSuite(dir);
  }
  return dir;
}

// The file's whole text; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
