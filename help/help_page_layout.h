#pragma once
// One help page laid out into lines for a text column of a given width: each text piece in
// its own system font, cut at blanks into runs that fit what is left of the line; pictures
// at the left (the text flowing beside them), at the right or in the middle. Header lines
// are kept apart from the body lines that scroll.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "help/help_document.h"
#include "help/help_line.h"
#include "platform/text.h"

class SkinBank;

namespace help {

// The gap between a picture and the text beside it.
inline constexpr int kPictureGap = 3;
// Text pieces are set no taller than this: a taller line could not be read in the help box,
// and a damaged document must not ask for giant glyphs.
inline constexpr int kTallestHelpText = 128;

class HelpPageLayout {
 public:
  HelpPageLayout() = default;
  HelpPageLayout(const HelpPageLayout&) = delete;
  HelpPageLayout& operator=(const HelpPageLayout&) = delete;

  // Lays the page out from the top row down, lines no wider than width; pictures come from
  // the bank (none without one). The previous layout goes first.
  void Layout(const HelpPage& page, int width, int top, SkinBank* skins);
  // Deletes every line, run and font.
  void Clear();

  const std::vector<HelpLine>& HeaderLines() const { return headerLines_; }
  const std::vector<HelpLine>& BodyLines() const { return bodyLines_; }
  // Every picture of the page in the order it was placed, also those of dropped lines.
  const std::vector<const HelpImageRun*>& Pictures() const { return pictures_; }
  int HeaderHeight() const { return headerHeight_; }

 private:
  // A prefix of a text that fits, and its extent.
  struct Fit {
    std::size_t length = 0;
    int width = 0;
    int height = 0;
  };

  void LayoutParagraph(const HelpParagraph& paragraph, int width, int& y);
  void LayoutText(const HelpText& piece, int width, int margin, std::vector<HelpItem*>& runs);
  void PlaceImage(const HelpImage& image, int& width, int& margin, std::vector<HelpItem*>& runs);
  // Keeps a line with text in it and moves y below it; a line of pictures only is not kept,
  // its pictures stay where the line would have started.
  void FinishLine(HelpLine& line, std::u16string_view alignment, int width, bool header, int& y);
  // One font for every piece of the same description, made on first use.
  const platform::Font* RunFont(const HelpText& piece);

  // The longest run of whole words that is narrower than room.
  static Fit FitWords(const platform::Font* font, std::u16string_view text, int room);
  // For a word that no line can hold: as many characters as are narrower than room, and
  // at least one, so that the layout always moves on.
  static Fit FitCharacters(const platform::Font* font, std::u16string_view text, int room);

  SkinBank* skins_ = nullptr;
  std::vector<std::unique_ptr<HelpItem>> runs_;
  std::vector<HelpLine> headerLines_;
  std::vector<HelpLine> bodyLines_;
  std::vector<const HelpImageRun*> pictures_;
  int headerHeight_ = 0;
  std::vector<std::pair<platform::FontDescription, platform::UniqueFont>> fonts_;
};

}  // namespace help
