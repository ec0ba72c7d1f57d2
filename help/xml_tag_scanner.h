#pragma once
// The help document's own small tag finder over UTF-16 text: it finds one element at a time
// (opening tag, name, attribute text, content, closing tag) and reads attribute values by a
// plain substring lookup. No entities, comments, declarations or single quotes: the help
// document is ours and needs none of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace help {

class XmlTagScanner {
 public:
  // A stretch of the text, first to last unit inclusive; absent ones have first == -1.
  struct Range {
    std::int64_t first = -1;
    std::int64_t last = -1;
    bool Present() const { return first >= 0; }
  };

  // False for a null text or a length below 1; otherwise the search starts at unit 0.
  bool Reset(const char16_t* text, std::int64_t length);
  // Finds the next element from the position; false when there is none (no tag, or no
  // closing tag for it).
  bool Next();

  std::u16string GetName() const { return Copy(name_); }
  std::u16string GetAttributeText() const { return Copy(attributes_); }
  std::u16string GetContent() const { return Copy(content_); }
  // The same without copying; valid while the text is.
  std::u16string_view NameView() const { return View(name_); }
  std::u16string_view AttributeView() const { return View(attributes_); }
  std::u16string_view ContentView() const { return View(content_); }

  const Range& OpeningTag() const { return openingTag_; }
  const Range& ClosingTag() const { return closingTag_; }

  // The text from the position to the end; empty when the position is at or past the end.
  std::u16string_view GetRemainder() const;

  // The value of the attribute: the text between the first double quote at or after the
  // first occurrence of the name anywhere in the attribute text and the next double quote.
  // Empty when the name does not occur or no pair of quotes follows.
  static std::u16string GetAttribute(std::u16string_view attributeText, std::u16string_view name);

 private:
  void ClearRanges();
  std::u16string_view View(const Range& range) const;
  std::u16string Copy(const Range& range) const { return std::u16string(View(range)); }

  std::u16string_view text_;
  std::size_t position_ = 0;
  Range openingTag_;
  Range name_;
  Range attributes_;
  Range closingTag_;
  Range content_;
};

// A decimal number at the start of a value, as the C library's wcstol reads it with a 32-bit
// long: optional white space and sign, then digits; 0 when there are none, the nearest
// 32-bit value when it does not fit.
std::int32_t ParseAttributeNumber(std::u16string_view value);

// A flag is on only when its number is exactly 1.
inline bool ParseAttributeFlag(std::u16string_view value) { return ParseAttributeNumber(value) == 1; }

}  // namespace help
