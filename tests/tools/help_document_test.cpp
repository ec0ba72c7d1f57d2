// The help document linked into the program, read with the game's help scanner, and the
// converter's checks on its source.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/skin_bank.h"
#include "help/help_reader.h"
#include "help/help_resource.h"
#include "help/xml_tag_scanner.h"
#include "platform/resources.h"
#include "platform/text_codec.h"
#include "tools/resgen/help/help_source.h"

namespace {

struct HelpElement {
  std::u16string name;
  std::u16string attributes;
  std::u16string content;
};

// Every element of the text and of all levels inside it, in document order, as the help
// reader finds them.
void CollectElements(std::u16string_view text, std::vector<HelpElement>& elements) {
  help::XmlTagScanner scanner;
  while (scanner.Reset(text.data(), static_cast<std::int64_t>(text.size())) && scanner.Next()) {
    elements.push_back({scanner.GetName(), scanner.GetAttributeText(), scanner.GetContent()});
    CollectElements(scanner.ContentView(), elements);
    text = scanner.GetRemainder();
  }
}

std::vector<HelpElement> AllHelpElements(std::u16string_view text) {
  std::vector<HelpElement> elements;
  CollectElements(text, elements);
  return elements;
}

std::u16string HelpAttribute(const std::u16string& attributes, std::u16string_view name) {
  return help::XmlTagScanner::GetAttribute(attributes, name);
}

TEST(HelpDocument, IsUtf16LittleEndianWithItsByteOrderMarkAndTheRootTheReaderAccepts) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("XML", 107);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes.size() % 2, 0u);
  const std::vector<HelpElement> elements = AllHelpElements(help::LinkedHelpDocument());
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements[0].name, u"Help");
  EXPECT_EQ(HelpAttribute(elements[0].attributes, u"format"), u"Tevlaro help");
  EXPECT_EQ(HelpAttribute(elements[0].attributes, u"version"), u"2.0");
  EXPECT_EQ(HelpAttribute(elements[0].attributes, u"encoding"), u"unicode");
}

TEST(HelpDocument, HasSevenPagesOfElementsAttributesAndPicturesTheReaderAccepts) {
  static const std::map<std::u16string, std::set<std::u16string>> kAttributes = {
      {u"Help", {u"format", u"version", u"encoding"}},
      {u"Page", {}},
      {u"Paragraph", {u"header"}},
      {u"Text", {u"faceName", u"size", u"bold", u"italic", u"underline", u"color", u"align"}},
      {u"Img", {u"top", u"left", u"width", u"height", u"align"}},
  };
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBank(102), 1);
  const std::vector<HelpElement> elements = AllHelpElements(help::LinkedHelpDocument());
  int pages = 0;
  for (const HelpElement& element : elements) {
    SCOPED_TRACE(platform::Utf16ToUtf8(element.name + u" " + element.attributes + u" " + element.content));
    const auto known = kAttributes.find(element.name);
    ASSERT_NE(known, kAttributes.end());
    pages += element.name == u"Page";
    // Every attribute is written out and its name first occurs where it stands, so the
    // reader's substring lookup finds it and not a word of another value.
    for (const std::u16string& name : known->second) {
      const std::size_t at = element.attributes.find(name);
      ASSERT_NE(at, std::u16string::npos) << platform::Utf16ToUtf8(name);
      EXPECT_EQ(element.attributes.substr(at + name.size(), 2), u"=\"");
    }
    if (element.name == u"Img") {
      int width = 0;
      int height = 0;
      EXPECT_LE(element.content.size(), 31u);
      EXPECT_NE(bank.GetSkinPixels(platform::Utf16ToUtf8(element.content), width, height), nullptr);
    }
  }
  EXPECT_EQ(pages, 7);
}

TEST(HelpSource, ConverterRefusesWhatTheReaderCannotShow) {
  const resgen::help::PictureSizes pictures = {{"wndHelp01", {60, 18}}, {"wndWide", {150, 18}}};
  struct Case {
    const char* firstPage;  // followed by six more pages unless alone
    const char* error;
    bool alone = false;
  };
  const Case cases[] = {
      {"page\ntext fine\n", "7 tabs", true},
      {"text before\n", "line 1: text before the first page"},
      {"page\npicture wndHelp99 text\n", "no picture \"wndHelp99\""},
      {"page\npicture wndHelp01\n", "needs a text"},
      {"page\npicture wndWide a text\n", "no room"},
      {"page\ntext a <b> tag\n", "'<'"},
      {"page\ntext an *open bold\n", "not closed"},
      {"page\ntext first\ntitle late\n", "first line of its page"},
      {"page\nlist a b\n", "unknown command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPage);
    const std::string source = std::string(c.firstPage) + (c.alone ? "" : "page\npage\npage\npage\npage\npage\n");
    const resgen::help::HelpMarkup result = resgen::help::ConvertHelpSource(source, pictures);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_TRUE(result.markup.empty());
  }
}

// A picture taller than the line of text beside it would overlap the next paragraph; the
// converter follows it with empty lines of 5 pixels that cover the rest of its height.
TEST(HelpSource, PictureTallerThanItsTextIsFollowedByRoomForIt) {
  const resgen::help::PictureSizes pictures = {{"tall", {40, 32}}, {"short", {40, 9}}};
  const struct {
    const char* picture;
    int paragraphs;
  } cases[] = {{"tall", 1 + 5}, {"short", 1}};  // 32 - 11 = 21 pixels: five lines of 5
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::string source = std::string("page\npicture ") + c.picture + " beside *it*\npage\npage\npage\npage\npage\npage\n";
    const resgen::help::HelpMarkup result = resgen::help::ConvertHelpSource(source, pictures);
    ASSERT_EQ(result.error, "");
    help::HelpPages pages;
    help::XmlTagScanner scanner;
    ASSERT_TRUE(help::ReadHelpLevel(scanner, result.markup, pages));
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages[0].paragraphs.size(), static_cast<std::size_t>(c.paragraphs));
  }
}

// A blank after a bold word goes with the word, so that no wrapped line starts with one.
TEST(HelpSource, BoldWordsKeepTheBlankAfterThem) {
  const std::string source = "page\ntext Tap *DONE* or *CANCEL*.\npage\npage\npage\npage\npage\npage\n";
  const resgen::help::HelpMarkup result = resgen::help::ConvertHelpSource(source, {});
  ASSERT_EQ(result.error, "");
  std::vector<std::u16string> pieces;
  for (const HelpElement& element : AllHelpElements(result.markup)) {
    if (element.name == u"Text") pieces.push_back(element.content);
  }
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"Tap ", u"DONE ", u"or ", u"CANCEL", u"."}));
}

}  // namespace
