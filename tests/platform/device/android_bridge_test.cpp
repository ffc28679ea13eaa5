/*
 * Checks that the Java proxies turn their use into requests to the installed backend and give back
 * the objects they hold. AndroidBridge::Use sets one backend shared by all proxies, so each test
 * installs or removes its own first. A fake backend numbers the objects it hands out and writes
 * each request to a list owned by the test. Comparing that list as a whole fixes the order of the
 * requests as well as their content.
 */
#include "platform/device/android_bridge.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AndroidBridge, EveryUseThrowsAClearErrorOffAndroid) {
  AndroidBridge::Use(nullptr);
  // A try block and not EXPECT_THROW, because the message itself is checked: it has to name the
  // class that was asked for.
  try {
    AndroidJavaClass settings("android.provider.Settings");
    FAIL() << "made a proxy off Android";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Android bridge unavailable on this platform: class android.provider.Settings");
  }
  EXPECT_THROW(AndroidJavaObject("android.content.Intent", std::string("action")), std::runtime_error);
}

// A phone's side of the bridge, in miniature: it writes down every request.
class FakeAndroid final : public AndroidBridgeBackend {
 public:
  // A reference, since the bridge owns the backend once it is installed and the test still has to
  // read the list. The list must outlive the backend.
  std::vector<std::string>& log;
  explicit FakeAndroid(std::vector<std::string>& into) : log(into) {}

  JavaObjectId FindClass(const std::string& name) override { return Made("class " + name); }
  JavaObjectId NewObject(const std::string& name, const std::vector<JavaValue>& args) override {
    return Made("new " + name + "(" + Text(args) + ")");
  }
  JavaValue GetStatic(JavaObjectId target, const std::string& field) override {
    log.push_back("get " + std::to_string(target.id) + "." + field);
    if (field == "ACTION_WIFI_SETTINGS") return std::string("android.settings.WIFI_SETTINGS");
    if (field == "SDK_INT") return 33;
    // Any other field yields a new object, so one read leaves two lines: the get, then the object
    // with its id.
    return Made("activity");
  }
  JavaValue Call(JavaObjectId target, const std::string& method, const std::vector<JavaValue>& args) override {
    log.push_back("call " + std::to_string(target.id) + "." + method + "(" + Text(args) + ")");
    return {};
  }
  void Release(JavaObjectId object) noexcept override { log.push_back("release " + std::to_string(object.id)); }

 private:
  // Ids count up from 1, and the line is written before the increment, so the logged number is the
  // id returned.
  JavaObjectId Made(const std::string& what) {
    log.push_back(what + " -> " + std::to_string(next));
    return {next++};
  }
  // Strings are quoted, objects get a # and ints stand bare: "a", object 4 and 7 become "a", #4,
  // 7. Other kinds of value add no text of their own.
  static std::string Text(const std::vector<JavaValue>& args) {
    std::string out;
    for (const JavaValue& a : args) {
      if (!out.empty()) out += ", ";
      if (auto* s = std::get_if<std::string>(&a)) out += '"' + *s + '"';
      if (auto* o = std::get_if<JavaObjectId>(&a)) out += "#" + std::to_string(o->id);
      if (auto* i = std::get_if<int>(&a)) out += std::to_string(*i);
    }
    return out;
  }
  std::uint64_t next = 1;
};

TEST(AndroidBridge, ProxiesPassValuesAndReleaseWhatTheyHold) {
  std::vector<std::string> log;
  AndroidBridge::Use(std::make_unique<FakeAndroid>(log));
  {
    AndroidJavaClass player("org.example.Player");
    AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    AndroidJavaClass settings("android.provider.Settings");
    const std::string action = settings.GetStatic<std::string>("ACTION_WIFI_SETTINGS");
    AndroidJavaObject intent("android.content.Intent", action);
    activity.Call("startActivity", intent);
    EXPECT_EQ(settings.GetStatic<int>("SDK_INT"), 33);
    // The request still reaches the backend and only the conversion of its int to bool throws,
    // which is why SDK_INT is read twice in the expected list.
    EXPECT_THROW(settings.GetStatic<bool>("SDK_INT"), std::runtime_error);
    // Dispose releases object 3 early. The read after it throws before reaching the backend, and
    // the destructor does not release 3 again.
    settings.Dispose();
    EXPECT_THROW(settings.GetStatic<int>("SDK_INT"), std::runtime_error);
  }
  // The last three releases come from the end of the scope, in reverse order of construction:
  // intent 4, activity 2, player 1.
  const std::vector<std::string> expected = {
      "class org.example.Player -> 1",
      "get 1.currentActivity",
      "activity -> 2",
      "class android.provider.Settings -> 3",
      "get 3.ACTION_WIFI_SETTINGS",
      "new android.content.Intent(\"android.settings.WIFI_SETTINGS\") -> 4",
      "call 2.startActivity(#4)",
      "get 3.SDK_INT",
      "get 3.SDK_INT",
      "release 3",
      "release 4",
      "release 2",
      "release 1",
  };
  EXPECT_EQ(log, expected);

  // A proxy outliving its backend reaches nothing.
  auto survivor = std::make_unique<AndroidJavaClass>("org.example.Player");
  AndroidBridge::Use(nullptr);
  EXPECT_THROW(survivor->Call("finish"), std::runtime_error);
  // The destructor runs with no backend installed and must get through without one.
  survivor.reset();
}

}  // namespace
}  // namespace engine
