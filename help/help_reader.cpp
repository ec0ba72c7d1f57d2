/*
 * Builds the page model by recursion over the markup. ReadHelpLevel walks the elements of one
 * level, passes each to HandleElement and then reads that element's content as a deeper level
 * before moving on to its next sibling. An element is handled before its content, so a page is in
 * place when its paragraphs arrive, and a new piece goes to the last paragraph of the last page. A
 * rejection at one depth ends the levels above it too.
 */
#include "help/help_reader.h"

#include <memory>
#include <string>

namespace help {
namespace {

// The root's attributes of the only document version the reader knows.
constexpr std::u16string_view kFormat = u"Tevlaro help";
constexpr std::u16string_view kVersion = u"2.0";
constexpr std::u16string_view kEncoding = u"unicode";

// A missing attribute reads as empty and so fails the match.
bool IsKnownRoot(std::u16string_view attributes) {
  return XmlTagScanner::GetAttribute(attributes, u"format") == kFormat &&
         XmlTagScanner::GetAttribute(attributes, u"version") == kVersion &&
         XmlTagScanner::GetAttribute(attributes, u"encoding") == kEncoding;
}

// A missing attribute gives 0, since the parser finds no digits in an empty value.
std::int32_t Number(std::u16string_view attributes, std::u16string_view name) {
  return ParseAttributeNumber(XmlTagScanner::GetAttribute(attributes, name));
}

bool Flag(std::u16string_view attributes, std::u16string_view name) {
  return ParseAttributeFlag(XmlTagScanner::GetAttribute(attributes, name));
}

void ReadCommon(const XmlTagScanner& scanner, HelpElement& element) {
  element.content = scanner.GetContent();
  std::u16string align = XmlTagScanner::GetAttribute(scanner.AttributeView(), u"align");
  // Without the attribute the element keeps the alignment it was built with.
  if (!align.empty()) element.align = std::move(align);
}

std::unique_ptr<HelpElement> ReadText(const XmlTagScanner& scanner) {
  const std::u16string_view attributes = scanner.AttributeView();
  auto text = std::make_unique<HelpText>();
  ReadCommon(scanner, *text);
  text->faceName = XmlTagScanner::GetAttribute(attributes, u"faceName");
  text->size = Number(attributes, u"size");
  text->bold = Flag(attributes, u"bold");
  text->italic = Flag(attributes, u"italic");
  text->underline = Flag(attributes, u"underline");
  // A negative number wraps to unsigned: -1 becomes 0xFFFFFFFF.
  text->colour = static_cast<std::uint32_t>(Number(attributes, u"color"));
  return text;
}

std::unique_ptr<HelpElement> ReadImage(const XmlTagScanner& scanner) {
  const std::u16string_view attributes = scanner.AttributeView();
  auto image = std::make_unique<HelpImage>();
  ReadCommon(scanner, *image);
  image->top = Number(attributes, u"top");
  image->left = Number(attributes, u"left");
  image->width = Number(attributes, u"width");
  image->height = Number(attributes, u"height");
  return image;
}

// Acts on the element the scanner found; false when it rejects the document.
bool HandleElement(const XmlTagScanner& scanner, HelpPages& pages) {
  const std::u16string_view name = scanner.NameView();
  if (name == u"Help") return IsKnownRoot(scanner.AttributeView());
  if (name == u"Page") {
    pages.emplace_back();
    return true;
  }
  if (name == u"Paragraph") {
    if (pages.empty()) return false;
    HelpParagraph& paragraph = pages.back().paragraphs.emplace_back();
    paragraph.header = Flag(scanner.AttributeView(), u"header");
    return true;
  }
  const bool text = name == u"Text";
  if (!text && name != u"Img") return true;
  if (pages.empty() || pages.back().paragraphs.empty()) return false;
  pages.back().paragraphs.back().elements.push_back(text ? ReadText(scanner) : ReadImage(scanner));
  return true;
}

}  // namespace

bool ReadHelpLevel(XmlTagScanner& scanner, std::u16string_view text, HelpPages& pages,
                   int depth) {
  // Reset refuses an empty text, which ends the level once the remainder runs out.
  while (scanner.Reset(text.data(), static_cast<std::int64_t>(text.size())) && scanner.Next()) {
    if (!HandleElement(scanner, pages)) return false;
    if (depth < kDeepestHelpLevel) {
      // The content needs its own scanner: this level's still holds the position that GetRemainder
      // uses below.
      XmlTagScanner inner;
      if (!ReadHelpLevel(inner, scanner.ContentView(), pages, depth + 1)) return false;
    }
    text = scanner.GetRemainder();
  }
  return true;
}

}  // namespace help
