// Headless frame cost with a scene of game size: 2,000 world sprites and 300 widgets (images,
// labels, buttons) on a 720×1280 software surface. Prints each frame's share of a 16.7 ms
// (60 Hz) frame, and checks that labels whose text stays the same are not rendered again.
// Then the game's own frames: a level played by its committed solution and a visit to the
// house, every frame drawn at 720×1280 and the drawing of each timed (goal: <= 4 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "reporter.h"
#include "platform/assets/sprites.h"
#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/game_manager.h"

namespace {
using namespace lumen;

// The build tree's content folder: bench/<program> sits beside content/.
std::filesystem::path ArtFolder() {
  // The error_code overload does not throw: a failed read leaves exe empty and the result becomes
  // the relative path content/art. Otherwise /build/bench/render gives /build/content/art.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "content" / "art";
}

// The object's transform is replaced before size and position are set, because both belong to
// RectTransform. The returned pointer lets a caller use the widget as the parent of further ones.
RectTransform* Widget(const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->ReplaceTransform<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

struct SpriteScene {
  std::vector<Text*> labels;
  explicit SpriteScene(bool withSprites, bool withWidgets) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;
    if (withSprites)
      for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        const int row = i / 50;
        go->transform()->SetPosition({-3.4f + static_cast<float>(i % 50) * 0.14f, -6 + static_cast<float>(row) * 0.3f, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = (i % 3 == 0) ? "test/swatch" : "";
        r->shape = (i % 3 == 0) ? SpriteShape::Sprite : (i % 3 == 1 ? SpriteShape::Rectangle : SpriteShape::Circle);
        r->size = {0.25f, 0.25f};
        r->color = Color{(i % 7) / 7.0f, (i % 5) / 5.0f, 0.6f, 1};
        r->sortingOrder = i % 4;
      }
    if (!withWidgets) return;
    GameObject* canvasGo = GameObject::Create("UICanvas");
    auto* canvasRt = canvasGo->ReplaceTransform<RectTransform>();
    canvasGo->AddComponent<Canvas>()->referenceResolution = {720, 1280};
    for (int i = 0; i < 100; ++i) {
      const int line = i / 10;
      Vector2 pos{-300.0f + static_cast<float>(i % 10 * 66), -600.0f + static_cast<float>(line * 120)};
      RectTransform* row = Widget("Row" + std::to_string(i), canvasRt, {60, 100}, pos);
      row->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
      row->gameObject()->AddComponent<Button>();
      RectTransform* icon = Widget("Icon", row, {40, 40}, {0, 20});
      icon->gameObject()->AddComponent<Image>()->sprite = "test/swatch";
      RectTransform* label = Widget("Label", row, {60, 30}, {0, -30});
      auto* t = label->gameObject()->AddComponent<Text>();
      t->text = std::to_string(i * 10);
      t->fontSize = 20;
      t->color = {0.1f, 0.1f, 0.1f, 1};
      labels.push_back(t);
    }
  }
};

// Every frame drawn, as the window draws them (headless runs otherwise draw only on demand).
PresentationOptions Drawn() {
  PresentationOptions o;
  o.drawOnDemand = false;
  return o;
}

void Frame(benchmark::State& state, bool sprites, bool widgets) {
  Log::SetConsole(false);
  DataPaths::Scope art(DataPaths::Get().WithArt(ArtFolder()));
  Engine engine;
  InstallPresentation(engine, Drawn());
  SpriteScene scene(sprites, widgets);
  engine.StepFrames(2);  // art rasterised, labels rendered once
  uint64_t rendersBefore = Text::renderCount();
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  state.counters["text_renders_per_frame"] =
      benchmark::Counter(static_cast<double>(Text::renderCount() - rendersBefore) / state.iterations());
  Sprites::Clear();
}

void BM_Frame_2000Sprites_300Widgets(benchmark::State& s) { Frame(s, true, true); }
void BM_Frame_2000Sprites(benchmark::State& s) { Frame(s, true, false); }
void BM_Frame_300Widgets(benchmark::State& s) { Frame(s, false, true); }
// The unit matters beyond the table: main prints the adjusted time as milliseconds without
// converting it.
BENCHMARK(BM_Frame_2000Sprites_300Widgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_300Widgets)->Unit(benchmark::kMillisecond);

// A label that changes every frame, against the unchanged ones above.
void BM_Frame_300Widgets_OneLabelChanging(benchmark::State& state) {
  Log::SetConsole(false);
  DataPaths::Scope art(DataPaths::Get().WithArt(ArtFolder()));
  Engine engine;
  InstallPresentation(engine, Drawn());
  SpriteScene scene(false, true);
  engine.StepFrames(2);
  uint64_t before = Text::renderCount();
  int n = 0;
  for (auto _ : state) {
    scene.labels[0]->text = std::to_string(++n);
    engine.Step(Engine::kHeadlessFrame);
  }
  state.counters["text_renders_per_frame"] =
      benchmark::Counter(static_cast<double>(Text::renderCount() - before) / state.iterations());
  Sprites::Clear();
}
BENCHMARK(BM_Frame_300Widgets_OneLabelChanging)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// This thread's processor time in milliseconds: on a shared machine the wall clock also
// counts the time other programs had the core.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Draws the picture at the end of every frame and times the drawing alone; the frames of
// loading (before `counting` says the scene is playable) are not counted.
class DrawTimer final : public EngineSystem {
 public:
  explicit DrawTimer(RenderSystem* render) : render_(render) {}
  void OnRender() override {
    const auto start = Clock::now();
    const double cpuStart = ThreadMs();
    render_->Draw();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpu = ThreadMs() - cpuStart;
    if (counting && counting()) {
      this->ms.push_back(ms);
      cpuMs.push_back(cpu);
      sprites += render_->lastSprites();
      kept += render_->lastKept();
    }
  }
  std::function<bool()> counting;
  std::vector<double> ms, cpuMs;
  double sprites = 0, kept = 0;

 private:
  RenderSystem* render_;
};

struct DrawnRun {
  std::vector<double> ms, cpuMs;
  double sprites = 0, kept = 0;  // world drawables per frame, and of them copied from kept pictures
  bool ok = false;
};

// The game as `lumenhaus --headless` runs it (main scene, fresh data folder, seed 1) with every
// frame drawn, driven by `script`; `level` > 0 starts that level as Play would.
DrawnRun RunDrawn(int level, const std::string& script, const std::function<bool()>& counting) {
  Log::SetConsole(false);
  const fs::path content = LUMEN_CONTENT_DIR;
  const fs::path dir = fs::temp_directory_path() / ("lumen-bench-render-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "saves");
  DrawnRun run;
  {
    PrefsStore store = PrefsStore::Open(dir / "prefs.json");
    PrefsScope scope(store);
    Random::InitState(1);
    Screen::Reset();
    DataPaths folders;
    folders.content = content;
    folders.data = dir;
    DataPaths::Scope paths(folders);
    Engine engine;
    Presentation p = InstallPresentation(engine, PresentationOptions{});  // drawn by the timer only
    auto* timer = static_cast<DrawTimer*>(engine.AddSystem(std::make_unique<DrawTimer>(p.render)));
    timer->counting = counting;
    engine.scenes().AddSceneFolder(content / "scenes");
    engine.scenes().AddSceneFolder(content / "levels");
    if (engine.scenes().LoadMainScene("Main")) {
      engine.Step(Engine::kHeadlessFrame);
      if (level > 0) GameManager::instance->PlayLevel(level);
      std::ostringstream out, err;
      ScriptDriver driver(engine, dir, p.render, out, err);
      run.ok = driver.RunText(script, "bench.script") == 0;
      if (!run.ok) std::fprintf(stderr, "%s%s", out.str().c_str(), err.str().c_str());
    }
    run.ms = timer->ms;
    run.cpuMs = timer->cpuMs;
    const double n = std::max<double>(1, static_cast<double>(run.ms.size()));
    run.sprites = timer->sprites / n;
    run.kept = timer->kept / n;
    engine.scenes().UnloadAll();
  }
  Sprites::Clear();
  fs::remove_all(dir);
  return run;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void Report(benchmark::State& state, const DrawnRun& run) {
  if (!run.ok) state.SkipWithError("the script did not run to its end");
  state.counters["frames"] = static_cast<double>(run.ms.size());
  state.counters["median_ms"] = Percentile(run.ms, 0.5);
  state.counters["p99_ms"] = Percentile(run.ms, 0.99);
  state.counters["worst_ms"] = Percentile(run.ms, 1.0);
  state.counters["cpu_median_ms"] = Percentile(run.cpuMs, 0.5);
  state.counters["cpu_p99_ms"] = Percentile(run.cpuMs, 0.99);
  state.counters["sprites"] = run.sprites;
  state.counters["kept"] = run.kept;
}

bool InScene(const char* name) {
  Scene* s = Scenes().GetActiveScene();
  return s && s->name() == name;
}

// Level_17 from its start to the complete screen: the map view's scroll, the camera following
// the water, the liquid and the plants.
void BM_Drawn_Level17(benchmark::State& state) {
  std::ifstream in(fs::path(LUMEN_CONTENT_DIR) / "levels" / "solutions" / "Level_17.script");
  std::stringstream script;
  script << in.rdbuf();
  DrawnRun run;
  for (auto _ : state) run = RunDrawn(17, script.str(), [] { return InScene("Level_17"); });
  Report(state, run);
}
BENCHMARK(BM_Drawn_Level17)->Iterations(1)->Unit(benchmark::kMillisecond);

// A first visit to the house: the privacy popup, Play, the house with its interface, then the
// camera dragged across the rooms and left still.
void BM_Drawn_House(benchmark::State& state) {
  const std::string script = R"(wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 4
drag-world 0 0 3 2 1
wait 3
)";
  DrawnRun run;
  for (auto _ : state) run = RunDrawn(0, script, [] { return InScene("Meta"); });
  Report(state, run);
}
BENCHMARK(BM_Drawn_House)->Iterations(1)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& r : reporter.runs()) {
    if (auto p99 = r.counters.find("p99_ms"); p99 != r.counters.end()) {
      const double median = r.counters.at("median_ms");
      std::printf("%s: drawing %.2f ms per frame (median), p99 %.2f ms; processor time %.2f ms, p99 %.2f ms; "
                  "over %.0f frames%s\n",
                  r.benchmark_name().c_str(), median, static_cast<double>(p99->second),
                  static_cast<double>(r.counters.at("cpu_median_ms")), static_cast<double>(r.counters.at("cpu_p99_ms")),
                  static_cast<double>(r.counters.at("frames")), median > 4 ? "  (over the 4 ms goal)" : "");
      continue;
    }
    if (r.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate && r.aggregate_name != "mean" &&
        r.aggregate_name != "median")
      continue;
    const double ms = r.GetAdjustedRealTime();  // in the run's unit, milliseconds here
    std::printf("%s: %.2f ms per frame = %.0f%% of a 16.7 ms frame\n", r.benchmark_name().c_str(), ms,
                100.0 * ms / (1000.0 / 60.0));
  }
  benchmark::Shutdown();
  return 0;
}
