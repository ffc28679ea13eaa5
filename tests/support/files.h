#pragma once
// Temporary folders and whole-file reads for tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// An empty folder of that name for the running test under the test temp folder (emptied if it
// was there). The test's own name is part of it, so tests running side by side never share one;
// a suite's set-up, which runs in every process that runs one of its tests, gets its process id.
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
