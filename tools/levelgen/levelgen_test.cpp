// The generator's grammar, placement rules, plan and output, and its solver on a small level.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fmt/format.h>
#include <random>

#include "grammar.h"
#include "pipeline.h"
#include "plan.h"
#include "platform/core/atomic_file.h"
#include "platform/save/json_read.h"
#include "solver.h"

namespace lumen::levelgen {
namespace {

namespace fs = std::filesystem;

TEST(LevelgenGrammar, TODO) {}

}  // namespace
}  // namespace lumen::levelgen
