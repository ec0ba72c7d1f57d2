#pragma once
// The landscape picture in tiles of 8 x 8 pixels: which tiles drawing operations wrote since
// the last frame, and which of those now differ from what the window shows. A frame writes
// only the tiles that differ, so a change costs about what it covers, and a tile drawn over
// several times between two frames is compared once.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/linux/panel_enlarge.h"

namespace platform::detail {

inline constexpr int kTileSize = 8;
inline constexpr int kTilesAcross = kPanelHeight / kTileSize;
inline constexpr int kTilesDown = kPanelWidth / kTileSize;

class PanelTiles {
 public:
  // Notes that an area of the picture was written; the part outside the picture is ignored.
  void MarkWritten(const PictureArea& area);
  void Clear() { written_ = {}; }
  // The written tiles whose panel pixels differ from the shown ones: they are copied into the
  // shown picture and returned as areas, each a run of tiles along one tile row, top row
  // first. Nothing is written afterwards.
  std::vector<PictureArea> TakeChanged(const std::uint16_t* panel, std::uint16_t* shown);

 private:
  // Bit j of column i: tile j down in tile column i. Columns, as a column of tiles lies along
  // the rows of the portrait panel, which are compared piece after piece.
  std::array<std::uint32_t, kTilesAcross> written_{};
};

static_assert(kTilesAcross * kTileSize == kPanelHeight && kTilesDown * kTileSize == kPanelWidth);
static_assert(kTilesDown <= 32);

// Areas of the same columns on consecutive rows made one, in order of their tops; when more
// than `most` would remain, the last one takes in all the rest.
std::vector<PictureArea> MergedDownwards(const std::vector<PictureArea>& runs, std::size_t most);

}  // namespace platform::detail
