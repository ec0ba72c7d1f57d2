/*
 * Cuts tagged UTF-16 text into elements by plain searching forward from a position. HelpChildren
 * takes one level and copies out name, attributes and raw content; AllHelpElements runs it again
 * on that content to reach the deeper levels. HelpAttribute picks a value out of the attribute
 * text, and LinkedHelpText supplies resource text to start from.
 */
#include "tests/tools/help_markup.h"

#include "platform/resources.h"

std::vector<HelpElement> HelpChildren(std::u16string_view level) {
  std::vector<HelpElement> elements;
  std::size_t position = 0;
  while (true) {
    const std::size_t open = level.find(u'<', position);
    const std::size_t close = open == std::u16string_view::npos ? open : level.find(u'>', open);
    if (close == std::u16string_view::npos) return elements;
    std::u16string_view tag = level.substr(open + 1, close - open - 1);
    // A tag such as "<br/>" has no content or closing tag to look for; without its slash the name
    // is "br".
    const bool empty = !tag.empty() && tag.back() == u'/';
    if (empty) tag.remove_suffix(1);
    const std::size_t blank = tag.find(u' ');
    HelpElement element{std::u16string(tag.substr(0, blank)),
                        blank == std::u16string_view::npos ? u"" : std::u16string(tag.substr(blank + 1)), u""};
    if (empty) {
      position = close + 1;
    } else {
      const std::u16string closing = u"</" + element.name + u">";
      const std::size_t end = level.find(closing, close);
      if (end == std::u16string_view::npos) return elements;
      element.content = std::u16string(level.substr(close + 1, end - close - 1));
      position = end + closing.size();
    }
    elements.push_back(std::move(element));
  }
}

std::vector<HelpElement> AllHelpElements(std::u16string_view text) {
  std::vector<HelpElement> all;
  for (HelpElement& element : HelpChildren(text)) {
    // Collected before the move below, which takes the content away from the element.
    std::vector<HelpElement> inner = AllHelpElements(element.content);
    all.push_back(std::move(element));
    all.insert(all.end(), inner.begin(), inner.end());
  }
  return all;
}

std::u16string HelpAttribute(const std::u16string& attributes, std::u16string_view name) {
  const std::size_t at = attributes.find(name);
  const std::size_t open = at == std::u16string::npos ? at : attributes.find(u'"', at);
  const std::size_t close = open == std::u16string::npos ? open : attributes.find(u'"', open + 1);
  return close == std::u16string::npos ? u"" : attributes.substr(open + 1, close - open - 1);
}

std::u16string LinkedHelpText() {
  const std::span<const std::uint8_t> bytes = platform::FindResource("XML", 107);
  std::u16string text;
  // Two bytes make one character, low byte first; a single byte left at the end is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  }
  return text;
}
