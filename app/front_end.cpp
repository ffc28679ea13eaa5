/*
 * Builds the outer side of a run in a fixed order and drives it frame by frame. The constructor
 * reads the script, opens the recording and then tries for a surface; a failure sets the exit
 * code, which the caller has to check before going on. Install joins these parts to an engine,
 * with one shared PlayerInput as the meeting point: the script and the window feed it, the engine
 * polls it and the recorder hears from it. After that come Started, RunFrame for each frame, and
 * Finish while the engine still runs.
 */
#include "app/front_end.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_profile.h"
#include "app/input_hookup.h"
#include "app/input_recorder.h"
#include "app/input_script.h"
#include "app/player_input.h"
#include "app/qa_scene.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/png_codec.h"
#include "platform/render/scene/null_renderer.h"
#include "platform/render/screen.h"

namespace app {

// Destroyed bottom up: the renderer goes before the input it hands the window's events to.
struct FrontEnd::Parts {
  // The input's record callback keeps a bare pointer to it, so it has to be alive whenever a step
  // is recorded.
  std::unique_ptr<InputRecorder> recorder;
  std::optional<InputScript> script;
  // Shared because the engine's poll function and the window's callbacks each hold a copy.
  std::shared_ptr<PlayerInput> input = std::make_shared<PlayerInput>();
  std::unique_ptr<engine::GlRenderer> gl;
  engine::NullRenderer null;
  FrameProfile profile;
};

namespace {

constexpr double kProgressEvery = 5;  // seconds of the engine's clock

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL_VIDEODRIVER is the user's own choice of driver: let SDL try it.
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

}  // namespace

FrontEnd::FrontEnd(const Options& options) : options_(options), parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  // The script is loaded before the recording is opened, which empties its file, so a bad script
  // leaves an earlier recording as it was.
  if (!options.inputPath.empty()) {
    std::string text, why;
    if (!ReadInputScriptFile(options.inputPath, text, why)) {
      std::cerr << "ninerider: " << why << "\n";
      exitCode_ = 2;
      return;
    }
    ParsedScript parsed = ParseInputScript(text);
    if (!parsed.error.empty()) {
      std::cerr << "ninerider: input script " << options.inputPath << ", " << parsed.error << "\n";
      exitCode_ = 2;
      return;
    }
    p.script.emplace(std::move(parsed.steps));
  }
  if (!options.recordPath.empty()) {
    p.recorder = InputRecorder::Open(options.recordPath);
    if (!p.recorder) {
      std::cerr << "ninerider: cannot write the recording " << options.recordPath << "\n";
      exitCode_ = 1;
      return;
    }
  }

  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  // Waiting for the display would count as frame time in the profile.
  settings.vsync = !options.profile;
  std::string error;
  if (!options.headless && HasDisplay()) {
    p.gl = engine::GlRenderer::Create(settings, error);
    if (!p.gl) engine::Log("no window (" + error + "): running headless");
  } else if (!options.headless) {
    engine::Log("no display: running headless");
  }
  // Set before the offscreen attempt below, so a run with only an offscreen surface still counts
  // as headless.
  windowed_ = p.gl != nullptr;
  if (!p.gl && !options.screenshotPath.empty()) {
    settings.videoDriver = "offscreen";
    settings.resizable = false;
    settings.vsync = false;
    p.gl = engine::GlRenderer::Create(settings, error);
    if (!p.gl) {
      std::cerr << "ninerider: --screenshot needs OpenGL to draw the frame, and this run has none (" << error
                << ")\n";
      exitCode_ = 2;
    }
  }
}

// Defined here, where Parts is complete, as unique_ptr needs to delete it.
FrontEnd::~FrontEnd() = default;

Options FrontEnd::backendOptions() const {
  Options backends = options_;
  backends.headless = !windowed_;
  return backends;
}

void FrontEnd::Install(engine::Engine& engine) {
  Parts& p = *parts_;
  if (options_.qaScenes) RegisterQaScenes(engine);
  // Before either renderer is installed, so that the marker opening the draw phase stands ahead of
  // the renderer.
  if (options_.profile) p.profile.Attach(engine);
  UsePolledInput(engine, [input = p.input](std::vector<engine::InputEvent>& out) { input->Poll(out); });
  if (InputRecorder* recorder = p.recorder.get()) {
    p.input->recorder = [recorder, &engine](const ScriptStep& step) { recorder->Write(engine.realtime(), step); };
  }
  if (!p.gl) {
    p.null.Install(engine);
    // With no surface at all, the size comes from the command line.
    engine::Screen::SetSize(options_.width, options_.height);
    return;
  }
  p.gl->Install(engine);
  if (!windowed_) return;  // an offscreen surface has no user
  p.gl->SetInput(p.input.get());
  p.gl->onPauseChanged = [input = p.input](bool paused) {
    if (paused) input->PauseRace();
    engine::Device::NotifyPause(paused);
    ScriptStep step;
    step.action = paused ? ScriptStep::Action::Pause : ScriptStep::Action::Resume;
    input->Record(step);
  };
  p.gl->onFocusChanged = [input = p.input](bool focused) {
    if (!focused) input->ReleaseKeys();  // their key-ups go to the window in front
    engine::Device::NotifyFocus(focused);
  };
}

void FrontEnd::Started(std::uint32_t seed) {
  if (!parts_->recorder) return;
  // Prefers the size the game really has: pointer steps are in pixels, so a replay needs the same
  // one.
  const int width = engine::Screen::width() > 0 ? engine::Screen::width() : options_.width;
  const int height = engine::Screen::height() > 0 ? engine::Screen::height() : options_.height;
  parts_->recorder->WriteHeader(ReplayArguments(options_, seed, width, height));
}

engine::ScriptedInput& FrontEnd::input() { return parts_->input->queue(); }

void FrontEnd::RunFrame(engine::Engine& engine) {
  Parts& p = *parts_;
  // Before the frame, so that what the script queues is there when the engine polls its input.
  if (p.script) p.script->RunDue(engine.realtime(), *p.input);
  // Runs the frame untimed when Install did not attach the profile.
  p.profile.RunFrame(engine);
  if (options_.progress) ReportProgress(engine);
}

void FrontEnd::ReportProgress(const engine::Engine& engine) {
  // The small addition keeps a clock a hair under a multiple of five from missing its line.
  const double now = engine.realtime() + 1e-9;
  if (now < nextProgress_) return;
  // At 12.3 s this gives (floor(2.46) + 1) * 5 = 15.
  nextProgress_ = (std::floor(now / kProgressEvery) + 1) * kProgressEvery;  // one line after a long frame
  std::cout << "progress: " << static_cast<long long>(now) << " s, frame "
            << engine.frameCount() << ", scene " << engine.activeScene().name << std::endl;
}

int FrontEnd::Finish() {
  Parts& p = *parts_;
  int code = 0;
  if (p.gl && !options_.screenshotPath.empty()) {
    p.gl->Render();  // the last frame again: what it showed is gone with the swap
    if (engine::PngCodec::Save(options_.screenshotPath, p.gl->ReadPixels())) {
      engine::Log("screenshot written to " + options_.screenshotPath);
    } else {
      std::cerr << "ninerider: cannot write the screenshot to " << options_.screenshotPath << "\n";
      code = 1;
    }
  }
  if (options_.profile) {
    std::cout << p.profile.Report() << std::endl;
    p.profile.Detach();
  }
  return code;
}

}  // namespace app
