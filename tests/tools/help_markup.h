#pragma once
// The help document's markup read by the rules of the game's help reader.
#include <string>
#include <string_view>
#include <vector>

struct HelpElement {
  std::u16string name;
  std::u16string attributes;
  std::u16string content;
};

// The elements of one level, as the reader finds them: a tag from '<' to the next '>', its
// name up to a blank, its content up to the first "</name>"; an element without that
// closing tag ends the level.
std::vector<HelpElement> HelpChildren(std::u16string_view level);

// Every element of the text and of all levels inside it, in document order.
std::vector<HelpElement> AllHelpElements(std::u16string_view text);

// An attribute as the reader finds it: the value in quotes after the first occurrence of
// its name anywhere in the attribute text; empty when there is none.
std::u16string HelpAttribute(const std::u16string& attributes, std::u16string_view name);

// The text of the linked XML 107 resource, without decoding its byte-order mark away.
std::u16string LinkedHelpText();
