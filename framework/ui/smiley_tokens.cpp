/*
 * Cuts a string at the registered tokens and feeds the pieces to a TextLayout in reading order.
 * Each pass looks for the earliest token in what is left, appends the characters before it, then
 * the token's picture, and goes on behind the token until nothing remains.
 */
#include "framework/ui/smiley_tokens.h"

#include "framework/ui/skin_picture.h"
#include "framework/ui/text_layout.h"

namespace framework {

namespace {

struct TokenHit {
  std::size_t position = std::u16string_view::npos;
  const SmileyTokenMap::value_type* token = nullptr;
};

TokenHit FindEarliestToken(std::u16string_view rest, const SmileyTokenMap& tokens) {
  TokenHit best;
  for (const auto& entry : tokens) {
    // An empty key is found at position 0 and would win each pass while using up no characters, so
    // the parse loop would not end.
    if (entry.first.empty()) continue;
    const std::size_t at = rest.find(entry.first);
    // Strictly earlier only: on a tie the first in token order stays.
    if (at != std::u16string_view::npos && (best.token == nullptr || at < best.position)) {
      best = {at, &entry};
    }
  }
  return best;
}

}  // namespace

void ParseSmileyTokens(std::u16string_view text, const SmileyTokenMap& tokens, const FontSpec& spec,
                       SkinBank* bank, Colour colour, TextLayout& layout) {
  std::u16string_view rest = text;
  while (!rest.empty()) {
    const TokenHit hit = bank != nullptr ? FindEarliestToken(rest, tokens) : TokenHit{};
    if (hit.token == nullptr) {
      layout.AppendText(rest, colour, spec);
      return;
    }
    layout.AppendText(rest.substr(0, hit.position), colour, spec);
    const SkinPicture picture = LoadSkinPicture(*bank, hit.token->second);
    layout.AppendPicture(picture.bitmap, picture.colorKey, picture.opacity, 0, 0, 0, 0);
    rest.remove_prefix(hit.position + hit.token->first.size());
  }
}

}  // namespace framework
