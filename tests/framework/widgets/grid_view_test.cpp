/*
 * Checks how a grid stores items under unique keys, scrolls by rows and selects by pen, key press
 * or call. The tests on the grid's own state create it without a parent and own it through a
 * unique_ptr, while those that tap or paint add it to the probe screen. MakeGrid gives both the
 * same layout of 4 columns and 3 visible rows, from which the expected indexes follow.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/ui/messages.h"
#include "framework/ui/picture_grid.h"
#include "platform/random.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

using framework::PictureGrid;

// Each index gets its own last character: Key(0) is "kA" and Key(21) is "kV".
std::u16string Key(int i) { return u"k" + std::u16string(1, static_cast<char16_t>(u'A' + i)); }

// 10 x 10 pictures in 20 x 20 cells: 4 columns and 3 rows, the cell block starting 5 pixels
// inside the grid.
PictureGrid* MakeGrid(framework::UiObject* parent, std::int32_t mode, int items) {
  auto* grid = new PictureGrid(50, 20, 20, 88, 68, mode, 10, 10, parent);
  for (int i = 0; i < items; ++i) {
    // The items share one bitmap and differ in key and value, so Key(1) has the value 101.
    grid->AddPicture(Key(i), u"", TestSkins().GetSkinBitmap("smile"), 100 + i, -1);
  }
  return grid;
}

TEST(GridView, ScrollsByWholeRowsAndKeepsTheLastPageFull) {
  std::unique_ptr<PictureGrid> grid(MakeGrid(nullptr, framework::SELECT_SINGLE, 25));
  ASSERT_EQ(grid->GetColumnCount(), 4);
  ASSERT_EQ(grid->GetVisibleRows(), 3);
  std::vector<int> down;
  for (int i = 0; i < 5; ++i) {
    grid->ScrollDown(1);
    down.push_back(grid->GetFirstVisibleIndex());
  }
  // Twelve items are visible, so the first visible index can be at most 25 - 12 = 13. The fourth
  // step is cut from 16 to 13, and the fifth changes nothing.
  EXPECT_EQ(down, (std::vector<int>{4, 8, 12, 13, 13}));
  std::vector<int> up;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(grid->ScrollUp(1));
    up.push_back(grid->GetFirstVisibleIndex());
  }
  // Going up takes 4 off each time from 13, so the rows start at other indexes than on the way
  // down. The last step stops at 0, and ScrollUp returns false once nothing is left to scroll.
  EXPECT_EQ(up, (std::vector<int>{9, 5, 1, 0}));
  EXPECT_FALSE(grid->ScrollUp(1));
}

TEST(GridView, RemovingBeforeTheFirstVisibleItemMovesItBack) {
  std::unique_ptr<PictureGrid> grid(MakeGrid(nullptr, framework::SELECT_SINGLE, 25));
  grid->ScrollDown(2);
  ASSERT_EQ(grid->GetFirstVisibleIndex(), 8);
  // Removing the first visible item itself, or one after it, leaves the index alone. Removing
  // index 3 lowers it from 8 to 7, so the same item stays at the top.
  EXPECT_TRUE(grid->RemoveItemAt(8));
  EXPECT_TRUE(grid->RemoveItem(Key(12)));
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 8);
  EXPECT_TRUE(grid->RemoveItemAt(3));
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 7);
  // 22 items are left, so 21 is the last valid index.
  EXPECT_FALSE(grid->RemoveItemAt(22));
  EXPECT_EQ(grid->GetItemCount(), 22);
}

TEST(GridView, KeysAreUniqueAndWalkedInOrder) {
  std::unique_ptr<PictureGrid> grid(MakeGrid(nullptr, framework::SELECT_SINGLE, 3));
  // A key already present is refused and the stored item keeps its value, 101 instead of 7.
  EXPECT_FALSE(grid->AddPicture(Key(1), u"again", nullptr, 7, -1));
  EXPECT_EQ(grid->GetItemCount(), 3);
  EXPECT_EQ(grid->GetItemValue(Key(1)), 101);
  ASSERT_NE(grid->GetFirstKey(), nullptr);
  EXPECT_EQ(*grid->GetFirstKey(), Key(0));
  EXPECT_EQ(*grid->GetNextKey(Key(1)), Key(2));
  // The last key and an unknown key both give null, so a walk cannot tell the two apart.
  EXPECT_EQ(grid->GetNextKey(Key(2)), nullptr);
  EXPECT_EQ(grid->GetNextKey(u"absent"), nullptr);
  grid->RemoveAll();
  EXPECT_EQ(grid->GetFirstKey(), nullptr);
  EXPECT_EQ(grid->GetSelectedKey(), nullptr);
}

// The grid scrolls only as far as needed: a row below the view becomes the last visible one, a row
// above it the first. Item 21 is in row 21 / 4 = 5, so row 3 comes first, at index 3 * 4 = 12.
TEST(GridView, SelectingAKeyScrollsItsRowIntoView) {
  std::unique_ptr<PictureGrid> grid(MakeGrid(nullptr, framework::SELECT_SINGLE, 25));
  grid->SetSelectedKey(Key(21));  // row 5: the last visible row, so rows 3 to 5 show
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 12);
  grid->SetSelectedKey(Key(5));  // row 1 becomes the first visible row
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 4);
  ASSERT_NE(grid->GetSelectedKey(), nullptr);
  EXPECT_EQ(*grid->GetSelectedKey(), Key(5));
}

// A grid whose values are the caller's own.
class PlainGrid : public framework::GridView {
 public:
  explicit PlainGrid(framework::UiObject* parent)
      : GridView(51, 0, 0, 100, 100, framework::SELECT_SINGLE, 20, 20, parent) {}
  int DrawItem(Canvas*, const CanvasRect&, const std::u16string&, void*, bool, bool) override {
    return 1;
  }
};

TEST_F(WidgetScreenTest, AutomaticKeysStayUniqueWithinOneMillisecond) {
  // The clock stands still here, so only the random part tells the keys apart.
  platform::SeedRand(1);
  auto* grid = Add(new PlainGrid(screen));
  // The grid keeps the addresses of these values, and static storage lets them outlive it.
  static int values[400];
  for (int& value : values) ASSERT_TRUE(grid->MakeItemKey(&value));
  // The set merges equal keys, so a single collision would bring its size below 400.
  std::set<std::u16string> keys;
  for (int i = 0; i < grid->GetItemCount(); ++i) keys.insert(*grid->GetKeyAt(i));
  EXPECT_EQ(keys.size(), 400u);
  void* found = nullptr;
  ASSERT_TRUE(grid->FindItem(*grid->GetKeyAt(399), &found));
  EXPECT_EQ(found, &values[399]);
}

// Ten items fill two rows and the first two cells of the third; the remaining visible cells are
// empty.
class GridTapTest : public WidgetScreenTest {
 protected:
  PictureGrid* Grid(std::int32_t mode) {
    grid = Add(MakeGrid(screen, mode, 10));
    Repaint();
    return grid;
  }
  PictureGrid* grid = nullptr;
};

TEST_F(GridTapTest, ATapSelectsTheCellDrawnUnderThePen) {
  Grid(framework::SELECT_SINGLE);
  // Cells start at 20 + 5 on screen; pictures are centred in them, the current one framed.
  EXPECT_TRUE(Shows(33, 33, kGold));
  // (46 - 25) / 20 gives column 1 in row 0, hence item 1. The next tap is in column 0 of row 1,
  // hence item 4.
  driver.Tap(46, 26);
  ASSERT_NE(grid->GetSelectedKey(), nullptr);
  EXPECT_EQ(*grid->GetSelectedKey(), Key(1));
  driver.Tap(26, 46);
  EXPECT_EQ(*grid->GetSelectedKey(), Key(4));
  EXPECT_EQ(NotifyCodes(log, 50),
            (std::vector<std::uint16_t>{framework::NOTIFY_CHANGED, framework::NOTIFY_CHANGED}));
  // The selected picture is tinted.
  EXPECT_FALSE(Shows(33, 53, kGold));
  EXPECT_TRUE(Shows(33, 33, kGold));
  driver.Tap(66, 66);  // a cell without an item
  // (66, 66) is column 2 of row 2, index 10, while the last item is 9. Such a tap keeps the
  // selection.
  EXPECT_EQ(*grid->GetSelectedKey(), Key(4));
}

// A grid that selects nothing does not take the pen down, so the message goes on to the screen's
// own handler.
TEST_F(GridTapTest, WithoutSelectionATapIsLeftToTheScreen) {
  Grid(framework::SELECT_NONE);
  driver.Tap(26, 26);
  EXPECT_EQ(grid->GetSelectedKey(), nullptr);
  EXPECT_EQ(test_support::CountOf(log, kScreen, platform::WM_LBUTTONDOWN), 1u);
  EXPECT_TRUE(NotifyCodes(log, 50).empty());
}

TEST_F(GridTapTest, MultipleSelectionTogglesOnEachTap) {
  Grid(framework::SELECT_MULTI);
  driver.Tap(26, 26);
  driver.Tap(46, 26);
  EXPECT_EQ(grid->GetSelectedKeyCount(), 2);
  driver.Tap(26, 26);
  EXPECT_FALSE(grid->IsKeySelected(Key(0)));
  EXPECT_TRUE(grid->IsKeySelected(Key(1)));
  // Deselecting is reported as well, so three taps give three notifications.
  EXPECT_EQ(NotifyCodes(log, 50).size(), 3u);
}

// No item has been tapped yet, so the current one is still the first.
TEST_F(GridTapTest, EnterSentToTheGridSelectsTheCurrentItem) {
  Grid(framework::SELECT_SINGLE);
  std::int32_t handled = 0;
  framework::SendWidgetMessage(grid, platform::WM_KEYUP, platform::VK_RETURN, 0, &handled);
  EXPECT_EQ(handled, 1);
  ASSERT_NE(grid->GetSelectedKey(), nullptr);
  EXPECT_EQ(*grid->GetSelectedKey(), Key(0));
}

TEST_F(WidgetScreenTest, ScrollButtonsMoveTheGridAndRepaintTheScreen) {
  auto* grid = Add(MakeGrid(screen, framework::SELECT_SINGLE, 25));
  grid->SetBackground(TestSkins(), "gridBack");
  // The first argument is the direction, true for down. Positions are relative to the grid at (20,
  // 20), so the buttons start at (90, 20) and (90, 78) on screen.
  grid->AddScrollButton(false, 70, 0, TestSkins(), "scrollUp", "scrollDown", nullptr);
  grid->AddScrollButton(true, 70, 58, TestSkins(), "scrollDown", "scrollUp", nullptr);
  Repaint();
  EXPECT_TRUE(Shows(21, 21, kNavy));
  const int paints = screen->paints;
  driver.Tap(95, 82);
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 4);
  EXPECT_GT(screen->paints, paints);
  driver.Tap(95, 22);
  EXPECT_EQ(grid->GetFirstVisibleIndex(), 0);
  // The tap at (95, 82) also lies over the cell of a visible item, so this shows that the button
  // takes the pen before the grid can select.
  EXPECT_EQ(grid->GetSelectedKey(), nullptr);
}

}  // namespace
}  // namespace widget_tests
