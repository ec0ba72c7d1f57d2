// The help document's tag scanner and reader: the markup's rules and quirks, damaged
// documents, and the document the program carries.
#include "help/help_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/skin_bank.h"
#include "help/help_resource.h"
#include "help/skin_entry_name.h"
#include "platform/text_codec.h"
#include "tests/help/help_document_fixture.h"

namespace help_tests {
namespace {

using help::HelpImage;
using help::HelpPages;
using help::HelpText;
using help::XmlTagScanner;

// Both casts and indexes are the caller's duty: at() throws on an index outside the document, but
// the static_cast is unchecked, so the element named must be a text and not a picture.
const HelpText& TextAt(const HelpPages& pages, std::size_t page, std::size_t paragraph,
                       std::size_t element) {
  return static_cast<const HelpText&>(*pages.at(page).paragraphs.at(paragraph).elements.at(element));
}

// A document of one page and one paragraph holding the pieces.
std::u16string OneParagraph(std::u16string_view pieces) { return Document(Page(Paragraph(pieces))); }

// Walks one string through two calls of Next, so it pins both what each call reports and where the
// following one starts. Next passes over text outside tags: the leading blank here, and the word
// between the two elements.
TEST(XmlTagScanner, FindsNameAttributesContentAndWhereToGoOn) {
  const std::u16string text = u" <Text a=\"1\">hi</Text> tail <Page/>";
  XmlTagScanner scanner;
  ASSERT_TRUE(scanner.Reset(text.data(), static_cast<std::int64_t>(text.size())));
  ASSERT_TRUE(scanner.Next());
  EXPECT_EQ(scanner.GetName(), u"Text");
  // From the second unit after the name to the tag's end, its '>' included.
  EXPECT_EQ(scanner.GetAttributeText(), u"a=\"1\">");
  EXPECT_EQ(scanner.GetContent(), u"hi");
  // Both ends are indexes into the whole text, and last is inclusive: the '<' stands at 1 after
  // the leading blank, and the '>' at 12.
  EXPECT_EQ(scanner.OpeningTag().first, 1);
  EXPECT_EQ(scanner.OpeningTag().last, 12);
  // The remainder starts at the next '<', not right behind the closing tag, so " tail " is already
  // gone from it.
  EXPECT_EQ(scanner.GetRemainder(), u"<Page/>");
  ASSERT_TRUE(scanner.Next());
  EXPECT_EQ(scanner.GetName(), u"Page");
  EXPECT_EQ(scanner.GetAttributeText(), u"");
  // An element closed by "/>" has no closing tag to report, and the scan goes on right behind it.
  // Here that is the end of the text, so the remainder is empty and the next call finds nothing.
  EXPECT_FALSE(scanner.ClosingTag().Present());
  EXPECT_EQ(scanner.GetRemainder(), u"");
  EXPECT_FALSE(scanner.Next());

  // Reset refuses a null pointer even when the length is positive, and a valid pointer when the
  // length is zero.
  EXPECT_FALSE(scanner.Reset(nullptr, 4));
  EXPECT_FALSE(scanner.Reset(text.data(), 0));
}

// Each row is scanned once from a fresh scanner. A tag whose closing tag can't be found makes Next
// return false, and name, attributes and content then all read as empty, not as the half-found
// tag.
TEST(XmlTagScanner, TagShapes) {
  const struct {
    const char16_t* text;
    bool found;
    const char16_t* name;
    // Attribute text skips one unit after the name and is empty when nothing but the '>' is left.
    // So "<Page >" gives nothing, while "<Page />" gives "/>", because the slash is not treated
    // apart from attributes.
    const char16_t* attributes;
    const char16_t* content;
  } cases[] = {
      {u"<Page>x</Page>", true, u"Page", u"", u"x"},
      {u"<Page >x</Page>", true, u"Page", u"", u"x"},
      {u"<Page/>", true, u"Page", u"", u""},
      {u"<Page />", true, u"Page", u"/>", u""},
      // Only a blank ends a name: a tab belongs to it, and so does its closing tag.
      {u"<Page\t>x</Page\t>", true, u"Page\t", u"", u"x"},
      {u"<Page\t>x</Page>", false, u"", u"", u""},
      // The closing tag must match exactly.
      {u"<Text>x</Text >", false, u"", u"", u""},
      {u"<Text>x</text>", false, u"", u"", u""},
      {u"<Text x", false, u"", u"", u""},
      {u"no tags", false, u"", u"", u""},
      // Two nested elements of one name end at the inner closing tag.
      {u"<a><a>x</a></a>", true, u"a", u"", u"<a>x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    // The table holds bare pointers; the string supplies the length Reset needs and keeps the
    // units alive while the scanner reads them.
    const std::u16string text = c.text;
    XmlTagScanner scanner;
    ASSERT_TRUE(scanner.Reset(text.data(), static_cast<std::int64_t>(text.size())));
    EXPECT_EQ(scanner.Next(), c.found);
    EXPECT_EQ(scanner.GetName(), c.name);
    EXPECT_EQ(scanner.GetAttributeText(), c.attributes);
    EXPECT_EQ(scanner.GetContent(), c.content);
  }
}

// The lookup goes to the first place the name occurs, then takes what lies between the next two
// double quotes. Without both quotes the value is empty, which a caller can't tell from a missing
// attribute. Single quotes don't count.
TEST(XmlTagScanner, AttributesAreFoundByTheirFirstOccurrenceAnywhere) {
  const struct {
    const char16_t* attributes;
    const char16_t* name;
    const char16_t* value;
  } cases[] = {
      {u"size=\"12\" bold=\"1\">", u"bold", u"1"},
      {u"size=\" 12 \">", u"size", u" 12 "},
      {u"size='12'>", u"size", u""},
      {u"bold=\"1\">", u"italic", u""},
      {u"color=\"255>", u"color", u""},
      // A name inside an earlier value is found there: the value runs from that value's
      // closing quote to the next attribute's opening one.
      {u"faceName=\"Arial bold\" size=\"12\">", u"bold", u" size="},
      {u"faceName=\"sizeable\" size=\"12\">", u"size", u" size="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.attributes));
    EXPECT_EQ(XmlTagScanner::GetAttribute(c.attributes, c.name), c.value);
  }
}

// Leading white space is skipped, one sign is taken, and digits are read up to the first unit that
// is not one: "12px" gives 12, "0x10" stops at the x and gives 0, and "- 3" gives 0 because a
// blank follows the sign. Values beyond 32 bits stop at the nearest limit instead of wrapping.
TEST(XmlTagScanner, NumbersAndFlagsAsTheCLibraryReadsThem) {
  const struct {
    const char16_t* value;
    std::int32_t number;
  } cases[] = {
      {u"12", 12},    {u" 12", 12},         {u"\t\r\n12", 12},     {u"12px", 12},
      {u"0x10", 0},   {u"-3", -3},          {u"+7", 7},            {u"", 0},
      {u"bold", 0},   {u"01", 1},           {u"1.5", 1},           {u"- 3", 0},
      {u"99999999999", 2147483647},         {u"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.value));
    EXPECT_EQ(help::ParseAttributeNumber(c.value), c.number);
    // A flag is the parsed number compared with 1, not the text compared with "1", so "01" and
    // "1.5" are on as well.
    EXPECT_EQ(help::ParseAttributeFlag(c.value), c.number == 1);
  }
}

// The root's format, version and encoding must match to the letter: a missing letter, another case
// or a trailing blank is enough to refuse. No page is kept then, unlike an error further in, which
// leaves the pages read before it.
TEST(HelpReader, RootWithOtherAttributesRejectsTheWholeDocument) {
  const std::u16string body = Page(Paragraph(Text(u"words")));
  const char16_t* roots[] = {
      u"<Help format=\"Tevlaro hel\" version=\"2.0\" encoding=\"unicode\">",
      u"<Help format=\"tevlaro help\" version=\"2.0\" encoding=\"unicode\">",
      u"<Help format=\"Tevlaro help \" version=\"2.0\" encoding=\"unicode\">",
      u"<Help format=\"Tevlaro help\" version=\"2.1\" encoding=\"unicode\">",
      u"<Help format=\"Tevlaro help\" version=\"2.0\" encoding=\"utf-8\">",
      u"<Help format=\"Tevlaro help\" version=\"2.0\">",
      u"<Help>",
  };
  for (const char16_t* root : roots) {
    SCOPED_TRACE(platform::Utf16ToUtf8(root));
    const ReadResult read = Read(root + body + u"\r\n</Help>");
    EXPECT_FALSE(read.accepted);
    EXPECT_TRUE(read.pages.empty());
  }
  // The same body under the fixture's root is accepted, so the refusals above come from the root
  // alone.
  const ReadResult good = Read(Document(body));
  EXPECT_TRUE(good.accepted);
  EXPECT_EQ(good.pages.size(), 1u);
}

// Five texts in one paragraph, so each also shows that nothing carries over from its neighbour:
// the second piece's italic, colour and size must not reach the others.
TEST(HelpReader, TextPiecesTakeTheirAttributesAsWritten) {
  const std::u16string pieces =
      Text(u"plain") + Text(u"two", 14, u"bold=\"2\" italic=\"1\" underline=\"1\" color=\"255\"") +
      Text(u"one", 0, u"bold=\"1\" align=\"Center\"") + Text(u"fish &amp; chips", 12, u"align=\"\"") +
      u"<Text faceName=\"Arial bold\" size=\"12\">trap</Text>\r\n";
  const ReadResult read = Read(OneParagraph(pieces));
  ASSERT_TRUE(read.accepted);
  ASSERT_EQ(read.pages.at(0).paragraphs.at(0).elements.size(), 5u);

  const HelpText& plain = TextAt(read.pages, 0, 0, 0);
  EXPECT_EQ(plain.content, u"plain");
  EXPECT_EQ(plain.faceName, u"Arial");
  EXPECT_EQ(plain.size, 12);
  EXPECT_FALSE(plain.bold);
  EXPECT_EQ(plain.colour, 0u);
  EXPECT_EQ(plain.align, u"Left");

  const HelpText& two = TextAt(read.pages, 0, 0, 1);
  EXPECT_FALSE(two.bold);  // only 1 is on
  EXPECT_TRUE(two.italic);
  EXPECT_TRUE(two.underline);
  // The attribute is a decimal number with red in its lowest byte, so 255 is full red and no green
  // or blue.
  EXPECT_EQ(two.colour, 0x0000FFu);  // red
  EXPECT_EQ(two.size, 14);

  const HelpText& one = TextAt(read.pages, 0, 0, 2);
  EXPECT_TRUE(one.bold);
  EXPECT_EQ(one.align, u"Center");

  // No entity is decoded, and an empty align keeps Left.
  EXPECT_EQ(TextAt(read.pages, 0, 0, 3).content, u"fish &amp; chips");
  EXPECT_EQ(TextAt(read.pages, 0, 0, 3).align, u"Left");

  // Looking up bold lands inside the face name and yields " size=", which parses to 0, so the text
  // is not bold. The size lookup still meets the real attribute first and gives 12.
  const HelpText& trap = TextAt(read.pages, 0, 0, 4);
  EXPECT_EQ(trap.faceName, u"Arial bold");
  EXPECT_FALSE(trap.bold);
  EXPECT_EQ(trap.size, 12);
}

TEST(HelpReader, PicturesKeepTheirNameAndNumbers) {
  const ReadResult read = Read(OneParagraph(
      u"<Img top=\"1\" left=\"2\" width=\"3\" height=\"4\" align=\"Right\">wndHelp01</Img>" +
      Text(u"beside")));
  ASSERT_TRUE(read.accepted);
  const auto& element = *read.pages.at(0).paragraphs.at(0).elements.at(0);
  // Must stop the test on a mismatch, since the cast below doesn't check the kind.
  ASSERT_EQ(element.Kind(), help::kHelpImageKind);
  const auto& image = static_cast<const HelpImage&>(element);
  EXPECT_EQ(image.content, u"wndHelp01");
  EXPECT_EQ(image.top, 1);
  EXPECT_EQ(image.left, 2);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.align, u"Right");
}

// Acceptance and the pages are separate results. Breaking the nesting of page, paragraph and text
// refuses the document but keeps what was built so far: a text directly in the second page leaves
// {1, 0}, as that page was added before its content was read. Lost or unknown tags only cost
// content and don't refuse anything.
TEST(HelpReader, StructureOfDocuments) {
  const struct {
    const char* what;
    std::u16string text;
    bool accepted;
    // One entry per page, so comparing the vectors checks the number of pages as well as the
    // paragraphs in each.
    std::vector<std::size_t> paragraphsPerPage;
  } cases[] = {
      {"one page without paragraphs", Document(u"<Page>\r\n</Page>"), true, {0}},
      {"empty pages", Document(u"<Page/><Page />"), true, {0, 0}},
      {"no root", Page(Paragraph(Text(u"a"))) + Page(u""), true, {1, 0}},
      {"headers", Document(Page(Paragraph(Text(u"t"), true) + Paragraph(Text(u"b")))), true, {2}},
      {"paragraph before any page", Document(Paragraph(Text(u"a")) + Page(u"")), false, {}},
      {"text without a paragraph", Document(Page(Paragraph(Text(u"a"))) + Page(Text(u"b"))), false,
       {1, 0}},
      // An unknown element is skipped, but what it holds counts.
      {"unknown wrapper", Document(u"<Chapter>\r\n" + Page(Paragraph(Text(u"a"))) + u"</Chapter>"),
       true, {1}},
      // A declaration never finds its closing tag: the rest of its level is lost.
      {"declaration", u"<?xml version=\"1.0\"?>\r\n" + Document(Page(u"")), true, {}},
      {"missing closing tag", Document(Page(Paragraph(Text(u"a"))) + u"<Page>" + Paragraph(Text(u"b"))),
       true, {1}},
      // Known tags inside a text are acted on.
      {"page inside a text", Document(Page(Paragraph(Text(u"a <Page/> b")))), true, {1, 0}},
      // A parent's content may end right at its last child's closing tag.
      {"no white space", u"<Page><Paragraph><Text>a</Text></Paragraph></Page><Page/>", true, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult read = Read(c.text);
    EXPECT_EQ(read.accepted, c.accepted);
    std::vector<std::size_t> paragraphs;
    for (const help::HelpPage& page : read.pages) paragraphs.push_back(page.paragraphs.size());
    EXPECT_EQ(paragraphs, c.paragraphsPerPage);
  }
}

// The header attribute goes by the same number rule as the text flags: "01" is 1 and on, "true"
// parses to 0 and is off, and so is a missing attribute. Paragraphs without any text are still
// kept, or there would be fewer than five flags.
TEST(HelpReader, HeaderFlagIsOnOnlyForOne) {
  const ReadResult read = Read(Document(
      Page(u"<Paragraph header=\"1\"></Paragraph><Paragraph header=\"01\"></Paragraph>"
           u"<Paragraph header=\"2\"></Paragraph><Paragraph header=\"true\"></Paragraph>"
           u"<Paragraph></Paragraph>")));
  ASSERT_EQ(read.pages.size(), 1u);
  std::vector<bool> headers;
  for (const help::HelpParagraph& paragraph : read.pages[0].paragraphs) headers.push_back(paragraph.header);
  EXPECT_EQ(headers, (std::vector<bool>{true, true, false, false, false}));
}

TEST(HelpReader, DamagedDocumentsEndWithWhatCouldBeRead) {
  // Elements nested far deeper than any document needs: those past the reader's depth are
  // not read, and the stack is never at risk.
  std::u16string deep;
  constexpr int kLevels = 20000;
  // Every level needs a name of its own. With one shared name the outermost element would end at
  // the innermost closing tag, and the nesting would be gone.
  for (int n = 0; n < kLevels; ++n) deep += u"<e" + platform::Utf8ToUtf16(std::to_string(n)) + u">";
  deep += u"<Page/>";
  for (int n = kLevels - 1; n >= 0; --n) deep += u"</e" + platform::Utf8ToUtf16(std::to_string(n)) + u">";
  // The page in front is read and the one at the bottom is not, which gives a count of 1. Going
  // too deep skips content without refusing the document.
  const ReadResult nested = Read(u"<Page/>" + deep);
  EXPECT_TRUE(nested.accepted);
  EXPECT_EQ(nested.pages.size(), 1u);

  // A huge document of many pages reads whole.
  std::u16string pages;
  for (int n = 0; n < 5000; ++n) pages += Page(Paragraph(Text(u"Some words on a page.")));
  const ReadResult huge = Read(Document(pages));
  EXPECT_TRUE(huge.accepted);
  EXPECT_EQ(huge.pages.size(), 5000u);

  // A document cut short loses its root's closing tag, and with it everything.
  const std::u16string whole = Document(Page(Paragraph(Text(u"a"))) + Page(Paragraph(Text(u"b"))));
  // The cut falls three units behind the last "<Text", inside the second page. The first page is
  // complete, yet it is lost too, because it lies within the unclosed root.
  const ReadResult cut = Read(std::u16string_view(whole).substr(0, whole.rfind(u"<Text") + 8));
  // Accepted only means that no rule was broken; it doesn't promise that any page was read.
  EXPECT_TRUE(cut.accepted);
  EXPECT_TRUE(cut.pages.empty());
}

TEST(ShippedHelpDocument, ReadsIntoSevenPagesWithEveryPictureInTheBank) {
  const std::u16string text = help::LinkedHelpDocument();
  ASSERT_FALSE(text.empty());
  // The byte order mark is part of the string handed to the reader, which has to get past it to
  // the root.
  EXPECT_EQ(text[0], u'\xFEFF');
  const ReadResult read = Read(text);
  EXPECT_TRUE(read.accepted);
  ASSERT_EQ(read.pages.size(), 7u);

  SkinBank& bank = InterfaceSkins();
  int pictures = 0;
  for (const help::HelpPage& page : read.pages) {
    // An empty page must end the test here, because the next check reads its first paragraph.
    ASSERT_FALSE(page.paragraphs.empty());
    // Each page opens with its title, fixed above the text.
    EXPECT_TRUE(page.paragraphs[0].header);
    for (const help::HelpParagraph& paragraph : page.paragraphs) {
      for (const auto& element : paragraph.elements) {
        if (element->Kind() != help::kHelpImageKind) continue;
        ++pictures;
        int width = 0;
        int height = 0;
        // The picture's name in the document is first turned into the bank's entry name; a null
        // result means the bank has no such picture. Width and height are only there to be filled
        // in.
        EXPECT_NE(bank.GetSkinPixels(help::SkinEntryName(element->content), width, height), nullptr)
            << platform::Utf16ToUtf8(element->content);
      }
    }
  }
  // Counts picture elements, so one picture used twice counts twice. Without this total the loop
  // would also pass if no picture had been read at all.
  EXPECT_EQ(pictures, 16);
}

}  // namespace
}  // namespace help_tests
