#pragma once
#include <cstdint>

#include "persistence/data_base.h"

namespace lumen {

/// Progress of the task panel's gift bar.
class GiftData : public DataBase {
 public:
  std::int32_t TaskGiftProgress() const { return LoadData<std::int32_t>(dataKeys.GiftData_Task_Gift_Progress); }
  void SetTaskGiftProgress(std::int32_t value) { SaveData(dataKeys.GiftData_Task_Gift_Progress, value); }
};

}  // namespace lumen
