/*
 * Checks opening links, starting programs, judging the network and vibrating on a desktop. The
 * link tests hand the device a spawner that only records its arguments, while one test really
 * starts a program and looks for the file it makes. The network test feeds hand-built interface
 * lists through Judge, so those verdicts don't depend on the machine. Where a device is installed
 * globally with Device::Use, Device::Reset must follow before the recorder it uses goes out of
 * scope.
 */
#include "platform/device/desktop_device.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"

namespace engine {
namespace {

// Records what would have been started: no browser ever opens in a test.
struct Spawns {
  std::vector<std::vector<std::string>> argvs;
  // Read at each call, not when the recorder is made, so a test can change the outcome after
  // building its device.
  bool succeed = true;
  DesktopDevice::Spawner Recorder() {
    // Captures this, so the Spawns must stay in place and outlive every device given its recorder.
    return [this](const std::vector<std::string>& argv) {
      argvs.push_back(argv);
      return succeed;
    };
  }
};

TEST(DesktopDevice, WebLinksGoToTheOpenerAsOneArgument) {
  Spawns spawns;
  DesktopDevice device(spawns.Recorder());
  // A shell would split or expand this at the space, quote, semicolon and substitutions; it must
  // arrive as one unchanged element.
  const std::string odd = "https://example.com/a b\";rm -rf ~;'$(reboot)`x`";
  EXPECT_TRUE(device.OpenURL("http://example.com/"));
  EXPECT_TRUE(device.OpenURL(odd));
  ASSERT_EQ(spawns.argvs.size(), 2u);
  EXPECT_EQ(spawns.argvs[0], (std::vector<std::string>{"xdg-open", "http://example.com/"}));
  EXPECT_EQ(spawns.argvs[1], (std::vector<std::string>{"xdg-open", odd}));

  spawns.succeed = false;  // no opener installed
  EXPECT_FALSE(device.OpenURL("https://example.com/"));
}

TEST(DesktopDevice, MarketLinksFailSoCallersFallBackAndOtherSchemesNeverSpawn) {
  Spawns spawns;
  Device::Use(std::make_unique<DesktopDevice>(spawns.Recorder()));
  LogCapture log;
  EXPECT_FALSE(Device::OpenURL("market://details?id=org.example.game"));
  EXPECT_TRUE(log.Contains("no store application")) << log.text();
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", ""}) {
    EXPECT_FALSE(Device::OpenURL(url)) << url;
  }
  DesktopDevice direct(spawns.Recorder());
  EXPECT_FALSE(direct.OpenURL("file:///etc/passwd"));
  // Both devices write to the same recorder, so this covers the static calls and the direct one.
  EXPECT_TRUE(spawns.argvs.empty());
  Device::Reset();
}

TEST(DesktopDevice, SpawnPassesEachArgumentUnchangedWithoutAShell) {
  const auto dir = std::filesystem::temp_directory_path() / ("spawn_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto target = dir / "a b;rm -rf x $(id)";
  ASSERT_TRUE(DesktopDevice::SpawnDetached({"touch", target.string()}));
  // The program runs on its own after a successful start, so poll for its file: at most 200 waits
  // of 10 ms, about 2 s.
  for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  // Exactly one entry: a name split at its space would have left a file called "a" here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);

  LogCapture log;
  EXPECT_FALSE(DesktopDevice::SpawnDetached({"no-such-opener-here"}));
  EXPECT_FALSE(DesktopDevice::SpawnDetached({}));
  EXPECT_TRUE(log.Contains("cannot start no-such-opener-here")) << log.text();
}

// One entry of a getifaddrs list, linked in order.
struct Interface {
  std::string name;
  unsigned flags;
  int family;  // AF_INET, AF_INET6, AF_PACKET, or 0 for no address
};

// Both vectors get their full size first, because the entries point into them and a reallocation
// would leave those pointers dangling. The names are borrowed from the argument, so the list is
// good only during this call.
NetworkReachability Judge(const std::vector<Interface>& interfaces) {
  std::vector<ifaddrs> list(interfaces.size());
  std::vector<sockaddr_storage> addresses(interfaces.size());
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    list[i] = {};
    list[i].ifa_name = const_cast<char*>(interfaces[i].name.c_str());
    list[i].ifa_flags = interfaces[i].flags;
    addresses[i] = {};
    addresses[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
    list[i].ifa_addr = interfaces[i].family ? reinterpret_cast<sockaddr*>(&addresses[i]) : nullptr;
    list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
  }
  return DesktopDevice::ReachabilityOf(list.empty() ? nullptr : list.data());
}

TEST(DesktopDevice, ReachableWhenAnInterfaceOtherThanLoopbackIsUpWithAnAddress) {
  using R = NetworkReachability;
  const unsigned up = IFF_UP | IFF_RUNNING;
  EXPECT_EQ(Judge({}), R::NotReachable);
  EXPECT_EQ(Judge({{"lo", up | IFF_LOOPBACK, AF_INET}, {"lo", up | IFF_LOOPBACK, AF_INET6}}), R::NotReachable);
  EXPECT_EQ(Judge({{"lo", up | IFF_LOOPBACK, AF_INET}, {"eth0", 0, AF_INET}}), R::NotReachable);
  // A link-level packet address is not an IP address, so an interface that is up still doesn't
  // count with only that, or with none.
  EXPECT_EQ(Judge({{"eth0", up, AF_PACKET}, {"eth0", up, 0}}), R::NotReachable);
  EXPECT_EQ(Judge({{"lo", up | IFF_LOOPBACK, AF_INET}, {"wlan0", up, AF_INET}}), R::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Judge({{"eth0", up, AF_INET6}}), R::ReachableViaLocalAreaNetwork);

  const R here = DesktopDevice().Reachability();  // whatever this machine has, without failing
  EXPECT_TRUE(here == R::NotReachable || here == R::ReachableViaLocalAreaNetwork);
}

// A headless run vibrates too: finding no controller must not load SDL and all it pulls in.
TEST(DesktopDevice, VibrateWithoutAControllerLogsOneLineAndLoadsNoSdl) {
  LogCapture log;
  DesktopDevice().Vibrate();
  EXPECT_EQ(log.Count("vibrate: no game controller"), 1) << log.text();
  // Asked after the call, so it notices a load made while looking for a controller.
  EXPECT_FALSE(SharedLibrary::Loaded("libSDL2-2.0.so.0"));
}

}  // namespace
}  // namespace engine
