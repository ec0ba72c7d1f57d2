/*
 * Builds help markup as strings and reads it back for the tests. The builders nest: pieces go into
 * a paragraph, paragraphs into a page and pages into the document, whose text Read parses into
 * pages. Arguments are inserted as they are, without escaping, so markup characters in them become
 * part of the document.
 */
#include "tests/help/help_document_fixture.h"

#include "graphics/skin_bank.h"
#include "help/help_reader.h"
#include "platform/text_codec.h"

namespace help_tests {

std::u16string Document(std::u16string_view body) {
  return u"<Help format=\"Tevlaro help\" version=\"2.0\" encoding=\"unicode\">\r\n" +
         std::u16string(body) + u"\r\n</Help>";
}

std::u16string Text(std::u16string_view content, int size, std::u16string_view extra) {
  const std::u16string sizeText = platform::Utf8ToUtf16(std::to_string(size));
  return u"<Text faceName=\"Arial\" size=\"" + sizeText + u"\" " + std::u16string(extra) + u">" +
         std::u16string(content) + u"</Text>\r\n";
}

std::u16string Img(std::u16string_view entry, std::u16string_view align) {
  return u"<Img top=\"0\" left=\"0\" width=\"0\" height=\"0\" align=\"" + std::u16string(align) +
         u"\">" + std::u16string(entry) + u"</Img>\r\n";
}

std::u16string Paragraph(std::u16string_view pieces, bool header) {
  return std::u16string(header ? u"<Paragraph header=\"1\">\r\n" : u"<Paragraph header=\"0\">\r\n") +
         std::u16string(pieces) + u"</Paragraph>\r\n";
}

std::u16string Page(std::u16string_view paragraphs) {
  return u"<Page>\r\n" + std::u16string(paragraphs) + u"</Page>\r\n";
}

// The bank is created on the first call and never deleted, so pointers to it stay valid until the
// process ends.
SkinBank& InterfaceSkins() {
  static SkinBank* bank = [] {
    auto* loaded = new SkinBank;
    loaded->LoadSkinBank(102);
    return loaded;
  }();
  return *bank;
}

// Each call uses a fresh scanner, so no state carries over between documents.
ReadResult Read(std::u16string_view text) {
  ReadResult result;
  help::XmlTagScanner scanner;
  result.accepted = help::ReadHelpLevel(scanner, text, result.pages);
  return result;
}

}  // namespace help_tests
