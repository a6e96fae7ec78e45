#pragma once
// Kinds of tasks, of the list items that show them, and of decoration options. The catalogue
// and the save files store these as their numbers.
#include <cstdint>

#include "platform/core/named_enum.h"

namespace lumen {

enum class TaskType : std::int32_t {
  None = 0,
  Decor = 1,
  BroomClean = 2,
  BoxClean = 3,
  CoverRemove = 4,
  Single = 5,
  UnlockArea = 6,
  GreetPerson = 7,
  MeetPerson = 8,
  CallPerson = 9,
  WatchVideo = 10,
};
LUMEN_ENUM_NAMES(TaskType,
  None, Decor, BroomClean, BoxClean, CoverRemove, Single, UnlockArea, GreetPerson, MeetPerson,
  CallPerson, WatchVideo)

/// Highest TaskType value; the catalogue generator rejects larger numbers.
inline constexpr std::int32_t kLastTaskType = static_cast<std::int32_t>(TaskType::WatchVideo);

enum class TaskItemType : std::int32_t { Normal = 0, Progressive = 1, UnlockArea = 2, WatchVideo = 3 };

/// How a decoration option is unlocked: free, or by watching a rewarded video.
enum class DecorOptionType : std::int32_t { Free = 0, Video = 1 };
LUMEN_ENUM_NAMES(DecorOptionType, Free, Video)

}  // namespace lumen
