/*
 * Exercises the key contract of SlotTable: Allocate hands out an index with a serial, Get turns
 * that key into a value pointer or null, and Free ends the key and leaves the slot for reuse. The
 * tests allocate, free and allocate again, then ask whether old keys still miss. The last one
 * frees a slot from inside another slot's destructor.
 */
#include "platform/core/slot_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumen {
namespace {

struct Value {
  std::string text;
  int n = 0;
};

TEST(SlotTableTest, FreedSlotIsReusedWithANewSerialAndAResetValue) {
  SlotTable<Value> table;
  const auto a = table.Allocate();
  table.At(a.index) = {"first", 7};
  ASSERT_EQ(table.Get(a)->text, "first");
  table.Free(a.index);
  EXPECT_EQ(table.Get(a), nullptr) << "the old key misses at once";
  EXPECT_EQ(table.SerialAt(a.index), 0u);

  const auto b = table.Allocate();
  EXPECT_EQ(b.index, a.index) << "the free slot is taken before a new one";
  EXPECT_NE(b.serial, a.serial);
  EXPECT_EQ(table.Get(a), nullptr) << "the old key does not name the new occupant";
  ASSERT_NE(table.Get(b), nullptr);
  EXPECT_EQ(table.Get(b)->text, "");
  EXPECT_EQ(table.Get(b)->n, 0);
  EXPECT_EQ(table.size(), 1u);
}

TEST(SlotTableTest, NullAndForeignKeysMissAndDoubleFreeIsIgnored) {
  SlotTable<Value> table;
  EXPECT_EQ(table.Get({}), nullptr);
  EXPECT_EQ(table.Get({5, 1}), nullptr) << "past the end";
  const auto a = table.Allocate();
  EXPECT_NE(a.index, 0u) << "slot 0 is the null key's";
  EXPECT_EQ(table.Get({a.index, a.serial + 1}), nullptr);
  table.Free(a.index);
  table.Free(a.index);
  // One Allocate meets three Free calls here. Only the first may lower the count, so size() ends
  // at 0.
  table.Free(0);
  EXPECT_EQ(table.size(), 0u);
  const auto b = table.Allocate();
  const auto c = table.Allocate();
  EXPECT_NE(b.index, c.index) << "a double free must not hand one slot out twice";
}

TEST(SlotTableTest, SlotsKeepTheirAddressesWhileTheTableGrows) {
  SlotTable<Value> table;
  const auto first = table.Allocate();
  Value* address = table.Get(first);
  std::vector<SlotTable<Value>::Key> keys;
  // The loop has to force growth: storage that moved its elements would leave address dangling.
  // The count is 1 + 2000 = 2001.
  for (int i = 0; i < 2000; ++i) keys.push_back(table.Allocate());
  EXPECT_EQ(table.Get(first), address);
  EXPECT_EQ(table.size(), 2001u);
}

TEST(SlotTableTest, AnotherTableNeverGivesAKeptKeysSerial) {
  SlotTable<Value>::Key kept;
  {
    SlotTable<Value> earlier;
    kept = earlier.Allocate();
  }
  SlotTable<Value> later;
  const auto fresh = later.Allocate();
  // Both tables start empty and give the same index, so only the serial can make the kept key
  // miss.
  EXPECT_EQ(fresh.index, kept.index);
  EXPECT_EQ(later.Get(kept), nullptr);
}

// A value whose destructor uses the table, as a tween's callbacks may end other tweens.
struct Reentrant {
  SlotTable<Reentrant>* table = nullptr;
  uint32_t other = 0;
  Reentrant() = default;
  Reentrant(const Reentrant&) = delete;
  Reentrant& operator=(const Reentrant&) = delete;
  // Clearing the source's table pointer leaves one object responsible for the Free; a moved-from
  // value destroys quietly.
  Reentrant(Reentrant&& o) noexcept : table(std::exchange(o.table, nullptr)), other(o.other) {}
  Reentrant& operator=(Reentrant&& o) noexcept {
    table = std::exchange(o.table, nullptr);
    other = o.other;
    return *this;
  }
  ~Reentrant() {
    if (table) table->Free(other);
  }
};

TEST(SlotTableTest, AValueDestroyedOnFreeMayFreeOtherSlots) {
  SlotTable<Reentrant> table;
  const auto a = table.Allocate();
  const auto b = table.Allocate();
  table.At(a.index).table = &table;
  table.At(a.index).other = b.index;
  // Destroying a's value calls Free(b.index) while this Free is still running. b's own table
  // pointer is null, so the chain stops there and size() goes from 2 to 0.
  table.Free(a.index);
  EXPECT_EQ(table.Get(a), nullptr);
  EXPECT_EQ(table.Get(b), nullptr);
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace lumen
