// Headless frame cost with a scene of game size: 2,000 world sprites and 300 widgets (images,
// labels, buttons) on a 720×1280 software surface. Prints each frame's share of a 16.7 ms
// (60 Hz) frame, and checks that labels whose text stays the same are not rendered again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "reporter.h"
#include "platform/assets/sprites.h"
#include "platform/automation/presentation.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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

// Fills the current engine with objects, so an Engine has to exist first. The struct has no
// destructor and labels only borrows its pointers; with withWidgets false it stays empty.
struct Scene {
  std::vector<Text*> labels;
  explicit Scene(bool withSprites, bool withWidgets) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;
    if (withSprites)
      for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        // A grid of 50 columns by 40 rows: the remainder picks the column and the integer division
        // the row. Sprite 1999 is column 49, row 39, at about (3.46, 5.7).
        go->transform()->SetPosition({-3.4f + (i % 50) * 0.14f, -6 + (i / 50) * 0.3f, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        // Kinds repeat every three sprites: a named sprite, a rectangle, a circle. Only the first
        // kind gets a sprite name.
        r->sprite = (i % 3 == 0) ? "test/swatch" : "";
        r->shape = (i % 3 == 0) ? SpriteShape::Sprite : (i % 3 == 1 ? SpriteShape::Rectangle : SpriteShape::Circle);
        r->size = {0.25f, 0.25f};
        r->color = Color{(i % 7) / 7.0f, (i % 5) / 5.0f, 0.6f, 1};
        // Four sorting orders against three kinds, so every kind occurs in every order and the
        // pairing repeats after 12 sprites.
        r->sortingOrder = i % 4;
      }
    if (!withWidgets) return;
    GameObject* canvasGo = GameObject::Create("UICanvas");
    auto* canvasRt = canvasGo->ReplaceTransform<RectTransform>();
    canvasGo->AddComponent<Canvas>()->referenceResolution = {720, 1280};
    // Each pass makes three widgets, a row with an icon and a label as its children, so 100 passes
    // give the 300.
    for (int i = 0; i < 100; ++i) {
      // Ten columns 66 apart and ten rows 120 apart: widget 37 is column 7, row 3, at (162, -240).
      Vector2 pos{-300.0f + (i % 10) * 66, -600.0f + (i / 10) * 120};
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

// Shared body of the three fixed-scene benchmarks. The library may call it several times while it
// settles on an iteration count, so each call builds its own engine and scene. The art scope is
// declared before the engine and is therefore destroyed after it.
void Frame(benchmark::State& state, bool sprites, bool widgets) {
  Log::SetConsole(false);
  DataPaths::Scope art(DataPaths::Get().WithArt(ArtFolder()));
  Engine engine;
  InstallPresentation(engine, Drawn());
  Scene scene(sprites, widgets);
  engine.StepFrames(2);  // art rasterised, labels rendered once
  // Read after the two warm-up frames, so the first rendering of each label is not counted.
  uint64_t rendersBefore = Text::renderCount();
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  // A plain average, not a rate: 0 means no label was rendered again during the timed frames.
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
  // Widgets are required here, since the loop writes to labels[0].
  Scene scene(false, true);
  engine.StepFrames(2);
  uint64_t before = Text::renderCount();
  int n = 0;
  for (auto _ : state) {
    // Label 0 starts as "0" and n is raised before use, so even the first timed frame brings a new
    // text.
    scene.labels[0]->text = std::to_string(++n);
    engine.Step(Engine::kHeadlessFrame);
  }
  state.counters["text_renders_per_frame"] =
      benchmark::Counter(static_cast<double>(Text::renderCount() - before) / state.iterations());
  Sprites::Clear();
}
BENCHMARK(BM_Frame_300Widgets_OneLabelChanging)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& r : reporter.runs()) {
    // With repetitions the library also reports spreads such as the standard deviation, which are
    // not frame times. Single runs, means and medians get a line.
    if (r.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate && r.aggregate_name != "mean" &&
        r.aggregate_name != "median")
      continue;
    const double ms = r.GetAdjustedRealTime();  // in the run's unit, milliseconds here
    // The share uses the exact 1000/60 ms, so a 5 ms frame prints as 30%.
    std::printf("%s: %.2f ms per frame = %.0f%% of a 16.7 ms frame\n", r.benchmark_name().c_str(), ms,
                100.0 * ms / (1000.0 / 60.0));
  }
  benchmark::Shutdown();
  return 0;
}
