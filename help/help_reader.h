#pragma once
// Reads the help document's markup into its page model, one level of elements at a time:
// Help checks the document's three root attributes, Page starts a page, Paragraph a
// paragraph of the last page, Text and Img add a piece to its last paragraph. Every other
// element is skipped, but what it holds is read.
#include <string_view>

#include "help/help_document.h"
#include "help/xml_tag_scanner.h"

namespace help {

// Levels nested deeper than this are not read: the help document needs four, and a damaged
// one must not run the reader out of stack.
inline constexpr int kDeepestHelpLevel = 32;

// Reads one level of the text (and the levels inside it) with the scanner, appending to the
// pages. False when the document is rejected: a root with other attributes, or a piece
// before the page or paragraph it belongs to. What was read before stays in the pages.
bool ReadHelpLevel(XmlTagScanner& scanner, std::u16string_view text, HelpPages& pages,
                   int depth = 0);

}  // namespace help
