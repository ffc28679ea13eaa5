/*
 * Keeps one process-wide backend for the Java bridge, and the move-only proxies that hold objects
 * living behind it. A proxy stores an id together with the generation current when it was adopted.
 * Use raises the generation; from then on Live refuses older proxies, and Dispose drops their ids
 * without a release. The default backend throws from every lookup and call.
 */
#include "platform/device/android_bridge.h"

#include <utility>

namespace engine {
namespace {

// Off Android there is nothing to reach: every use says so.
class NoAndroid final : public AndroidBridgeBackend {
 public:
  JavaObjectId FindClass(const std::string& className) override { Fail("class " + className); }
  JavaObjectId NewObject(const std::string& className, const std::vector<JavaValue>&) override {
    Fail("new " + className);
  }
  JavaValue GetStatic(JavaObjectId, const std::string& field) override { Fail("field " + field); }
  JavaValue Call(JavaObjectId, const std::string& method, const std::vector<JavaValue>&) override {
    Fail("method " + method);
  }
  // Nothing to give back: no other method here ever returns an id.
  void Release(JavaObjectId) noexcept override {}

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw std::runtime_error("Android bridge unavailable on this platform: " + what);
  }
};

struct BridgeState {
  std::unique_ptr<AndroidBridgeBackend> backend = std::make_unique<NoAndroid>();
  std::uint64_t generation = 1;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

}  // namespace

void AndroidBridge::Use(std::unique_ptr<AndroidBridgeBackend> backend) {
  BridgeState& state = State();
  state.backend = backend ? std::move(backend) : std::make_unique<NoAndroid>();
  // Ids mean something only to the backend that issued them, so proxies of the replaced one must
  // stop matching.
  ++state.generation;
}

AndroidBridgeBackend& AndroidBridge::Backend() { return *State().backend; }

std::uint64_t AndroidBridge::generation() { return State().generation; }

AndroidJavaObject::AndroidJavaObject(Adopt, std::string className, JavaObjectId id)
    : className_(std::move(className)), id_(id), generation_(AndroidBridge::generation()) {}

// The id moves with the generation it was issued under, and other is left with id 0 so its
// destructor releases nothing.
AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept
    : className_(std::move(other.className_)), id_(std::exchange(other.id_, {})), generation_(other.generation_) {}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
  if (this != &other) {
    Dispose();
    className_ = std::move(other.className_);
    id_ = std::exchange(other.id_, {});
    generation_ = other.generation_;
  }
  return *this;
}

void AndroidJavaObject::Dispose() noexcept {
  if (id_.id != 0 && generation_ == AndroidBridge::generation()) AndroidBridge::Backend().Release(id_);
  id_ = {};
}

JavaObjectId AndroidJavaObject::Live(const std::string& use) const {
  if (id_.id == 0) throw std::runtime_error("Android bridge: " + use + " on a null or disposed " + className_);
  if (generation_ != AndroidBridge::generation()) {
    throw std::runtime_error("Android bridge: " + use + " on " + className_ + " from a replaced bridge");
  }
  return id_;
}

// FromJava asks for the exact variant alternative: an int result read as long long ends here
// instead of being widened.
void AndroidJavaObject::WrongType(const std::string& what, const char* wanted) {
  throw std::runtime_error("Android bridge: " + what + " is not a " + wanted);
}

}  // namespace engine
