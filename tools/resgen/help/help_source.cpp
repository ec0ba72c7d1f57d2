#include "tools/resgen/help/help_source.h"

#include <iostream>

#include "platform/text_codec.h"
#include "tools/resgen/output_file.h"
#include "tools/resgen/source_text.h"

namespace resgen::help {
namespace {

// The help screen's lines are 198 pixels wide; a picture at the left indents the text
// beside it by its width and 3 more pixels.
constexpr int kTextWidth = 198;
constexpr int kPictureGap = 3;
// The shortest room left beside a picture for the text to be readable.
constexpr int kMinimumTextRoom = 80;
// The reader takes picture names of at most 31 characters.
constexpr std::size_t kLongestPictureName = 31;

struct Style {
  int size;  // cell height in pixels, which is also the height of a line
  bool bold;
  int colour;  // COLORREF 0x00BBGGRR
  const char* align;
};

// Dark colours that read on the light green panel behind the help text.
constexpr Style kTitle{14, true, 0x19240B, "Center"};
constexpr Style kHeading{12, true, 0x19240B, "Left"};
constexpr Style kBody{11, false, 0x1A1A1A, "Left"};
constexpr Style kBold{11, true, 0x1A1A8B, "Left"};
constexpr Style kSpacer{5, false, 0x1A1A1A, "Left"};

class MarkupWriter {
 public:
  MarkupWriter() {
    Line(u"<Help format=\"Tevlaro help\" version=\"2.0\" encoding=\"unicode\">");
  }

  void StartPage() {
    if (pages_++ > 0) Line(u"</Page>");
    Line(u"<Page>");
    paragraphs_ = 0;
  }
  int Pages() const { return pages_; }
  // Paragraphs so far on the current page.
  int Paragraphs() const { return paragraphs_; }

  void StartParagraph(bool header) {
    ++paragraphs_;
    Line(header ? u"<Paragraph header=\"1\">" : u"<Paragraph header=\"0\">");
  }
  // A line break always stands before a closing tag of a parent: the reader relies on it.
  void EndParagraph() { Line(u"</Paragraph>"); }

  void Text(const Style& style, std::string_view text) {
    Line(u"<Text faceName=\"Arial\" size=\"" + Number(style.size) + u"\" bold=\"" + Number(style.bold) +
         u"\" italic=\"0\" underline=\"0\" color=\"" + Number(style.colour) + u"\" align=\"" +
         platform::Utf8ToUtf16(style.align) + u"\">" + platform::Utf8ToUtf16(text) + u"</Text>");
  }

  void Picture(std::string_view name) {
    Line(u"<Img top=\"0\" left=\"0\" width=\"0\" height=\"0\" align=\"Left\">" + platform::Utf8ToUtf16(name) +
         u"</Img>");
  }

  // An empty line in the style's height.
  void Blank(const Style& style) {
    StartParagraph(false);
    Text(style, " ");
    EndParagraph();
  }

  // Empty lines, so that a picture taller than its text does not overlap what follows.
  void Spacers(int height) {
    for (; height > 0; height -= kSpacer.size) Blank(kSpacer);
  }

  std::u16string Finish() {
    if (pages_ > 0) Line(u"</Page>");
    Line(u"</Help>");
    return std::move(markup_);
  }

 private:
  static std::u16string Number(int value) { return platform::Utf8ToUtf16(std::to_string(value)); }
  void Line(std::u16string_view text) {
    markup_ += text;
    markup_ += u"\r\n";
  }

