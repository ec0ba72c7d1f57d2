#pragma once
// The page model of the help document: pages of paragraphs, each paragraph a row of text
// pieces (each with its own font and colour) and pictures named after skin entries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace help {

inline constexpr int kHelpTextKind = 1;
inline constexpr int kHelpImageKind = 2;

class HelpElement {
 public:
  virtual ~HelpElement() = default;
  virtual int Kind() const = 0;

  // The characters between the element's tags.
  std::u16string content;
  // "Left", "Right" or "Center"; any other value lays out as "Left" does.
  std::u16string align = u"Left";
};

class HelpText : public HelpElement {
 public:
  int Kind() const override { return kHelpTextKind; }

  std::u16string faceName;
  std::int32_t size = 0;  // the font height
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint32_t colour = 0;  // COLORREF, red in the low byte
};

// The content names an entry of the interface skin bank.
class HelpImage : public HelpElement {
 public:
  int Kind() const override { return kHelpImageKind; }

  // Read and kept; the layout takes the picture's own size instead.
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct HelpParagraph {
  std::vector<std::unique_ptr<HelpElement>> elements;
  // Header paragraphs stay at the top of the view while the rest scrolls.
  bool header = false;
};

struct HelpPage {
  std::vector<HelpParagraph> paragraphs;
};

using HelpPages = std::vector<HelpPage>;

}  // namespace help
