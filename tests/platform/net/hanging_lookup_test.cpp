// Neither quitting nor dropping a request waits for a host-name lookup that hangs. This program
// stands in for the system's resolver (its getaddrinfo is found before the C library's): one
// host name's lookup blocks until the test lets it go, every other goes to the real one.
#include <dlfcn.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/net/http.h"

namespace {

constexpr const char* kHangingHost = "lookup-hangs.test";

// The lookups of kHangingHost: held until Release(), counted as they come and go.
class HangingLookups {
 public:
  static HangingLookups& Get() {
    static HangingLookups lookups;
    return lookups;
  }
  void Enter() {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
    ++returned_;
    changed_.notify_all();
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits at most `most` for count lookups to have entered (returned); false if they did not.
  bool WaitEntered(int count, std::chrono::seconds most) { return WaitFor(entered_, count, most); }
  bool WaitReturned(int count, std::chrono::seconds most) { return WaitFor(returned_, count, most); }
  bool released() {
    std::lock_guard lock(mutex_);
    return released_;
  }

 private:
  bool WaitFor(const int& counter, int count, std::chrono::seconds most) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, most, [&] { return counter >= count; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  int returned_ = 0;
  bool released_ = false;
};

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
  if (node && std::strcmp(node, kHangingHost) == 0) {
    HangingLookups::Get().Enter();
    return EAI_AGAIN;
  }
  static const auto real = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real(node, service, hints, result);
}

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(HangingLookup, NeitherDroppingARequestNorShuttingDownWaitsForTheLookup) {
  HangingLookups& lookups = HangingLookups::Get();
  // Should the engine wait for a lookup after all, this lets it go on after a while, and the
  // test fails instead of hanging.
  std::thread watchdog([&] {
    if (!lookups.WaitReturned(2, 20s)) lookups.Release();
  });

  auto engine = std::make_unique<Engine>();
  Http& http = engine->Service<Http>();
  const auto dropped = http.Get(std::string("http://") + kHangingHost + "/dropped");
  const auto pending = http.Get(std::string("http://") + kHangingHost + "/pending");
  for (int frame = 0; frame < 600 && !lookups.WaitEntered(2, 0s); ++frame) {
    engine->RunFrame();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(lookups.WaitEntered(2, 5s)) << "the lookups never started";

  dropped->Cancel();
  engine->RunFrame();  // drops the cancelled transfer
  EXPECT_EQ(http.activeCount(), 1u);
  EXPECT_FALSE(lookups.released()) << "dropping the request waited for its lookup";

  engine.reset();
  EXPECT_FALSE(lookups.released()) << "shutting down waited for the lookup";
  EXPECT_EQ(pending->result(), HttpResult::Cancelled);

  // The lookups end, and the resolver's threads with them, before the test does.
  lookups.Release();
  EXPECT_TRUE(lookups.WaitReturned(2, 5s));
  watchdog.join();
}

}  // namespace
}  // namespace engine
