#pragma once
// Splitting text into characters and smiley pictures. A token is a short character sequence
// such as ":)" registered with the skin entry of its picture.
#include <map>
#include <string>
#include <string_view>

#include "framework/sys/font_spec.h"
#include "graphics/bitmap.h"

class SkinBank;

namespace framework {

class TextLayout;

// Ordered by UTF-16 code units, so a token that is a prefix of a longer one comes first.
using SmileyTokenMap = std::map<std::u16string, std::string, std::less<>>;

// Appends the text to the layout: the registered token that occurs earliest (the first in
// token order on a tie) becomes its skin picture, the characters between tokens glyphs in the
// colour and font. Without a bank every token stays text.
void ParseSmileyTokens(std::u16string_view text, const SmileyTokenMap& tokens, const FontSpec& spec,
                       SkinBank* bank, Colour colour, TextLayout& layout);

}  // namespace framework
