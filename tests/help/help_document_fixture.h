#pragma once
// Small help documents for the tests, written in the help markup.
#include <string>
#include <string_view>

#include "help/help_document.h"

class SkinBank;

namespace help_tests {

// The root with the three attributes the reader accepts, around the given pages.
std::u16string Document(std::u16string_view body);
// A Text piece in Arial of the size, with extra attributes (for example u"bold=\"1\"").
std::u16string Text(std::u16string_view content, int size = 12, std::u16string_view extra = {});
// A picture of the interface bank's entry with the alignment.
std::u16string Img(std::u16string_view entry, std::u16string_view align = u"Left");
std::u16string Paragraph(std::u16string_view pieces, bool header = false);
std::u16string Page(std::u16string_view paragraphs);

// The program's interface skin bank, loaded once.
SkinBank& InterfaceSkins();

// Reads a whole text as the view does; the result says whether it was accepted.
struct ReadResult {
  bool accepted = false;
  help::HelpPages pages;
};
ReadResult Read(std::u16string_view text);

}  // namespace help_tests
