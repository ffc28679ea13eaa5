// The pop-ups and labels that scale in: ShowCongrats, ScaleIt, UIText, UnlockText.
#include <functional>

#include "effects/scale_it.h"
#include "effects/show_congrats.h"
#include "effects/ui_text.h"
#include "effects/unlock_text.h"
#include "effects_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds pop-ups one at a time on the fixture's single engine and checks their scale and
// visibility at set moments. That clock runs on from case to case, so the looped tests measure
// from a saved start time instead of from zero. Popup is public because the lambdas in the case
// table, which sit outside the class, call it.
class PopupEffectsTest : public EffectsTest {
 public:
  // A pop-up object as the scene leaves it: shown at once, from nothing.
  template <class T>
  GameObject& Popup() {
    // Filled in by the callback, so Build has to run it before returning. The zero scale is set
    // before the component is added, so the component never sees the object at full size.
    GameObject* made = nullptr;
    engine.Build([&] {
      made = &GameObject::Create("popup");
      made->transform().SetLocalScale(Vector3::zero());
      made->AddComponent<T>();
    });
    return *made;
  }
};

struct PopupCase {
  const char* name;
  std::function<GameObject&(PopupEffectsTest&)> make;
  // Seconds from being shown to hiding itself, scale-in included.
  double showSeconds;
};

const PopupCase kPopups[] = {
    {"ShowCongrats", [](PopupEffectsTest& t) -> GameObject& { return t.Popup<ShowCongrats>(); }, 1.5},
    {"ScaleIt", [](PopupEffectsTest& t) -> GameObject& { return t.Popup<ScaleIt>(); }, 3.0},
};

TEST_F(PopupEffectsTest, ScalesInFromNothingAndHidesItselfEachTimeItIsShown) {
  for (const PopupCase& c : kPopups) {
    SCOPED_TRACE(c.name);
    GameObject& popup = c.make(*this);
    // Shown twice: the second showing must look exactly like the first.
    for (int showing = 0; showing < 2; ++showing) {
      SCOPED_TRACE(testing::Message() << "showing " << showing);
      const double shown = now();
      RunTo(shown + 0.15);
      EXPECT_TRUE(Near(popup.transform().localScale(), Vector3::one() * 0.5f));  // linear over 0.3 s
      RunTo(shown + 0.3);
      EXPECT_TRUE(Near(popup.transform().localScale(), Vector3::one()));
      // 0.02 s is a little over one frame (1/60 s), so this stops on the last frame before the
      // hide: for 1.5 s, 1.48 s rounds up to frame 89 of 90.
      RunTo(shown + c.showSeconds - 0.02);
      EXPECT_TRUE(popup.activeSelf());
      RunTo(shown + c.showSeconds);
      EXPECT_FALSE(popup.activeSelf());
      EXPECT_EQ(popup.transform().localScale(), Vector3::zero());
      RunTo(now() + 0.2);
      // No frame runs between this and the next pass reading now(), so that pass times from the
      // moment of showing.
      popup.SetActive(true);
    }
    // The last pass left it shown again; hide it before the next case runs on the same engine.
    popup.SetActive(false);
  }
}

TEST_F(PopupEffectsTest, APopupHiddenEarlyAndShownAgainGetsItsFullTime) {
  for (const PopupCase& c : kPopups) {
    SCOPED_TRACE(c.name);
    GameObject& popup = c.make(*this);
    RunTo(now() + 0.5);
    popup.SetActive(false);
    EXPECT_EQ(popup.transform().localScale(), Vector3::zero());
    RunTo(now() + 0.5);
    popup.SetActive(true);
    const double shown = now();
    RunTo(shown + 0.15);
    EXPECT_TRUE(Near(popup.transform().localScale(), Vector3::one() * 0.5f));
    // The first showing began 1 s before this one, so its timer would have fired at 0.5 s here for
    // ShowCongrats and 2 s for ScaleIt.
    RunTo(shown + c.showSeconds - 0.02);  // the first showing's timer would have hidden it by now
    EXPECT_TRUE(popup.activeSelf());
    RunTo(shown + c.showSeconds);
    EXPECT_FALSE(popup.activeSelf());
  }
}

TEST_F(PopupEffectsTest, UITextScalesInAfterADelayAndStartsFromNothingWhenShownAgain) {
  GameObject& label = Popup<UIText>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(testing::Message() << "showing " << showing);
    const double shown = now();
    RunTo(shown + 0.28);
    EXPECT_EQ(label.transform().localScale(), Vector3::zero());
    RunTo(shown + 0.5);
    EXPECT_TRUE(Near(label.transform().localScale(), Vector3::one() * 0.7f));
    label.SetActive(false);
    EXPECT_EQ(label.transform().localScale(), Vector3::zero());
    label.SetActive(true);
  }
}

TEST_F(PopupEffectsTest, UnlockTextScalesInFlatAndHidesWhenAskedByName) {
  GameObject& label = Popup<UnlockText>();
  // Replaces the zero scale from Popup: with z at 1, the checks can tell that only x and y grow.
  label.transform().SetLocalScale({0, 0, 1});
  RunTo(0.28);
  EXPECT_TRUE(Near(label.transform().localScale(), {0, 0, 1}));
  RunTo(0.6);
  EXPECT_TRUE(Near(label.transform().localScale(), {0.7f, 0.7f, 1}));
  RunTo(5.0);
  EXPECT_TRUE(label.activeSelf());  // nothing hides it by itself
  EXPECT_EQ(label.SendMessage("FalseThis"), 1);
  EXPECT_FALSE(label.activeSelf());
}

}  // namespace
