/*
 * Drives the analytics manager and the service behind it, then checks what came out in the
 * captured log, the JSON lines file in the temporary data dir and the service's in-memory list.
 * The manager turns level, plain and task events into a name with parameters and hands them to the
 * service, which writes the file and keeps the newest events in memory. The fixture fixes the
 * clock, so event times can be compared as exact text.
 */
#include "services/analytics_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/services/analytics_service.h"
#include "services/analytics_events.h"
#include "services_fixture.h"

namespace lumen::testing {
namespace {

class AnalyticsTest : public ServicesTest {
 public:
  // The override is static state, so the destructor has to lift it or later tests in the same
  // process would run at this time too.
  AnalyticsTest() { Clock::Override(DateTime(2026, 5, 4, 10, 0, 0)); }
  ~AnalyticsTest() override { Clock::ClearOverride(); }
  std::vector<nlohmann::json> FileEvents() const {
    std::ifstream in(data.path / "analytics.jsonl");
    std::vector<nlohmann::json> out;
    // parse throws on a line that is not exactly one JSON value, so two events run together on one
    // line fail the test here.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, ReadyNoticeIsRaisedOnceAfterTheDependencyCheck) {
  int ready = 0;
  auto* m = Make<AnalyticsManager>("AnalyticsManager");
  AnalyticsManager::OnAnalyticsInitialized.AddListener(m, [&] { ++ready; });
  m->OnStart();
  // OnStart returns before the dependency check has answered; readiness comes only as engine time
  // passes.
  EXPECT_FALSE(m->IsInitialized);
  engine.StepSeconds(1);
  EXPECT_TRUE(m->IsInitialized);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(log.Contains("Analytics: initialised"));
}

TEST_F(AnalyticsTest, ThreeShapesAreWrittenAsJsonLines) {
  auto* m = Make<AnalyticsManager>("AnalyticsManager");
  // Logged before the service is ready: handed over all the same.
  m->LogLevelEvent(AnalyticsEvents::level_start, AnalyticsEvents::level_id, 4);
  m->LogEvent(AnalyticsEvents::first_launch);
  m->LogTaskEvent("bedroom_task_completed", AnalyticsEvents::task_details, "task_3_bed");
  EXPECT_TRUE(log.Contains("-----> event :: level_start, param :: level_id, value :: 4"));
  EXPECT_TRUE(log.Contains("-----> event :: first_launch"));
  auto events = FileEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "level_start");
  // The number 4 is sent as the text "level_4", while the log line above shows the bare value.
  EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"level_id", "level_4"}}));
  EXPECT_EQ(events[0]["time"], "2026-05-04T10:00:00");
  EXPECT_EQ(events[1]["parameters"], nlohmann::json::object());
  EXPECT_EQ(events[2]["parameters"], (nlohmann::json{{"task_details", "task_3_bed"}}));
  auto last = Instance<AnalyticsService>::Require().LastEvents(2);
  ASSERT_EQ(last.size(), 2u);
  // LastEvents lists the oldest first, so index 1 of 2 is the event logged last.
  EXPECT_EQ(nlohmann::json::parse(last[1])["name"], "bedroom_task_completed");
}

TEST_F(AnalyticsTest, EarlierRunsEventsStayInTheFile) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // service appends. With no final newline, the service must begin a new line or the two records
  // would merge.
  std::ofstream(data.path / "analytics.jsonl") << R"({"name":"old","parameters":{}})";  // no final newline
  Instance<AnalyticsService>::Require().LogEvent("new");
  auto events = FileEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "old");
  // The memory list holds this run's events only; the old line is not read back into it.
  EXPECT_EQ(Instance<AnalyticsService>::Require().LastEvents(10).size(), 1u);
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheNewestEventsWhileTheFileKeepsThemAll) {
  auto& service = Instance<AnalyticsService>::Require();
  // Five more than the limit pushes out e0 to e4, which leaves e5 at the front.
  const size_t total = AnalyticsService::kKeptEvents + 5;
  for (size_t i = 0; i < total; ++i) service.LogEvent("e" + std::to_string(i));
  auto kept = service.LastEvents(total);
  ASSERT_EQ(kept.size(), AnalyticsService::kKeptEvents);
  EXPECT_EQ(nlohmann::json::parse(kept.front())["name"], "e5") << "the oldest go first";
  EXPECT_EQ(nlohmann::json::parse(kept.back())["name"], "e" + std::to_string(total - 1));
  EXPECT_EQ(FileEvents().size(), total);
}

}  // namespace
}  // namespace lumen::testing
