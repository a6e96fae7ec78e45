/*
 * Records analytics events on the local machine and simulates the dependency check. Both LogEvent
 * forms build a JSON object and pass it to Append, which stamps the time, keeps a bounded tail in
 * memory for LastEvents and adds one line to analytics.jsonl in the data folder. The check answers
 * with the configured status after the configured latency.
 */
#include "platform/services/analytics_service.h"
#include "platform/save/json_read.h"

#include <array>
#include <fstream>

#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/services/enum_names.h"
#include "platform/services/service_call.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {

// False for an empty or missing file as well, because the seek fails and nothing is read; the
// caller therefore checks the size first. Binary mode keeps the offset at exactly one byte.
bool EndsWithNewline(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(-1, std::ios::end);
  char c = 0;
  return in.get(c) && c == '\n';
}

constexpr std::array kStatusNames{"Available", "Missing",          "Disabled", "UpdateRequired",
                                  "Updating",  "PermissionDenied", "Other"};

}  // namespace

const char* ToString(DependencyStatus s) { return EnumName(kStatusNames, s, "Other"); }

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& j) {
  AnalyticsSettings s;
  if (!j.is_object()) return s;
  const SettingsReader r(j, "analytics.json");
  r.Read("checkLatency", s.checkLatency);
  // A missing key falls back to the default's own name and so maps back to the default, whereas an
  // unknown name becomes Other.
  const std::string status = r.Get("dependencyStatus", std::string(ToString(s.dependencyStatus)));
  s.dependencyStatus = EnumFromName<DependencyStatus>(kStatusNames, status).value_or(DependencyStatus::Other);
  return s;
}

AnalyticsService::AnalyticsService(AnalyticsSettings settings) : settings_(settings) {}
AnalyticsService::~AnalyticsService() = default;

AnalyticsService* AnalyticsService::FindInstance(bool create) {
  if (auto* a = FindService<AnalyticsService>()) return a;
  if (!create) return nullptr;
  return &Install(AnalyticsSettings::FromJson(ServicePaths::LoadSettings("analytics.json")));
}

AnalyticsService& AnalyticsService::Install(AnalyticsSettings settings) {
  return InstallService<AnalyticsService>(settings);
}

void AnalyticsService::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Copied now, so the answer reflects the settings at the time of the call.
  const DependencyStatus status = settings_.dependencyStatus;
  AnswerOnMain(settings_.checkLatency, alive_.watch(), [done = std::move(done), status] {
    if (done) done(status);
  });
}

void AnalyticsService::LogEvent(const std::string& name) {
  Append(nlohmann::json{{"name", name}, {"parameters", nlohmann::json::object()}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  // The inner double braces make an object: "level" and "3" give {"level":"3"}. A single pair
  // would give a two-element array.
  Append(nlohmann::json{{"name", name}, {"parameters", {{parameter, value}}}});
}

void AnalyticsService::Append(nlohmann::json event) {
  // Events logged while collection is off are dropped, not held for later.
  if (!collecting_) return;
  event["time"] = Clock::Now().ToString();
  // Without an indent argument dump() stays on one line and escapes newlines inside strings, which
  // keeps the file at one event per line.
  std::string line = event.dump();
  // A long session logs without end; memory holds only what a reader may ask for.
  if (lines_.size() >= kKeptEvents) lines_.pop_front();
  lines_.push_back(line);
  const auto dir = ServicePaths::DataDir();
  if (dir.empty()) return;
  const auto path = dir / "analytics.jsonl";
  std::string out;
  if (!started_) {
    // Earlier runs' events stay in the file. One killed in mid-line leaves a line without its
    // end; this run's first event starts on a line of its own.
    started_ = true;
    std::error_code ec;
    // On error file_size returns the largest value, which passes the > 0 test, so ec must be
    // checked after it. A first run with no file thus adds no blank line.
    if (std::filesystem::file_size(path, ec) > 0 && !ec && !EndsWithNewline(path)) out += '\n';
  }
  out += line;
  out += '\n';
  // Appended, never rewritten: each event costs its own bytes, not the whole history's.
  if (!AppendToFile(path, out)) Log::Error("analytics: event \"{}\" kept in memory only", event["name"].get<std::string>());
}

std::vector<std::string> AnalyticsService::LastEvents(size_t n) const {
  // Guards the unsigned subtraction: with 3 lines held and n = 5 it starts at 0 and returns all
  // three; with 10 held and n = 4 it starts at 6. The result runs oldest first.
  const size_t from = lines_.size() > n ? lines_.size() - n : 0;
  return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

}  // namespace lumen
