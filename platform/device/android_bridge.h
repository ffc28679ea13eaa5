#pragma once
// The bridge to Android classes: proxies of a class by name or of a constructed object, static
// fields and method calls. Off Android every use throws std::runtime_error ("Android bridge
// unavailable on this platform: …"), which callers catch, as they would a failure on a phone.
//
//   AndroidJavaClass player("org.example.Player");
//   AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
//   activity.Call("startActivity", intent);
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// An object on the other side; 0 is null.
struct JavaObjectId {
  std::uint64_t id = 0;
  bool operator==(const JavaObjectId&) const = default;
};

// A value crossing the bridge.
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaObjectId>;

class AndroidBridgeBackend {
 public:
  virtual ~AndroidBridgeBackend() = default;
  // Each may throw std::runtime_error. Objects returned belong to the caller until Release.
  virtual JavaObjectId FindClass(const std::string& className) = 0;
  virtual JavaObjectId NewObject(const std::string& className, const std::vector<JavaValue>& args) = 0;
  // Reads a static field of the class (or of the object's class).
  virtual JavaValue GetStatic(JavaObjectId target, const std::string& field) = 0;
  virtual JavaValue Call(JavaObjectId target, const std::string& method, const std::vector<JavaValue>& args) = 0;
  // Never throws.
  virtual void Release(JavaObjectId object) noexcept = 0;
};

class AndroidBridge {
 public:
  // Replaces the backend (null: the one of this platform, which throws on every use). Proxies
  // made through the old backend no longer reach any backend and release nothing.
  static void Use(std::unique_ptr<AndroidBridgeBackend> backend);
  // The current backend; the reference lives until the next Use.
  static AndroidBridgeBackend& Backend();
  // Grows at every Use.
  static std::uint64_t generation();
};

// A proxy of an object on the other side; it releases the object when disposed or destroyed.
class AndroidJavaObject {
 public:
  // Constructs className with args (bool, int, long long, float, double, strings, proxies).
  template <class... Args>
  explicit AndroidJavaObject(const std::string& className, const Args&... args)
      : AndroidJavaObject(Adopt{}, className, AndroidBridge::Backend().NewObject(className, {ToJava(args)...})) {}
  ~AndroidJavaObject() { Dispose(); }
  AndroidJavaObject(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject(const AndroidJavaObject&) = delete;
  AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

  // Calls method; R is void, bool, int, long long, float, double, std::string or
  // AndroidJavaObject. Throws std::runtime_error when the result is not an R.
  template <class R = void, class... Args>
  R Call(const std::string& method, const Args&... args) {
    return FromJava<R>(AndroidBridge::Backend().Call(Live("Call " + method), method, {ToJava(args)...}), method);
  }
  // Reads a static field, with the types of Call.
  template <class T>
  T GetStatic(const std::string& field) {
    return FromJava<T>(AndroidBridge::Backend().GetStatic(Live("GetStatic " + field), field), field);
  }
  // Releases the object now; later calls throw.
  void Dispose() noexcept;

  // The class name; for an object read from a field or returned by a call, that field's or
  // method's name.
  const std::string& className() const { return className_; }
  JavaObjectId id() const { return id_; }

 protected:
  struct Adopt {};
  AndroidJavaObject(Adopt, std::string className, JavaObjectId id);

 private:
  static JavaValue ToJava(bool v) { return v; }
  static JavaValue ToJava(int v) { return v; }
  static JavaValue ToJava(long long v) { return v; }
  static JavaValue ToJava(float v) { return v; }
  static JavaValue ToJava(double v) { return v; }
  static JavaValue ToJava(const char* v) { return std::string(v ? v : ""); }
  static JavaValue ToJava(const std::string& v) { return v; }
  static JavaValue ToJava(const AndroidJavaObject& v) { return v.id_; }

  template <class R>
  static R FromJava(JavaValue value, const std::string& what);
  template <class R>
  static constexpr const char* TypeName() {
    if constexpr (std::is_same_v<R, bool>) return "bool";
    if constexpr (std::is_same_v<R, int>) return "int";
    if constexpr (std::is_same_v<R, long long>) return "long";
    if constexpr (std::is_same_v<R, float>) return "float";
    if constexpr (std::is_same_v<R, double>) return "double";
    if constexpr (std::is_same_v<R, std::string>) return "string";
    return "object";
  }
  [[noreturn]] static void WrongType(const std::string& what, const char* wanted);
  JavaObjectId Live(const std::string& use) const;

  std::string className_;
  JavaObjectId id_;
  std::uint64_t generation_;
};

// A proxy of a class by name, for its static fields and methods.
class AndroidJavaClass final : public AndroidJavaObject {
 public:
  explicit AndroidJavaClass(const std::string& className)
      : AndroidJavaObject(Adopt{}, className, AndroidBridge::Backend().FindClass(className)) {}
};

template <class R>
R AndroidJavaObject::FromJava(JavaValue value, const std::string& what) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
    auto* id = std::get_if<JavaObjectId>(&value);
    if (!id) WrongType(what, "object");
    return AndroidJavaObject(Adopt{}, what, *id);
  } else {
    auto* v = std::get_if<R>(&value);
    if (!v) WrongType(what, TypeName<R>());
    return std::move(*v);
  }
}

}  // namespace engine
