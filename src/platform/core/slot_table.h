#pragma once
// Generational slot table: the id pool behind object handles, routines and tweens.
//
// Slots live at fixed addresses (chunks of 256), so a reference to one stays valid while the
// table grows, even from code that runs while another slot is being used. Each occupant gets a
// serial that is never given twice by any table of the same T (a handle kept from an earlier
// engine's table never matches a new occupant); a freed slot's serial stops matching at once and
// the slot is reused by a later Allocate. Index 0 is never handed out, so {0, 0} is the null key.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace lumen {

template <class T>
class SlotTable {
 public:
  struct Key {
    uint32_t index = 0;
    uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const Key&) const = default;
  };

  SlotTable() = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  /// A free slot (or a new one) with a new serial. Its value is T{} (as Free left it).
  Key Allocate() {
    uint32_t i;
    if (!free_.empty()) {
      i = free_.back();
      free_.pop_back();
    } else {
      i = count_++;
      if ((i >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Entry[]>(kChunkSize));
    }
    Entry& e = EntryAt(i);
    if (++nextSerial_ == 0) ++nextSerial_;
    e.serial = nextSerial_;
    ++size_;
    return {i, e.serial};
  }

  /// Ends the occupant of slot `index` (a free slot is ignored): its serial stops matching, its
  /// value is reset to T{}, and the slot becomes free. The old value is destroyed last, once the
  /// table is consistent again, so its destructors may use the table.
  void Free(uint32_t index) {
    if (index == 0 || index >= count_) return;
    Entry& e = EntryAt(index);
    if (e.serial == 0) return;
    e.serial = 0;
    [[maybe_unused]] T old = std::exchange(e.value, T{});
    --size_;
    free_.push_back(index);
  }

  /// The value when `k` names the present occupant of its slot; null otherwise.
  T* Get(Key k) {
    if (k.index == 0 || k.index >= count_ || k.serial == 0) return nullptr;
    Entry& e = EntryAt(k.index);
    return e.serial == k.serial ? &e.value : nullptr;
  }
  const T* Get(Key k) const { return const_cast<SlotTable*>(this)->Get(k); }
  bool Holds(Key k) const { return Get(k) != nullptr; }

  /// Any slot below end(), occupied or not (free slots hold T{}).
  T& At(uint32_t index) { return EntryAt(index).value; }
  const T& At(uint32_t index) const { return EntryAt(index).value; }
  /// The serial of slot `index`'s occupant; 0 when the slot is free.
  uint32_t SerialAt(uint32_t index) const { return index != 0 && index < count_ ? EntryAt(index).serial : 0; }
  /// One past the highest slot ever used; walk 1..end() with SerialAt to visit occupants.
  uint32_t end() const { return count_; }
  /// Occupied slots.
  size_t size() const { return size_; }

 private:
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  struct Entry {
    uint32_t serial = 0;
    T value{};
  };
  Entry& EntryAt(uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const Entry& EntryAt(uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }

  std::vector<std::unique_ptr<Entry[]>> chunks_;
  std::vector<uint32_t> free_;
  uint32_t count_ = 1;  // slot 0 is never used
  size_t size_ = 0;
  static inline uint32_t nextSerial_ = 0;  // shared by every table of T
};

}  // namespace lumen
