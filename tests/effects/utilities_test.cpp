// The components without tweens: BlinkIt, FalseThis, SelectedButtonAction, Sliders, PlayNos.
#include "effects/blink_it.h"
#include "effects/false_this.h"
#include "effects/play_nos.h"
#include "effects/selected_button_action.h"
#include "effects/sliders.h"
#include "effects_fixture.h"
#include "platform/bikekit/depth_of_field.h"
#include "platform/engine/log.h"
#include "platform/render/scene/particle_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;

// Checks small components by running the engine to chosen times, or by calling them as a button or
// slider would. Timed effects are sampled a frame or so before they are due and again when they
// are due, so both an early and a late change fail. Components that start on the first frame count
// from 1/60 s rather than from 0, which the expected times allow for. Those that rely on another
// object are also tried without it and must then do nothing.
class UtilityEffectsTest : public EffectsTest {};

TEST_F(UtilityEffectsTest, BlinkItAlternatesRedAndWhiteEverySecondAndStartsAfreshWhenEnabledAgain) {
  engine::TextLabel* label = nullptr;
  BlinkIt* blink = nullptr;
  engine.Build([&] {
    GameObject& text = GameObject::Create("TapToContinue");
    label = &text.AddComponent<engine::TextLabel>();
    blink = &text.AddComponent<BlinkIt>();
  });
  struct Moment {
    double at;
    Color colour;
  };
  for (const Moment& m : {Moment{0.98, Color::red()}, Moment{1.0, Color::white()}, Moment{1.98, Color::white()},
                          Moment{2.0, Color::red()}}) {
    RunTo(m.at);
    EXPECT_EQ(label->color, m.colour) << "at " << m.at << " s";
  }
  // Half-way through a red second, so the old count (3, 4, 5 s) and the new one (3.5, 4.5 s) fall
  // apart. The sample at 3.2 s would catch the old chain's white, and so would the one at 5.0 s.
  RunTo(2.5);
  blink->SetEnabled(false);
  blink->SetEnabled(true);
  // One chain only, counted from the new enabling: the old one would turn it white at 3 s.
  for (const Moment& m : {Moment{2.5, Color::red()}, Moment{3.2, Color::red()}, Moment{3.5, Color::white()},
                          Moment{4.5, Color::red()}, Moment{5.0, Color::red()}}) {
    RunTo(m.at);
    EXPECT_EQ(label->color, m.colour) << "at " << m.at << " s";
  }
}

TEST_F(UtilityEffectsTest, FalseThisHidesItsObjectEightSecondsAfterItStarts) {
  GameObject& hint = GameObject::Create("hint");
  hint.AddComponent<FalseThis>();  // starts on the first frame, at 1/60 s
  RunTo(8.0);
  EXPECT_TRUE(hint.activeSelf());
  // Eight seconds counted from the start at 1/60 s; the check at 8.0 s is therefore still one
  // frame early.
  RunTo(8.0 + 1.0 / 60.0);
  EXPECT_FALSE(hint.activeSelf());
}

TEST_F(UtilityEffectsTest, SelectedButtonActionShowsTheOutline) {
  GameObject& button = GameObject::Create("bike_button");
  GameObject& outline = GameObject::Create("outline", &button.transform());
  outline.SetActive(false);
  SelectedButtonAction& action = button.AddComponent<SelectedButtonAction>();
  // The result counts the receivers, not the effect: the method is found and called even though it
  // has no outline to show.
  EXPECT_EQ(button.SendMessage("ShowSelectedOutline"), 1);  // nothing set yet: nothing happens
  action.outlineObject = outline;
  EXPECT_EQ(button.SendMessage("ShowSelectedOutline"), 1);
  EXPECT_TRUE(outline.activeSelf());
}

TEST_F(UtilityEffectsTest, SlidersCopiesTheSliderValueIntoTheMainCameraFocus) {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  engine::DepthOfField& dof = camera.AddComponent<engine::DepthOfField>();
  GameObject& menu = GameObject::Create("settings");
  Sliders& sliders = menu.AddComponent<Sliders>();
  GameObject& sliderObject = GameObject::Create("focus_slider", &menu.transform());
  engine::Slider& slider = sliderObject.AddComponent<engine::Slider>();
  // The binding passes the slider's object, not its value, so Focus has to read the value from the
  // slider on that object.
  slider.onValueChanged.AddBinding(menu, "Focus", Ref<GameObject>(sliderObject));

  const float sceneFocus = dof.focus;
  slider.SetValue(0.2f);  // before Sliders starts there is no effect to set
  EXPECT_EQ(dof.focus, sceneFocus);
  engine.RunFrame();
  EXPECT_EQ(sliders.fmDof.get(), &dof);
  slider.SetValue(0.7f);
  EXPECT_FLOAT_EQ(dof.focus, 0.7f);
}

TEST_F(UtilityEffectsTest, SlidersWithoutAMainCameraDoesNothing) {
  GameObject& menu = GameObject::Create("settings");
  Sliders& sliders = menu.AddComponent<Sliders>();
  GameObject& sliderObject = GameObject::Create("focus_slider");
  sliderObject.AddComponent<engine::Slider>();
  engine::LogCapture log;
  engine.RunFrame();
  EXPECT_FALSE(sliders.fmDof);
  // No binding was made here, so Focus is called directly, once with a real slider and once with
  // no object at all.
  sliders.Focus(&sliderObject);
  sliders.Focus(nullptr);
  EXPECT_EQ(log.text(), "");
}

TEST_F(UtilityEffectsTest, PlayNosPlaysTheParticlesTwoSecondsAfterStartThenEveryFourSeconds) {
  engine::ParticleSystem* particles = nullptr;
  engine.Build([&] {
    GameObject& smoke = GameObject::Create("smoke");
    particles = &smoke.AddComponent<engine::ParticleSystem>();
    // With automatic play off, only PlayNos can start the particles.
    particles->playOnAwake = false;
    smoke.AddComponent<PlayNos>();
  });
  const double start = 1.0 / 60.0;  // the first frame
  struct Moment {
    double at;
    bool playing;
  };
  for (const Moment& m : {Moment{start + 1.98, false}, Moment{start + 2.0, true}}) {
    RunTo(m.at);
    EXPECT_EQ(particles->isPlaying(), m.playing) << "at " << m.at << " s";
  }
  // The first play is at 2 s, so the next are due at 2 + 4 = 6 s and 6 + 4 = 10 s.
  for (double again : {6.0, 10.0}) {
    RunTo(start + again - 1.0);
    // Stopped by hand a second ahead, because particles still playing from the time before would
    // hide whether they were started again.
    particles->Stop();
    RunTo(start + again - 0.02);
    EXPECT_FALSE(particles->isPlaying()) << "before " << again << " s";
    RunTo(start + again);
    EXPECT_TRUE(particles->isPlaying()) << "at " << again << " s";
  }
}

}  // namespace
