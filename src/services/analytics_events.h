/*
 * Holds the fixed texts for event and parameter names, so a caller uses a constant and a
 * misspelling fails to compile instead of being logged as a new event. The values are plain C
 * strings without state, and inline constexpr lets many source files include them while sharing
 * one definition.
 */
#pragma once
// The game's analytics event and parameter names.
namespace lumen::AnalyticsEvents {

inline constexpr const char* first_launch = "first_launch";
inline constexpr const char* first_play_click = "first_play_click";
inline constexpr const char* first_story_start = "first_story_start";
inline constexpr const char* first_story_end = "first_story_end";
inline constexpr const char* meta_help_start = "meta_help_start";
inline constexpr const char* meta_help_end = "meta_help_end";
inline constexpr const char* meta_tutorial_start = "meta_tutorial_start";
inline constexpr const char* meta_tutorial_end = "meta_tutorial_end";
inline constexpr const char* first_level_start = "first_level_start";
inline constexpr const char* first_level_end = "first_level_end";
// The 5, 10 and 25 are only text here; the code that logs these names has to decide when the count
// is reached.
inline constexpr const char* first_5_levels_completed = "first_5_levels_completed";
inline constexpr const char* first_10_levels_completed = "first_10_levels_completed";
inline constexpr const char* first_25_levels_completed = "first_25_levels_completed";
inline constexpr const char* level_start = "level_start";
inline constexpr const char* level_end = "level_end";
inline constexpr const char* level_restart = "level_restart";
inline constexpr const char* level_quit = "level_quit";
inline constexpr const char* level_skip = "level_skip";
// CrossPromotion logs one of these three just before it opens the matching store link.
inline constexpr const char* glyph_run_download_click = "glyph_run_download_click";
inline constexpr const char* tinker_bo_download_click = "tinker_bo_download_click";
inline constexpr const char* perch_pot_download_click = "perch_pot_download_click";
/// Parameter of the task event "{area}_task_completed", value "task_{id}_{key}".
inline constexpr const char* task_details = "task_details";
/// Parameter of the level events, value "level_{n}".
inline constexpr const char* level_id = "level_id";

}  // namespace lumen::AnalyticsEvents
