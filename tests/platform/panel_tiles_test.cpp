#include "platform/linux/panel_tiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::detail::MergedDownwards;
using platform::detail::PanelTiles;
using platform::detail::PictureArea;
using platform::detail::PanelRowOf;

bool operator==(const PictureArea& a, const PictureArea& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Panels {
  std::vector<std::uint16_t> panel =
      std::vector<std::uint16_t>(platform::kPanelWidth * platform::kPanelHeight, 7);
  std::vector<std::uint16_t> shown = panel;

  void Change(int x, int y) { ++panel[PanelRowOf(x) + y]; }
};

// Only written tiles are compared; a written tile that differs is reported as a run along its
// tile row and copied, so the next frame finds nothing; a write over the picture's edge keeps
// to the picture.
TEST(PanelTilesTest, WrittenTilesThatDifferAreTakenOnce) {
  Panels p;
  p.Change(9, 3);     // tile (1, 0)
  p.Change(16, 7);    // tile (2, 0), next to it
  p.Change(319, 239); // the last tile
  p.Change(100, 100); // changed, but nothing says it was written
  PanelTiles tiles;
  tiles.MarkWritten(PictureArea{0, 0, 20, 5});
  tiles.MarkWritten(PictureArea{300, 230, 400, 300});
  tiles.MarkWritten(PictureArea{50, 50, 60, 60});  // written, unchanged

  const std::vector<PictureArea> runs = tiles.TakeChanged(p.panel.data(), p.shown.data());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0] == (PictureArea{8, 0, 23, 7}));
  EXPECT_TRUE(runs[1] == (PictureArea{312, 232, 319, 239}));
  EXPECT_EQ(p.shown[PanelRowOf(9) + 3], p.panel[PanelRowOf(9) + 3]);
  EXPECT_NE(p.shown[PanelRowOf(100) + 100], p.panel[PanelRowOf(100) + 100]);

  EXPECT_TRUE(tiles.TakeChanged(p.panel.data(), p.shown.data()).empty());
  tiles.MarkWritten(PictureArea{0, 0, 319, 239});
  const std::vector<PictureArea> rest = tiles.TakeChanged(p.panel.data(), p.shown.data());
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_TRUE(rest[0] == (PictureArea{96, 96, 103, 103}));
}

TEST(PanelTilesTest, RunsOfTheSameColumnsMergeDownwardsUpToALimit) {
  const std::vector<PictureArea> runs = {{0, 0, 15, 7},   {40, 0, 47, 7}, {0, 8, 15, 15},
                                         {40, 8, 55, 15}, {0, 16, 15, 23}};
  const std::vector<PictureArea> merged = MergedDownwards(runs, 10);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_TRUE(merged[0] == (PictureArea{0, 0, 15, 23}));
  EXPECT_TRUE(merged[1] == (PictureArea{40, 0, 47, 7}));
  EXPECT_TRUE(merged[2] == (PictureArea{40, 8, 55, 15}));

  const std::vector<PictureArea> capped = MergedDownwards(runs, 2);
  ASSERT_EQ(capped.size(), 2u);
  EXPECT_TRUE(capped[0] == (PictureArea{0, 0, 15, 23}));
  EXPECT_TRUE(capped[1] == (PictureArea{40, 0, 55, 15}));
}

}  // namespace
