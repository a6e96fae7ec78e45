/*
 * Runs the animator and the particle system on a real engine, stepping frames and seconds and then
 * reading the state they leave on components. The animator tests load a popup from a fixture file,
 * once as it is and once with a property name spoiled. The particle test sets its system up in
 * code and follows it through a one-shot run and then a looping one. The steps build on each
 * other, so their order and lengths matter.
 */
#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_file.h"
#include "platform/ui/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "../ui/ui_fixture.h"

namespace lumen {
namespace {

using testing::UiTest;

std::filesystem::path Fixture(const char* name) { return std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation" / name; }

TEST_F(UiTest, AnimatorTriggersPlayTheirClipsAndClipsHandOver) {
  engine.scenes().RegisterScene("Popup", Fixture("popup.json"));
  ASSERT_TRUE(engine.scenes().LoadMainScene("Popup")) << (log.Lines().empty() ? "" : log.Lines().back());
  GameObject* popup = Scenes().mainScene()->FindByPath("/UICanvas/Popup");
  auto* anim = popup->GetComponent<Animator>();
  auto* rt = dynamic_cast<RectTransform*>(popup->transform());
  // The first clip starts with a frame, not with the load.
  engine.StepFrames(1);
  EXPECT_EQ(anim->currentClip(), "idle");
  anim->SetTrigger("show");
  engine.StepFrames(1);
  EXPECT_EQ(anim->currentClip(), "show");
  EXPECT_FALSE(anim->IsTriggerSet("show"));  // used up
  // Close to halfway through the clip: alpha is near 0.5 and the scale near 0.75. The tolerances
  // leave room for the frame already stepped.
  engine.StepSeconds(0.25);
  EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha, 0.5f, 0.05f);
  EXPECT_NEAR(rt->localScale().x, 0.75f, 0.05f);
  EXPECT_NEAR(rt->anchoredPosition().y, -20, 3);
  engine.StepSeconds(0.3);
  EXPECT_EQ(anim->currentClip(), "idle");  // "next" took over
  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0);
  anim->SetTrigger("highlight");
  engine.StepSeconds(0.3);
  EXPECT_EQ(popup->GetComponent<Image>()->color, (Color{1, 0.8f, 0.2f, 1}));
  // A clip held at its end stays the current clip, although IsPlaying is false; the check after
  // the disabled steps relies on that.
  EXPECT_FALSE(anim->IsPlaying("highlight"));  // held at its end
  // A disabled animator does nothing, and keeps the trigger for later.
  anim->SetEnabled(false);
  anim->SetTrigger("hide");
  engine.StepSeconds(0.3);
  EXPECT_EQ(anim->currentClip(), "highlight");
  anim->SetEnabled(true);
  // No trigger is set again, so an alpha of 0 can only come from the "hide" kept while disabled.
  engine.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(UiTest, AnimatorRejectsUnknownPropertiesInTheSceneFile) {
  std::string bad = *ReadFile(Fixture("popup.json"));
  // 10 is the length of "rotation" with its quotes. If the fixture lost that word, find would give
  // npos and replace would throw.
  bad.replace(bad.find("\"rotation\""), 10, "\"wobble\"");
  auto file = std::filesystem::temp_directory_path() / ("lumen_bad_popup_" + std::to_string(::getpid()) + ".json");
  ASSERT_TRUE(WriteFileAtomic(file, bad));
  engine.scenes().RegisterScene("Bad", file);
  EXPECT_FALSE(engine.scenes().LoadMainScene("Bad"));
  std::filesystem::remove(file);
  EXPECT_TRUE(log.Contains("unknown property \"wobble\"")) << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST_F(UiTest, ParticleSystemsBurstEmitAgeAndStop) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->AddComponent<Camera>()->orthographicSize = 2;
  GameObject* go = GameObject::Create("Sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on waking by default
  // The system is already playing, so it is stopped and emptied before its settings change.
  ps->Stop(true);
  ps->emissionRate = 0;
  // Listed out of time order on purpose of the check: 5 particles are due at the start and 20 more
  // at 0.1 s, which gives 5 and then 25.
  ps->bursts = {{0.1f, 20}, {0, 5}};
  ps->startLifetime = 0.5f;
  ps->startSpeed = 1;
  ps->spread = 0;
  // With no spread, a direction of 0 sends everything along +x, so y stays at 0.
  ps->direction = 0;
  ps->duration = 1;
  ps->looping = false;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {1, 0, 0, 0};
  ps->startSize = 0.4f;
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  engine.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  engine.StepSeconds(0.1);
  EXPECT_EQ(ps->particleCount(), 25);
  // Particles move along their velocity.
  EXPECT_GT(ps->particles().front().position.x, 0.05f);
  EXPECT_NEAR(ps->particles().front().position.y, 0, 1e-5f);
  render->Draw();
  EXPECT_GT(render->lastSprites(), 0);
  // The later burst dies at about 0.1 + 0.5 = 0.6 s, and by now some 0.7 s have passed. The
  // duration of 1 s is not over, so the system still plays with no particles.
  engine.StepSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);  // lifetime over
  EXPECT_TRUE(ps->isPlaying());
  engine.StepSeconds(0.5);
  EXPECT_FALSE(ps->isPlaying());  // a one-shot ends after its duration
  ps->emissionRate = 60;
  ps->looping = true;
  ps->Play();
  engine.StepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 30 + 25, 2) << "half a second at 60 a second, and both bursts";
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

}  // namespace
}  // namespace lumen
