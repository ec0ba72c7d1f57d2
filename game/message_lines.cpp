#include "game/message_lines.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "graphics/bitmap_font.h"

namespace game {
namespace {

struct Word {
  std::u16string_view characters;
  int width = 0;
  int blanksAfter = 0;
};

std::vector<Word> SplitWords(std::u16string_view text, const BitmapFont& font) {
  std::vector<Word> words;
  std::size_t at = text.find_first_not_of(u' ');
  while (at != std::u16string_view::npos) {
    const std::size_t end = std::min(text.find(u' ', at), text.size());
    Word word{text.substr(at, end - at)};
    font.MeasureText(word.characters, word.width);
    at = text.find_first_not_of(u' ', end);
    word.blanksAfter = static_cast<int>(std::min(at, text.size()) - end);
    words.push_back(word);
  }
  return words;
}

int SpaceWidth(const BitmapFont& font) {
  GlyphRect space;
  return font.HasGlyph(u' ') && font.GetGlyphRect(u' ', space) ? space.Width() : 0;
}

class LineBreaker {
 public:
  LineBreaker(std::vector<Word> words, int spaceWidth, int width)
      : words_(std::move(words)), spaceWidth_(spaceWidth), width_(width) {
    int x = 0;
    for (const Word& word : words_) {
      starts_.push_back(x);
      x += word.width + word.blanksAfter * spaceWidth_;
      wordsWidth_ += word.width;
    }
  }

  // Whether the words alone, without their blanks, leave room for that many lines.
  bool CouldFit(int lines) const { return wordsWidth_ < static_cast<long long>(lines) * width_; }

  // The breaks (index of each line's first word after the first line) of the split into the
  // given number of lines whose widest line is narrowest.
  std::vector<std::size_t> EvenestBreaks(int lines) const {
    const std::size_t n = words_.size();
    const auto count = static_cast<std::size_t>(lines);
    // widest[c][j]: the narrowest widest line of words 0 .. j - 1 on c lines; from[c][j] the
    // first word of the last of those lines.
    std::vector<std::vector<int>> widest(count + 1, std::vector<int>(n + 1, INT_MAX));
    std::vector<std::vector<std::size_t>> from(count + 1, std::vector<std::size_t>(n + 1, 0));
    widest[0][0] = 0;
    for (std::size_t c = 1; c <= count; ++c) {
      for (std::size_t j = c; j <= n; ++j) {
        for (std::size_t i = c - 1; i < j; ++i) {
          if (widest[c - 1][i] == INT_MAX) continue;
          const int candidate = std::max(widest[c - 1][i], LineWidth(i, j));
          if (candidate < widest[c][j]) {
            widest[c][j] = candidate;
            from[c][j] = i;
          }
        }
      }
    }
    std::vector<std::size_t> breaks;
    for (std::size_t c = count, j = n; c > 1; --c) {
      j = from[c][j];
      breaks.insert(breaks.begin(), j);
    }
    return breaks;
  }

  // Whether the text with these breaks draws as these lines. The drawing fits a word by its
  // whole width, and a line feed joins the words on its two sides into one.
  bool DrawsAsBroken(const std::vector<std::size_t>& breaks) const {
    int x = 0;
    for (std::size_t k = 0; k < words_.size();) {
      std::size_t last = k;
      int joined = words_[k].width;
      while (IsBreakBefore(breaks, last + 1)) joined += words_[++last].width;
      if (x + joined >= width_) return false;
      x = (last == k ? x : 0) + words_[last].width + words_[last].blanksAfter * spaceWidth_;
      k = last + 1;
    }
    return true;
  }

  std::u16string Text(const std::vector<std::size_t>& breaks) const {
    std::u16string text;
    for (std::size_t k = 0; k < words_.size(); ++k) {
      text += words_[k].characters;
      if (IsBreakBefore(breaks, k + 1)) {
        text += u'\n';
      } else {
        text.append(static_cast<std::size_t>(words_[k].blanksAfter), u' ');
      }
    }
    return text;
  }

 private:
  static bool IsBreakBefore(const std::vector<std::size_t>& breaks, std::size_t word) {
    return std::find(breaks.begin(), breaks.end(), word) != breaks.end();
  }

  // Words first .. end - 1 on one line, with the blanks between them.
  int LineWidth(std::size_t first, std::size_t end) const {
    return starts_[end - 1] + words_[end - 1].width - starts_[first];
  }

  std::vector<Word> words_;
  int spaceWidth_;
  int width_;
  std::vector<int> starts_;  // of each word, were all on one line
  long long wordsWidth_ = 0;
};

}  // namespace

std::optional<MessageLines> BreakIntoEvenLines(std::u16string_view text, const BitmapFont& font,
                                               int width, int maxLines) {
  if (text.find(u'\n') != std::u16string_view::npos) return std::nullopt;
  std::vector<Word> words = SplitWords(text, font);
  if (words.empty()) return std::nullopt;
  const int wordCount = static_cast<int>(words.size());
  const LineBreaker breaker(std::move(words), SpaceWidth(font), width);
  for (int lines = 1; lines <= std::min(maxLines, wordCount); ++lines) {
    if (!breaker.CouldFit(lines)) continue;
    const std::vector<std::size_t> breaks = breaker.EvenestBreaks(lines);
    if (breaker.DrawsAsBroken(breaks)) return MessageLines{breaker.Text(breaks), lines};
  }
  return std::nullopt;
}

}  // namespace game
