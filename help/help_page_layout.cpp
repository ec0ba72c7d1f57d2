/*
 * Turns a page of styled pieces into placed lines. Layout drops the old result and carries one y
 * through the paragraphs. In each paragraph the pieces are first cut into runs with an x, while
 * side pictures narrow the room for the text after them; a second pass groups the runs into lines
 * and gives them their y. The layout owns runs and fonts; lines and the picture list only point at
 * them, so those pointers end with the next Layout or Clear.
 */
#include "help/help_page_layout.h"

#include <algorithm>

#include "graphics/gdi_text.h"
#include "graphics/skin_bank.h"
#include "help/skin_entry_name.h"

namespace help {
namespace {

bool SameFont(const platform::FontDescription& a, const platform::FontDescription& b) {
  return a.face == b.face && a.height == b.height && a.width == b.width && a.weight == b.weight &&
         a.italic == b.italic && a.underline == b.underline;
}

bool Measure(const platform::Font* font, std::u16string_view text, int& width, int& height) {
  width = 0;
  height = 0;
  return MeasureGdiText(font, text.data(), static_cast<int>(text.size()), width, height);
}

bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The length of the character at the index: one unit, or two for a surrogate pair.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
  return at + 1 < text.size() && IsLeadSurrogate(text[at]) ? 2 : 1;
}

// The text up to and including its first blank.
std::u16string_view FirstWord(std::u16string_view text) {
  const std::size_t blank = text.find(u' ');
  return blank == std::u16string_view::npos ? text : text.substr(0, blank + 1);
}

// The width of the text, measured a piece at a time and only until it reaches the limit,
// so that a very long word costs no more than a line. The text service's widths are sums
// of advances, so the pieces add up to the width of the whole.
int WidthUpTo(const platform::Font* font, std::u16string_view text, int limit, int& height) {
  constexpr std::size_t kPiece = 64;
  int width = 0;
  height = 0;
  // Stopping early keeps the answer usable: with limit 100 and pieces 80 wide, the loop ends at
  // 160, which already says the text does not fit.
  while (!text.empty() && width < limit) {
    std::size_t length = std::min(kPiece, text.size());
    // A piece must not end between the halves of a surrogate pair, so it then takes 65 units
    // instead of 64.
    if (length < text.size() && IsLeadSurrogate(text[length - 1])) ++length;
    int pieceWidth = 0;
    Measure(font, text.substr(0, length), pieceWidth, height);
    width += pieceWidth;
    text.remove_prefix(length);
  }
  return width;
}

}  // namespace

void HelpPageLayout::Clear() {
  // Pointers go before what they point at: lines and pictures_ refer to runs_, and text runs refer
  // to fonts_.
  headerLines_.clear();
  bodyLines_.clear();
  pictures_.clear();
  runs_.clear();
  fonts_.clear();
  headerHeight_ = 0;
}

void HelpPageLayout::Layout(const HelpPage& page, int width, int top, SkinBank* skins) {
  Clear();
  skins_ = skins;
  int y = top;
  for (const HelpParagraph& paragraph : page.paragraphs) LayoutParagraph(paragraph, width, y);
}

void HelpPageLayout::LayoutParagraph(const HelpParagraph& paragraph, int width, int& y) {
  if (paragraph.elements.empty()) return;
  // The last element decides the alignment of the whole paragraph, even when it is a picture.
  const std::u16string_view alignment = paragraph.elements.back()->align;
  int margin = 0;
  std::vector<HelpItem*> runs;
  for (const std::unique_ptr<HelpElement>& element : paragraph.elements) {
    if (element->Kind() == kHelpTextKind) {
      LayoutText(static_cast<const HelpText&>(*element), width, margin, runs);
    } else {
      // Width and margin are changed through references, so a picture affects the pieces after it,
      // and the final values serve the grouping and alignment below.
      PlaceImage(static_cast<const HelpImage&>(*element), width, margin, runs);
    }
  }

  HelpLine line;
  for (HelpItem* run : runs) {
    // A run at the margin opens a new line only once the current one holds text; pictures alone
    // give height 0 and stay with the text that follows.
    if (run->x == margin) {
      line.ComputeHeight();
      if (line.height > 0) {
        FinishLine(line, alignment, width, paragraph.header, y);
        line = HelpLine{};
      }
    }
    line.runs.push_back(run);
  }
  FinishLine(line, alignment, width, paragraph.header, y);
}

