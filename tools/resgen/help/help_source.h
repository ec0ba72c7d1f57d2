#pragma once
// The help document: a readable source in resources/help/ turned into the markup that the
// help screen reads (UTF-16, pages of paragraphs of text pieces and pictures). Source lines:
//
//   page                       starts the next page (one per tab of the help screen)
//   title <text>               the page's heading, which stays put while the body scrolls
//   heading <text>             a bold line in the body
//   text <text>                a paragraph; *words* between stars are set in bold
//   picture <entry> <text>     a paragraph that starts with a picture of the UI bank, the
//                              text flowing beside it
//   space                      an empty line
//   # ...                      a comment
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/resgen/resource_index.h"

namespace resgen::help {

inline constexpr std::string_view kHelpType = "XML";
inline constexpr int kHelpId = 107;
inline constexpr int kPageCount = 7;

struct PictureSize {
  int width = 0;
  int height = 0;
};
// The pictures a document may name: the UI bank's entries and their sizes.
using PictureSizes = std::map<std::string, PictureSize, std::less<>>;

struct HelpMarkup {
  std::u16string markup;
  std::string error;  // empty when the source was converted
};

// Converts the source, checking what the help reader cannot show: a page count other than
// kPageCount, a picture that the bank lacks or that leaves no room for text, a picture
// without text, a '<' in a text, an unclosed bold.
HelpMarkup ConvertHelpSource(std::string_view source, const PictureSizes& pictures);

// The markup as the resource holds it: UTF-16LE after a byte-order mark.
std::vector<std::uint8_t> EncodeHelpResource(std::u16string_view markup);

// Converts the source and writes it as out/XML-107.xml, added to the index.
bool WriteHelpDocument(std::string_view source, const PictureSizes& pictures,
                       const std::filesystem::path& out, std::vector<GeneratedResource>& index);

}  // namespace resgen::help
