/*
 * Finds elements with plain searches for angle brackets and records their parts as index ranges
 * into the caller's text, which must stay alive while the scanner or its views are used. Reset
 * sets the text, each successful Next moves the position past one whole element, and GetRemainder
 * returns what follows. When Next fails, the ranges are left cleared.
 */
#include "help/xml_tag_scanner.h"

#include <algorithm>
#include <limits>

namespace help {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Turns an exclusive end into an inclusive last unit; an empty stretch gets last = first - 1,
// which View returns as empty.
XmlTagScanner::Range Span(std::size_t first, std::size_t end) {
  return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(end) - 1};
}

bool IsNumberSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

bool XmlTagScanner::Reset(const char16_t* text, std::int64_t length) {
  if (text == nullptr || length < 1) return false;
  text_ = std::u16string_view(text, static_cast<std::size_t>(length));
  position_ = 0;
  ClearRanges();
  return true;
}

void XmlTagScanner::ClearRanges() {
  openingTag_ = {};
  name_ = {};
  attributes_ = {};
  closingTag_ = {};
  content_ = {};
}

bool XmlTagScanner::Next() {
  ClearRanges();
  const std::size_t open = text_.find(u'<', position_);
  if (open == npos) return false;
  const std::size_t close = text_.find(u'>', open + 1);
  if (close == npos) return false;
  openingTag_ = Span(open, close + 1);

  // Only a blank ends a name early: tabs and line breaks belong to it.
  const bool empty = close - 1 > open && text_[close - 1] == u'/';
  // The slash of a self-closing tag is not part of the name.
  std::size_t nameEnd = empty ? close - 1 : close;
  const std::size_t blank = text_.substr(open + 1, nameEnd - open - 1).find(u' ');
  if (blank != npos) nameEnd = open + 1 + blank;
  name_ = Span(open + 1, nameEnd);

  const std::size_t nameLength = nameEnd - open - 1;
  const std::size_t tagLength = close - open + 1;
  // Brackets and one blank, or brackets and a slash, make up the 3. The tag <Page a="1"> has 12
  // units against 4 + 3, so its attributes run from the a through the closing bracket.
  if (tagLength > nameLength + 3) attributes_ = Span(nameEnd + 1, close + 1);

  if (empty) {
    position_ = close + 1;
    return true;
  }
  std::u16string closing = u"</";
  closing += NameView();
  closing += u'>';
  // The first closing tag of this name ends the element, so an element cannot hold another of the
  // same name.
  const std::size_t closingAt = text_.find(closing, close + 1);
  if (closingAt == npos) {
    ClearRanges();
    return false;
  }
  const std::size_t closingEnd = closingAt + closing.size();
  closingTag_ = Span(closingAt, closingEnd);
  content_ = Span(close + 1, closingAt);
  // Text between this element and the next tag is skipped.
  const std::size_t nextTag = text_.find(u'<', closingEnd);
  position_ = nextTag != npos ? nextTag : closingEnd;
  return true;
}

std::u16string_view XmlTagScanner::View(const Range& range) const {
  if (!range.Present() || range.last < range.first) return {};
  return text_.substr(static_cast<std::size_t>(range.first),
                      static_cast<std::size_t>(range.last - range.first + 1));
}

std::u16string_view XmlTagScanner::GetRemainder() const {
  if (position_ >= text_.size()) return {};
  return text_.substr(position_);
}

std::u16string XmlTagScanner::GetAttribute(std::u16string_view attributeText,
                                           std::u16string_view name) {
  const std::size_t at = attributeText.find(name);
  if (at == npos) return {};
  const std::size_t open = attributeText.find(u'"', at);
  if (open == npos) return {};
  const std::size_t close = attributeText.find(u'"', open + 1);
  if (close == npos) return {};
  return std::u16string(attributeText.substr(open + 1, close - open - 1));
}

std::int32_t ParseAttributeNumber(std::u16string_view value) {
  std::size_t at = 0;
  while (at < value.size() && IsNumberSpace(value[at])) ++at;
  bool negative = false;
  if (at < value.size() && (value[at] == u'+' || value[at] == u'-')) negative = value[at++] == u'-';
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; at < value.size() && value[at] >= u'0' && value[at] <= u'9'; ++at) {
    // Capping at 2147483648 on each digit keeps the sum from overflowing, yet leaves room for the
    // lowest negative value: 9999999999 gives 2147483647, and -9999999999 gives -2147483648.
    magnitude = std::min<std::int64_t>(magnitude * 10 + (value[at] - u'0'), kLimit + 1);
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, kLimit));
}

}  // namespace help