void HelpPageLayout::FinishLine(HelpLine& line, std::u16string_view alignment, int width,
                                bool header, int& y) {
  line.ComputeHeight();
  // Done before the height test, so that pictures without text still get their y.
  line.PlaceRuns(y);
  if (line.height == 0) return;
  line.Align(alignment, width);
  y += line.height;
  if (header) {
    headerHeight_ += line.height;
    headerLines_.push_back(std::move(line));
  } else {
    bodyLines_.push_back(std::move(line));
  }
}

void HelpPageLayout::LayoutText(const HelpText& piece, int width, int margin,
                                std::vector<HelpItem*>& runs) {
  const platform::Font* font = RunFont(piece);
  std::u16string_view rest = piece.content;
  // After a picture 50 wide at the right of a width of 300, width is 247 and x starts at 297, so
  // nothing fits and the text wraps to the margin.
  int x = runs.empty() ? margin : runs.back()->x + runs.back()->width;
  while (!rest.empty()) {
    Fit fit = x < width ? FitWords(font, rest, width - x) : Fit{};
    // A word is cut only at the margin; elsewhere it may still fit on a fresh line. At least one
    // character is taken, so the loop ends even when no room is left.
    if (fit.length == 0 && x == margin) fit = FitCharacters(font, FirstWord(rest), width - x);
    if (fit.length == 0) {
      x = margin;
      continue;
    }
    auto run = std::make_unique<HelpTextRun>(font, piece.colour);
    run->text = rest.substr(0, fit.length);
    run->x = x;
    run->width = fit.width;
    run->height = fit.height;
    runs.push_back(run.get());
    runs_.push_back(std::move(run));
    rest.remove_prefix(fit.length);
    x += fit.width;
  }
}

HelpPageLayout::Fit HelpPageLayout::FitWords(const platform::Font* font, std::u16string_view text,
                                             int room) {
  Fit fit;
  while (fit.length < text.size()) {
    const std::size_t blank = text.find(u' ', fit.length);
    const std::size_t end = blank == std::u16string_view::npos ? text.size() : blank + 1;
    int height = 0;
    const int width =
        fit.width + WidthUpTo(font, text.substr(fit.length, end - fit.length), room - fit.width, height);
    // In a room of 100, a first word of 40 fits; a second of 70 makes 110 and ends the loop,
    // leaving the first word with its blank.
    if (width >= room) break;
    fit = {end, width, height};
  }
  return fit;
}

HelpPageLayout::Fit HelpPageLayout::FitCharacters(const platform::Font* font,
                                                  std::u16string_view text, int room) {
  Fit fit;
  while (fit.length < text.size()) {
    const std::size_t end = fit.length + CharacterLength(text, fit.length);
    int width = 0;
    int height = 0;
    Measure(font, text.substr(fit.length, end - fit.length), width, height);
    if (fit.length > 0 && fit.width + width >= room) break;
    fit = {end, fit.width + width, height};
  }
  return fit;
}

void HelpPageLayout::PlaceImage(const HelpImage& image, int& width, int& margin,
                                std::vector<HelpItem*>& runs) {
  // A missing entry leaves the size untouched: such a picture takes no room and draws
  // nothing, but still moves the text as its alignment says.
  int pictureWidth = 0;
  int pictureHeight = 0;
  if (skins_ != nullptr) skins_->GetSkinPixels(SkinEntryName(image.content), pictureWidth, pictureHeight);

  auto run = std::make_unique<HelpImageRun>(skins_);
  run->text = image.content;
  run->width = pictureWidth;
  run->height = pictureHeight;
  if (image.align == u"Left") {
    margin = pictureWidth + kPictureGap;
  } else if (image.align == u"Right") {
    run->x = width - pictureWidth - kPictureGap;
    width = run->x;
  } else if (image.align == u"Center") {
    // A centred picture leaves margin and width alone, so wrapped lines do not flow around it.
    run->x = (width - pictureWidth) / 2;
  }
  runs.push_back(run.get());
  pictures_.push_back(run.get());
  runs_.push_back(std::move(run));
}

const platform::Font* HelpPageLayout::RunFont(const HelpText& piece) {
  const platform::FontDescription description{
      piece.faceName,
      std::clamp(piece.size, -kTallestHelpText, kTallestHelpText),
      0,
      piece.bold ? platform::FW_BOLD : platform::FW_NORMAL,
      piece.italic,
      piece.underline,
  };
  // The description holds the clamped size, so pieces of size 200 and 128 that are otherwise alike
  // share one font.
  for (const auto& [known, font] : fonts_) {
    if (SameFont(known, description)) return font.get();
  }
  fonts_.emplace_back(description, platform::CreateFont(description));
  return fonts_.back().second.get();
}

}  // namespace help
