// help_sheet: draws every page of the help document whole, unscrolled, side by side, laid
// out as the help view lays it out, to read it as a player sees it.
//   help_sheet <output.png>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/skin_bank.h"
#include "platform/text.h"
#include "platform/text_codec.h"
#include "tests/tools/help_markup.h"
#include "tests/tools/sheet_picture.h"

namespace {

constexpr int kWidth = 199;       // the help box's text width
constexpr int kBodyHeight = 127;  // what the box shows of a page at once
constexpr int kPageGap = 12;
constexpr int kPageHeight = 640;

struct Run {
  std::u16string text;  // the words, or the picture's name
  int x = 0;
  int width = 0;
  int height = 0;
  const platform::Font* font = nullptr;  // null for a picture
  std::uint32_t colour = 0;
};

int Number(const HelpElement& element, std::u16string_view name) {
  return std::atoi(platform::Utf16ToUtf8(HelpAttribute(element.attributes, name)).c_str());
}

class PageDrawer {
 public:
  PageDrawer(SheetPicture& sheet, SkinBank& bank, int left) : sheet_(sheet), bank_(bank), left_(left) {}

  void Paragraph(const HelpElement& paragraph) {
    int margin = 0;
    std::vector<Run> runs;
    for (const HelpElement& element : HelpChildren(paragraph.content)) {
      if (element.name == u"Img") {
        int width = 0;
        int height = 0;
        bank_.GetSkinPixels(platform::Utf16ToUtf8(element.content), width, height);
        runs.push_back({element.content, 0, width, height, nullptr, 0});
        margin = width + 3;
      } else if (element.name == u"Text") {
        Text(element, margin, runs);
      }
    }
    Place(runs, margin);
  }

  // The bottom of what has been laid out so far.
  int Bottom() const { return y_; }

 private:
  // Cuts the text into runs at spaces, each as long as fits the rest of the line.
  void Text(const HelpElement& element, int margin, std::vector<Run>& runs) {
    fonts_.push_back(platform::CreateFont({u"Arial", Number(element, u"size"), 0,
                                           Number(element, u"bold") == 1 ? platform::FW_BOLD : platform::FW_NORMAL}));
    const platform::Font* font = fonts_.back().get();
    const auto colour = static_cast<std::uint32_t>(Number(element, u"color"));
    std::u16string_view rest = element.content;
    int x = runs.empty() ? margin : runs.back().x + runs.back().width;
    while (!rest.empty()) {
      std::size_t accepted = 0;
      int width = 0;
      int height = 0;
      for (std::size_t end = 0; x < kWidth && end < rest.size();) {
        const std::size_t space = rest.find(u' ', end);
        const std::size_t next = space == std::u16string_view::npos ? rest.size() : space + 1;
        int w = 0;
        int h = 0;
        platform::MeasureText(font, rest.substr(0, next), w, h);
        if (x + w >= kWidth && !(accepted == 0 && x == margin)) break;
        accepted = next;
        width = w;
        height = h;
        end = next;
        if (x + w >= kWidth) break;  // a word wider than the line stays on its own
      }
      if (accepted == 0) {
        x = margin;
        continue;
      }
      runs.push_back({std::u16string(rest.substr(0, accepted)), x, width, height, font, colour});
      rest.remove_prefix(accepted);
      x += width;
    }
  }

  // Groups the runs into lines (a run at the margin starts one) and draws them.
  void Place(const std::vector<Run>& runs, int margin) {
    std::vector<Run> line;
    const auto finish = [&] {
      int height = 0;
      for (const Run& run : line) {
        if (run.font) height = std::max(height, run.height);
      }
      if (height == 0) return;
      for (const Run& run : line) Draw(run, run.font ? y_ + height - run.height : y_);
      y_ += height;
      line.clear();
    };
    for (const Run& run : runs) {
      int height = 0;
      for (const Run& r : line) {
        if (r.font) height = std::max(height, r.height);
      }
      if (run.x == margin && height > 0) finish();
      line.push_back(run);
    }
    finish();
  }

  void Draw(const Run& run, int y) {
    if (run.font) {
      platform::PixelLayer24 layer{sheet_.rgb.data(), sheet_.width, sheet_.height, sheet_.width * 3};
      // The sheet is red, green, blue; the layer wants blue first, so swap the colour.
      const std::uint32_t c = run.colour;
      const std::uint32_t swapped = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
      platform::DrawText(layer, run.font, run.text,
                         {left_ + run.x, y, left_ + run.x + run.width, y + run.height}, platform::DT_NOPREFIX,
                         swapped, kPanel);
      return;
    }
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = bank_.GetSkinPixels(platform::Utf16ToUtf8(run.text), width, height);
    Colour key = 0;
    bank_.GetSkinColourKey(platform::Utf16ToUtf8(run.text), key);
    for (int row = 0; pixels && row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const std::uint8_t* p = pixels + (row * width + column) * 3;
        const std::uint32_t colour = p[2] | p[1] << 8 | p[0] << 16;
        if (colour != key) sheet_.Set(left_ + run.x + column, y + row, p[2], p[1], p[0]);
      }
    }
  }

  static constexpr std::uint32_t kPanel = 0x98D0A8;  // a light green, blue first

  SheetPicture& sheet_;
  SkinBank& bank_;
  int left_;
  std::vector<platform::UniqueFont> fonts_;
  int y_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_sheet <output.png>\n");
    return 2;
  }
  SkinBank bank;
  if (bank.LoadSkinBank(102) != 1) return 1;
  std::vector<HelpElement> pages;
  for (const HelpElement& help : HelpChildren(LinkedHelpText())) {
    for (const HelpElement& page : HelpChildren(help.content)) {
      if (page.name == u"Page") pages.push_back(page);
    }
  }
  SheetPicture sheet(static_cast<int>(pages.size()) * (kWidth + kPageGap), kPageHeight, 40);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int left = static_cast<int>(i) * (kWidth + kPageGap);
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) sheet.Set(left + x, y, 0xA8, 0xD0, 0x98);
    }
    PageDrawer drawer(sheet, bank, left);
    int headerBottom = -1;
    for (const HelpElement& paragraph : HelpChildren(pages[i].content)) {
      if (paragraph.name != u"Paragraph") continue;
      drawer.Paragraph(paragraph);
      if (HelpAttribute(paragraph.attributes, u"header") == u"1") headerBottom = drawer.Bottom();
    }
    // Where the box cuts the page before it is scrolled.
    for (int x = 0; x < kWidth; x += 2) sheet.Set(left + x, std::max(headerBottom, 0) + kBodyHeight, 200, 40, 40);
  }
  return SavePng(sheet, argv[1]) ? 0 : 1;
}
