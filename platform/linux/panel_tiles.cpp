/*
 * Finds the tiles of the landscape picture that changed between frames. MarkWritten collects bits
 * for the tiles drawn on; TakeChanged compares just those with the shown copy, updates the copy,
 * clears the marks and returns runs along tile rows, which MergedDownwards can join vertically.
 * The panel and the shown copy must have the same portrait layout, as both are addressed through
 * PanelRowOf.
 */
#include "platform/linux/panel_tiles.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::detail {
namespace {

constexpr std::size_t kTileColumnBytes = kTileSize * sizeof(std::uint16_t);

// Bits first to last (0 to 31) set.
constexpr std::uint32_t TileBits(int first, int last) {
  // TileBits(2, 4) takes 0b11111 and removes 0b11, leaving 0b11100.
  const std::uint32_t upTo = last >= 31 ? ~0u : (2u << last) - 1;
  return upTo & ~((1u << first) - 1);
}

// The tiles of a tile column (bits as in PanelTiles) whose pixels differ in the panel and
// the shown copy. A landscape column of a tile is a piece of a panel row, 8 words side by
// side; a tile found differing is not compared further.
std::uint32_t DifferingTiles(const std::uint16_t* panel, const std::uint16_t* shown, int tileX,
                             std::uint32_t tiles) {
  std::uint32_t differing = 0;
  for (int x = tileX * kTileSize; x < (tileX + 1) * kTileSize; ++x) {
    const std::uint16_t* now = panel + PanelRowOf(x);
    const std::uint16_t* before = shown + PanelRowOf(x);
    // Clearing the lowest set bit each time visits just the marked tiles not yet found differing.
    for (std::uint32_t left = tiles & ~differing; left != 0; left &= left - 1) {
      const int tileY = std::countr_zero(left);
      if (std::memcmp(now + tileY * kTileSize, before + tileY * kTileSize, kTileColumnBytes) != 0)
        differing |= 1u << tileY;
    }
  }
  return differing;
}

void CopyTiles(const std::uint16_t* panel, std::uint16_t* shown, int tileX, std::uint32_t tiles) {
  for (int x = tileX * kTileSize; x < (tileX + 1) * kTileSize; ++x) {
    for (std::uint32_t left = tiles; left != 0; left &= left - 1) {
      const std::size_t at = PanelRowOf(x) + std::countr_zero(left) * kTileSize;
      std::memcpy(shown + at, panel + at, kTileColumnBytes);
    }
  }
}

// Tile numbers are inclusive, and so are the resulting pixels: tiles 2 to 3 of tile row 1 give
// {16, 8, 31, 15}.
PictureArea TileRun(int first, int last, int tileY) {
  return PictureArea{first * kTileSize, tileY * kTileSize, (last + 1) * kTileSize - 1,
                     (tileY + 1) * kTileSize - 1};
}

}  // namespace

void PanelTiles::MarkWritten(const PictureArea& area) {
  // Landscape x runs along the panel's height. Clamping before the division keeps the column index
  // within written_ and the shifts in TileBits valid.
  const int left = std::max(area.left, 0);
  const int top = std::max(area.top, 0);
  const int right = std::min(area.right, kPanelHeight - 1);
  const int bottom = std::min(area.bottom, kPanelWidth - 1);
  if (left > right || top > bottom) return;
  const std::uint32_t bits = TileBits(top / kTileSize, bottom / kTileSize);
  for (int column = left / kTileSize; column <= right / kTileSize; ++column)
    written_[column] |= bits;
}

std::vector<PictureArea> PanelTiles::TakeChanged(const std::uint16_t* panel,
                                                 std::uint16_t* shown) {
  // Bit i of row j: tile i of tile row j changed.
  std::array<std::uint64_t, kTilesDown> changedRows{};
  for (int column = 0; column < kTilesAcross; ++column) {
    if (written_[column] == 0) continue;
    const std::uint32_t changed = DifferingTiles(panel, shown, column, written_[column]);
    CopyTiles(panel, shown, column, changed);
    // Marks are kept by column but runs go along rows, so the bits are regrouped here; 40 tile
    // columns need the 64-bit words.
    for (std::uint32_t left = changed; left != 0; left &= left - 1)
      changedRows[std::countr_zero(left)] |= 1ull << column;
  }
  Clear();
  std::vector<PictureArea> runs;
  for (int row = 0; row < kTilesDown; ++row) {
    for (std::uint64_t left = changedRows[row]; left != 0;) {
      const int first = std::countr_zero(left);
      // For 0b10110, first is 1 and length 2: tiles 1 to 2 form a run, their bits are cleared, and
      // tile 4 follows as its own run. A shift by 64 would be undefined, hence the separate case.
      const int length = std::countr_one(left >> first);
      runs.push_back(TileRun(first, first + length - 1, row));
      left &= ~(((length == 64 ? 0 : 1ull << length) - 1) << first);
    }
  }
  return runs;
}

// Relies on runs arriving top row first, so that an area above is complete up to the run's top.
// Past the limit the last area becomes a bounding box and may cover unchanged tiles. Unless runs
// is empty, `most` must be at least 1.
std::vector<PictureArea> MergedDownwards(const std::vector<PictureArea>& runs, std::size_t most) {
  std::vector<PictureArea> merged;
  for (const PictureArea& run : runs) {
    const auto above = std::find_if(merged.begin(), merged.end(), [&run](const PictureArea& a) {
      return a.left == run.left && a.right == run.right && a.bottom + 1 == run.top;
    });
    if (above != merged.end()) {
      above->bottom = run.bottom;
    } else if (merged.size() < most) {
      merged.push_back(run);
    } else {
      merged.back().Add(run);
    }
  }
  return merged;
}

}  // namespace platform::detail
