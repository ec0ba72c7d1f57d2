#include "platform/linux/panel_enlarge.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/window.h"

namespace {

using platform::detail::ColourTable;
using platform::detail::PictureArea;

// The table of a 0x00RRGGBB window: each channel widened with its top bits repeated.
ColourTable WidenedTable(std::uint32_t alpha) {
  ColourTable table;
  for (std::uint32_t v = 0; v < 32; ++v) {
    table.red[v] = ((v << 3 | v >> 2) << 16) | alpha;
    table.blue[v] = (v << 3 | v >> 2) | alpha;
  }
  for (std::uint32_t v = 0; v < 64; ++v) table.green[v] = ((v << 2 | v >> 4) << 8) | alpha;
  EXPECT_EQ(platform::detail::WidenedChannel(31, 5), 0xFF);
  EXPECT_EQ(platform::detail::WidenedChannel(63, 6), 0xFF);
  EXPECT_EQ(platform::detail::WidenedChannel(24, 6), (24 << 2) | 1);
  table.Classify();
  return table;
}

// The vector path writes what the pixel-by-pixel one writes, at every scale, for areas whose
// sides are and are not whole blocks, and nothing outside the area.
TEST(PanelEnlargeTest, VectorsWriteWhatPixelByPixelWrites) {
  std::vector<std::uint16_t> panel(platform::kPanelWidth * platform::kPanelHeight);
  unsigned seed = 99;
  for (std::uint16_t& pixel : panel) {
    seed = seed * 1103515245u + 12345u;
    pixel = static_cast<std::uint16_t>(seed >> 12);
  }
  const ColourTable table = WidenedTable(0xFF000000);
  ASSERT_TRUE(table.widenedRgb);
  for (int scale = 1; scale <= platform::detail::kLargestScale; ++scale) {
    for (const PictureArea area : {PictureArea{0, 0, 319, 239}, PictureArea{3, 5, 53, 27},
                                   PictureArea{312, 232, 319, 239}, PictureArea{100, 7, 100, 90}}) {
      const int width = (area.right - area.left + 1) * scale;
      const int height = (area.bottom - area.top + 1) * scale;
      const int pitch = (width + 5) * 4;
      std::vector<std::uint8_t> fast(static_cast<std::size_t>(pitch) * height, 0xAB);
      std::vector<std::uint8_t> slow = fast;
      platform::detail::EnlargePanelArea(panel.data(), area, scale, table, fast.data(), pitch);
      platform::detail::EnlargePanelAreaOneByOne(panel.data(), area, scale, table, slow.data(),
                                                 pitch);
      EXPECT_EQ(fast, slow) << "scale " << scale << ", area at " << area.left << ", " << area.top;
      EXPECT_EQ(fast[static_cast<std::size_t>(width) * 4], 0xAB);  // past the area's right side
    }
  }
}

TEST(PanelEnlargeTest, OnlyTablesOfWidenedChannelsTakeTheVectors) {
  ColourTable table = WidenedTable(0);
  EXPECT_TRUE(table.widenedRgb);
  table.green[5] ^= 1;
  table.Classify();
  EXPECT_FALSE(table.widenedRgb);
}

}  // namespace
