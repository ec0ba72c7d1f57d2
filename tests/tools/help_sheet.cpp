// help_sheet: draws every page of the help document whole, unscrolled, side by side, laid
// out and drawn by the help view, to read it as a player sees it.
//   help_sheet <output.png>
#include <cstdio>
#include <string>

#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "help/help_resource.h"
#include "help/help_view.h"
#include "tests/tools/sheet_picture.h"

namespace {

constexpr int kWidth = 198;       // the help screen's line width
constexpr int kBodyHeight = 126;  // what the help box shows of a page's body at once
constexpr int kPageGap = 12;
constexpr int kPageHeight = 640;
constexpr Colour kPanel = MakeColour(0x98, 0xD0, 0xA8);
constexpr Colour kCut = MakeColour(200, 40, 40);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_sheet <output.png>\n");
    return 2;
  }
  SkinBank bank;
  if (bank.LoadSkinBank(102) != 1) return 1;
  const std::u16string text = help::LinkedHelpDocument();
  const auto length = static_cast<std::int64_t>(text.size());

  help::HelpView counter(1, {0, 0, 1, 1}, {0, 0, 1, 1}, nullptr, nullptr);
  counter.LoadDocument(text.data(), length);
  const int pages = counter.GetPageCount();
  if (pages == 0) return 1;

  Canvas canvas(pages * (kWidth + kPageGap), kPageHeight);
  for (int page = 0; page < pages; ++page) {
    const int left = page * (kWidth + kPageGap);
    canvas.FillRect(left, 0, kWidth - 1, kPageHeight - 1, kPanel, kPanel, 100);
    // A column as tall as the sheet, so that nothing of the page is scrolled away.
    help::HelpView view(1, {left, 0, left + kWidth + 1, kPageHeight},
                        {left, 0, left + kWidth + 1, kPageHeight}, nullptr, nullptr);
    view.SetSkin(&bank);
    view.LoadDocument(text.data(), length);
    view.ShowPage(page, &canvas, true);
    // Where the help box cuts the page before it is scrolled.
    const int cut = view.BodyTop() + kBodyHeight;
    for (int x = left; x < left + kWidth; x += 4) canvas.DrawLine(x, cut, x + 1, cut, 1, kCut);
  }

  SheetPicture sheet(canvas.GetWidth(), canvas.GetHeight());
  for (int y = 0; y < canvas.GetHeight(); ++y) {
    for (int x = 0; x < canvas.GetWidth(); ++x) {
      const Colour pixel = canvas.GetBitmap()->GetPixel(x, y);
      sheet.Set(x, y, static_cast<std::uint8_t>(RedOf(pixel)), static_cast<std::uint8_t>(GreenOf(pixel)),
                static_cast<std::uint8_t>(BlueOf(pixel)));
    }
  }
  return SavePng(sheet, argv[1]) ? 0 : 1;
}
