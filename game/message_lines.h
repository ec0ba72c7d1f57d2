#pragma once
// The lines of a message box's text: the fewest that fit the box's width, made as even as they
// can be, so that a text of two lines reads as a paragraph instead of a full line and a stray
// word. The blanks inside a line stay as they are.
#include <optional>
#include <string>
#include <string_view>

class BitmapFont;

namespace game {

struct MessageLines {
  std::u16string text;  // the words with a line feed in place of the blanks at each break
  int count = 0;
};

// Nothing when the text is empty, holds line feeds of its own or needs more lines than the
// most given (a word wider than the width, for one): it is then left to the drawing's own
// wrapping.
std::optional<MessageLines> BreakIntoEvenLines(std::u16string_view text, const BitmapFont& font,
                                               int width, int maxLines);

}  // namespace game
