#pragma once
// Runs jobs in worker processes, `jobs` at a time. The engine keeps process-wide state, so each
// job gets a fresh process forked from a parent that never starts an engine; a job's answer comes
// back as one JSON text over a pipe.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumen::levelcheck {

/// Runs `work(i)` for every i < count in its own process and returns the answers in order. A
/// worker that dies or answers nothing readable gives {"error": "..."}.
std::vector<nlohmann::json> RunInWorkers(size_t count, int jobs, const std::function<nlohmann::json(size_t)>& work);

}  // namespace lumen::levelcheck
