// The record lists: walk rules under removal and appending, neighbours,
// moving records, ownership of removed records, and the list utilities.
#include "game/records.h"

#include "game/game_reset.h"
#include "test_support.h"

#include <functional>
#include <vector>

namespace {

// Four items numbered 0 to 3 by X in a fresh ItemList.
std::vector<std::shared_ptr<bbItems>> FourItems() {
  ResetGameState();
  std::vector<std::shared_ptr<bbItems>> items;
  for (int i = 0; i < 4; ++i) {
    items.push_back(bbItems::New());
    items.back()->X = i;
  }
  return items;
}

std::vector<int> ListedXs() {
  std::vector<int> xs;
  for (const auto& item : *ItemList) xs.push_back(item->X);
  return xs;
}

}  // namespace

TEST(RecordWalk, ChangesDuringTheWalk) {
  // At the record with X = at, the body removes the records listed in
  // remove (by X) and then appends `append` new records numbered from 4.
  struct Step {
    int at;
    std::vector<int> remove;
    int append = 0;
  };
  struct Case {
    const char* name;
    int records;
    std::vector<Step> steps;
    std::vector<int> visited;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"empty list", 0, {}, {}, {}},
      {"untouched", 4, {}, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"remove current each step", 4, {{0, {0}}, {1, {1}}, {2, {2}}, {3, {3}}}, {0, 1, 2, 3}, {}},
      {"remove the next one", 4, {{0, {1}}}, {0, 2, 3}, {0, 2, 3}},
      {"two ahead in a row", 4, {{0, {1, 2}}}, {0, 3}, {0, 3}},
      {"current then next", 4, {{0, {0, 1}}}, {0, 2, 3}, {2, 3}},
      {"the last one from the first", 4, {{0, {3}}}, {0, 1, 2}, {0, 1, 2}},
      {"an earlier one", 4, {{2, {0}}}, {0, 1, 2, 3}, {1, 2, 3}},
      {"the same one twice", 4, {{1, {2, 2}}}, {0, 1, 3}, {0, 1, 3}},
      {"append in the middle", 4, {{1, {}, 1}}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"append at the last", 4, {{3, {}, 1}}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"remove current and append", 4, {{3, {3}, 1}}, {0, 1, 2, 3, 4}, {0, 1, 2, 4}},
      {"append into an empty walk", 1, {{0, {0}, 2}}, {0, 4, 5}, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto items = FourItems();
    while (static_cast<int>(items.size()) > c.records) {
      items.back()->Remove();
      items.pop_back();
    }
    std::vector<int> visited;
    int nextNumber = 4;
    for (const auto& item : *ItemList) {
      CurrentItem = item;
      visited.push_back(item->X);
      for (const Step& step : c.steps) {
        if (step.at != item->X) continue;
        for (int x : step.remove) items[x]->Remove();
        for (int n = 0; n < step.append; ++n) {
          items.push_back(bbItems::New());
          items.back()->X = nextNumber++;
        }
      }
      ASSERT_LT(visited.size(), 20u) << "the walk does not end";
    }
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(ListedXs(), c.left);
  }
}

TEST(RecordWalk, RemovedRecordLivesWhileReferenced) {
  auto items = FourItems();
  std::weak_ptr<bbItems> watch = items[1];
  CurrentItem = items[1];
  items[1]->Remove();
  items[1].reset();
  ASSERT_FALSE(watch.expired()) << "the walk variable still holds it";
  CurrentItem->X = 7;   // still usable
  CurrentItem.reset();
  EXPECT_TRUE(watch.expired()) << "released once nothing refers to it";

  // Emptying a list releases every record nothing else holds.
  std::weak_ptr<bbItems> first = items[0];
  items.clear();
  CreateRecordLists();
  EXPECT_TRUE(first.expired());
}

TEST(RecordList, NewAppendsToItsOwnList) {
  ResetGameState();
  CreateSingleRecords();
  auto a = bbEnemies::New();
  auto b = bbEnemies::New();
  auto trap = bbTraps::New();
  EXPECT_EQ(EnemyList->Count(), 2);
  EXPECT_EQ(EnemyList->Last(), b);
  EXPECT_EQ(TrapList->First(), trap);
  EXPECT_EQ(PlayerList->Count(), 1);
  EXPECT_EQ(PlayerList->First(), Player);
  EXPECT_EQ(ExitDoorList->First(), ExitDoor);
  EXPECT_EQ(GameList->First(), Game);
  EXPECT_EQ(BackDropList->Count(), 0);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(a->Visible, 0);
}

TEST(RecordList, NeighboursAndMoves) {
  auto items = FourItems();
  EXPECT_EQ(items[0]->Before(), nullptr);
  EXPECT_EQ(items[3]->After(), nullptr);
  EXPECT_EQ(items[1]->After(), items[2]);
  EXPECT_EQ(items[2]->Before(), items[1]);

  items[3]->InsertBefore(items[0]);
  EXPECT_EQ(ListedXs(), (std::vector<int>{3, 0, 1, 2}));
  items[3]->InsertAfter(items[1]);
  EXPECT_EQ(ListedXs(), (std::vector<int>{0, 1, 3, 2}));

  // Removing keeps _list and _link; removing again changes nothing.
  items[1]->Remove();
  EXPECT_FALSE(items[1]->_list.expired());
  EXPECT_NE(items[1]->_link, nullptr);
  items[1]->Remove();
  EXPECT_EQ(ListedXs(), (std::vector<int>{0, 3, 2}));
}

TEST(RecordList, Utilities) {
  struct Case {
    const char* name;
    std::function<void(const RecordRef&)> utility;
    std::vector<int> left;
  };
  for (const Case& c : std::vector<Case>{{"last", RemoveLastOfType, {0, 1, 2}},
                                         {"first", RemoveFirstOfType, {1, 2, 3}},
                                         {"all", RemoveAllOfType, {}}}) {
    SCOPED_TRACE(c.name);
    auto items = FourItems();
    c.utility(items[1]);
    EXPECT_EQ(ListedXs(), c.left);
    c.utility(nullptr);   // none does nothing
    EXPECT_EQ(ListedXs(), c.left);
  }
  EXPECT_EQ(LegacyIdentity2(-7), -7);
}

class CountedStringTest : public PlatformTest {};

TEST_F(CountedStringTest, LengthIsCheckedBeforeReading) {
  auto withLength = [](int n, const std::string& rest) {
    Bytes bytes = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                   static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
    // g++ 12 in a Release build reports the insert below as reading or
    // writing past the vector's old end (-Warray-bounds, -Wstringop-overread):
    // a false positive of its checks on the inlined growth of std::vector,
    // which copies into the new, larger buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#ifndef __clang__   // a check of g++ alone
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    bytes.insert(bytes.end(), rest.begin(), rest.end());
#pragma GCC diagnostic pop
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"three letters", withLength(3, "abcdef"), "abc"},
      {"zero length", withLength(0, "abc"), ""},
      {"negative length", withLength(-1, "abc"), ""},
      {"above the limit", withLength(1048576, "abc"), ""},
      {"longer than the file", withLength(5, "ab"), ""},
      {"no length at all", Bytes{1, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("counted.bin", c.bytes);
    Stream stream = OpenForReading("counted.bin");
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadCountedString(stream), c.expected);
    CloseByteStream(stream);
  }
}