  std::u16string markup_;
  int pages_ = 0;
  int paragraphs_ = 0;
};

// Splits "a *b* c" into body and bold pieces; false when a star is left open. A blank that
// follows a piece goes with it: a line never starts with a blank, as the view keeps blanks at
// the start of a piece.
bool WriteRichText(MarkupWriter& writer, std::string_view text, std::string& error) {
  struct Piece {
    bool bold;
    std::string text;
  };
  std::vector<Piece> pieces;
  bool bold = false;
  while (!text.empty()) {
    const std::size_t star = text.find('*');
    std::string_view piece = text.substr(0, star);
    while (!pieces.empty() && !piece.empty() && piece.front() == ' ') {
      pieces.back().text += ' ';
      piece.remove_prefix(1);
    }
    if (!piece.empty()) pieces.push_back({bold, std::string(piece)});
    if (star == std::string_view::npos) break;
    bold = !bold;
    text.remove_prefix(star + 1);
  }
  if (bold) {
    error = "a bold text is not closed with '*'";
    return false;
  }
  for (const Piece& piece : pieces) writer.Text(piece.bold ? kBold : kBody, piece.text);
  return true;
}

bool CheckText(std::string_view text, std::string& error) {
  if (text.empty()) error = "the line needs a text";
  else if (text.find('<') != std::string_view::npos) error = "'<' would start a tag";
  else if (text.find('\t') != std::string_view::npos) error = "a tab cannot be shown";
  return error.empty();
}

// A picture paragraph: the picture, its text beside it, then room for the rest of it.
bool WritePicture(MarkupWriter& writer, std::string_view rest, const PictureSizes& pictures,
                  std::string& error) {
  const std::size_t blank = rest.find(' ');
  const std::string_view name = rest.substr(0, blank);
  const std::string_view text = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
  const auto picture = pictures.find(name);
  if (picture == pictures.end()) {
    error = "the UI bank has no picture \"" + std::string(name) + "\"";
    return false;
  }
  if (name.size() > kLongestPictureName) {
    error = "the reader takes picture names of at most 31 characters";
    return false;
  }
  if (picture->second.width + kPictureGap + kMinimumTextRoom > kTextWidth) {
    error = "the picture leaves no room for its text";
    return false;
  }
  // A line of pictures only has no height and is dropped: every picture needs its text.
  if (!CheckText(text, error)) return false;
  writer.StartParagraph(false);
  writer.Picture(name);
  if (!WriteRichText(writer, text, error)) return false;
  writer.EndParagraph();
  // The text may take one line only; what of the picture reaches below it needs room.
  writer.Spacers(picture->second.height - kBody.size);
  return true;
}

bool WriteLine(MarkupWriter& writer, std::string_view command, std::string_view rest,
               const PictureSizes& pictures, std::string& error) {
  if (command == "page") {
    writer.StartPage();
    return true;
  }
  if (writer.Pages() == 0) {
    error = "text before the first page";
    return false;
  }
  if (command == "picture") return WritePicture(writer, rest, pictures, error);
  if (command == "space") {
    writer.Blank(kBody);
    return true;
  }
  if (command != "title" && command != "heading" && command != "text") {
    error = "unknown command \"" + std::string(command) + "\"";
    return false;
  }
  if (!CheckText(rest, error)) return false;
  // Header lines stay at the top of the box, so a title must open its page.
  if (command == "title" && writer.Paragraphs() > 0) {
    error = "a title must be the first line of its page";
    return false;
  }
  writer.StartParagraph(command == "title");
  if (command == "text") {
    if (!WriteRichText(writer, rest, error)) return false;
  } else {
    writer.Text(command == "title" ? kTitle : kHeading, rest);
  }
  writer.EndParagraph();
  return true;
}

}  // namespace

HelpMarkup ConvertHelpSource(std::string_view source, const PictureSizes& pictures) {
  HelpMarkup result;
  MarkupWriter writer;
  SourceLines lines(source);
  std::string_view line;
  while (lines.Next(line)) {
    const int lineNumber = lines.Number();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    std::string error;
    if (!WriteLine(writer, line.substr(0, blank), rest, pictures, error)) {
      result.error = "line " + std::to_string(lineNumber) + ": " + error;
      return result;
    }
  }
  if (writer.Pages() != kPageCount) {
    result.error = "the help screen has " + std::to_string(kPageCount) + " tabs, the source " +
                   std::to_string(writer.Pages()) + " pages";
    return result;
  }
  result.markup = writer.Finish();
  return result;
}

std::vector<std::uint8_t> EncodeHelpResource(std::u16string_view markup) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  for (const char16_t unit : markup) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

bool WriteHelpDocument(std::string_view source, const PictureSizes& pictures,
                       const std::filesystem::path& out, std::vector<GeneratedResource>& index) {
  const HelpMarkup help = ConvertHelpSource(source, pictures);
  if (!help.error.empty()) {
    std::cerr << "resgen: help/help.txt " << help.error << "\n";
    return false;
  }
  const std::filesystem::path file =
      std::filesystem::absolute(out / (std::string(kHelpType) + "-" + std::to_string(kHelpId) + ".xml"));
  if (!WriteIfChanged(file, EncodeHelpResource(help.markup))) return false;
  index.push_back({std::string(kHelpType), kHelpId, file});
  return true;
}

}  // namespace resgen::help
