/*
 * Starts a link opener as a child process, shakes a game controller through SDL, and answers
 * reachability from a cached scan of the network interfaces. The constructor subscribes a netlink
 * socket to the kernel's change notices. Each reachability query first empties that socket, then
 * rescans if anything was heard or no good scan is held. If the socket could not be set up, a
 * one-second timer takes its place.
 */
#include "platform/device/desktop_device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/device/device.h"
#include "platform/engine/log.h"

extern char** environ;

namespace engine {

bool DesktopDevice::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer. The other entries borrow the strings in argv,
  // which outlive the spawn call.
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Log("cannot start " + argv[0] + ": " + std::strerror(error));
    return false;
  }
  // Reaped on the side, so that a slow opener never holds up the frame nor stays a zombie.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

DesktopDevice::DesktopDevice(Spawner spawner) : spawner_(std::move(spawner)) {
  changes_ = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (changes_ < 0) return;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (bind(changes_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(changes_);
    changes_ = -1;
  }
}

DesktopDevice::~DesktopDevice() {
  if (changes_ >= 0) close(changes_);
}

bool DesktopDevice::OpenURL(const std::string& url) {
  const std::string_view scheme = OpenableScheme(url);
  if (scheme == "market") {
    Log("no store application on this system for " + url);
    return false;
  }
  if (scheme.empty()) {
    Log("not opening a link that is not http, https or market");
    return false;
  }
  // An empty spawner counts as failure instead of throwing.
  return spawner_ && spawner_({"xdg-open", url});
}

void DesktopDevice::Vibrate() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      // Null for a controller that nobody has opened. One that cannot rumble returns nonzero, so
      // the search goes on to the next.
      SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      if (controller && SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, 400) == 0) return;
    }
  }
  Log("vibrate: no game controller to rumble");
}

NetworkReachability DesktopDevice::ReachabilityOf(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // An interface with only a link-layer entry, such as a cable without an IP address, does not
    // count.
    const bool addressed = i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    if (addressed && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK)) {
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return NetworkReachability::NotReachable;
}

bool DesktopDevice::InterfacesMayHaveChanged() {
  if (changes_ < 0) {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // After a scan at 10.0 s, queries before 11.0 s reuse its answer; a failed scan clears known_,
    // so the next query looks at once.
    if (known_ && now - lastLook_ < 1.0) return false;
    lastLook_ = now;
    return true;
  }
  bool heard = false;
  char buffer[4096];
  // Message contents don't matter: draining the whole queue turns a burst of notices into one
  // rescan.
  for (;;) {
    const ssize_t n = recv(changes_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0 || (n < 0 && errno == ENOBUFS)) {  // ENOBUFS: so many that some were lost
      heard = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return heard || !known_;
}

NetworkReachability DesktopDevice::Reachability() {
  // Draining comes before the scan, so a change arriving during getifaddrs stays queued and
  // triggers another look next time.
  if (!InterfacesMayHaveChanged()) return reachability_;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    known_ = false;  // look again next time
    return reachability_ = NetworkReachability::NotReachable;
  }
  reachability_ = ReachabilityOf(list);
  known_ = true;
  freeifaddrs(list);
  return reachability_;
}

}  // namespace engine
