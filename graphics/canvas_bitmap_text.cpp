// Bitmap-font text: the words are laid out line by line on a sheet of the text area, the
// lines are placed by the alignment flags, and the result is drawn in one piece.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/bitmap_font.h"
#include "graphics/canvas.h"

namespace {

constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;
constexpr unsigned kBottom = 0x8;
constexpr unsigned kSingleLine = 0x20;

struct Word {
  std::u16string_view characters;  // line feeds included
  int width = 0;
  int spacesAfter = 0;
};

int GlyphWidth(const BitmapFont& font, char16_t character) {
  GlyphRect rect;
  font.GetGlyphRect(character, rect);
  return rect.Width();
}

std::vector<Word> SplitWords(std::u16string_view text, const BitmapFont& font) {
  std::vector<Word> words;
  std::size_t at = text.find_first_not_of(u' ');
  while (at != std::u16string_view::npos && at < text.size()) {
    std::size_t end = text.find(u' ', at);
    if (end == std::u16string_view::npos) end = text.size();
    Word word{text.substr(at, end - at)};
    for (char16_t c : word.characters)
      if (c != u'\n') word.width += GlyphWidth(font, c);
    const std::size_t next = text.find_first_not_of(u' ', end);
    word.spacesAfter =
        static_cast<int>((next == std::u16string_view::npos ? text.size() : next) - end);
    words.push_back(word);
    at = next;
  }
  return words;
}

// Places words on the sheet: one line of glyph height t after another.
class LinePlacer {
 public:
  LinePlacer(Bitmap& sheet, const BitmapFont& font, int width, int height, int glyphHeight)
      : sheet_(sheet),
        font_(font),
        w_(width),
        h_(height),
        t_(glyphHeight),
        widths_(static_cast<std::size_t>(height / glyphHeight + 1), 0) {
    GlyphRect space;
    hasSpace_ = font.HasGlyph(u' ') && font.GetGlyphRect(u' ', space);
    spaceWidth_ = hasSpace_ ? space.Width() : 0;
  }

  void Place(const std::vector<Word>& words) {
    for (std::size_t k = 0; k < words.size();) {
      if (h_ < top_ + t_) break;
      const Word& word = words[k];
      if (word.width >= w_) {
        PlaceBrokenWord(word);
      } else if (x_ + word.width < w_) {
        PlaceWord(word);
      } else {
        NewLine();
        continue;  // the same word again, on the new line
      }
      RecordWidth();
      ++k;
    }
  }

  int Top() const { return top_; }
  int GlyphHeight() const { return t_; }
  int Width(int line) const {
    return line >= 0 && line < static_cast<int>(widths_.size()) ? widths_[line] : 0;
  }

 private:
  bool FitsVertically() const { return h_ >= top_ + t_; }
  void RecordWidth() { widths_[top_ / t_] = x_; }
  void NewLine() {
    if (top_ + t_ < h_) top_ += t_;
    x_ = 0;
  }
  void LineFeed() {
    RecordWidth();
    NewLine();
  }

  void DrawGlyph(char16_t character) {
    GlyphRect rect;
    if (!font_.GetGlyphRect(character, rect)) return;
    // The sheet ends the blit: a glyph wider than the area is cut, not drawn past the row.
    sheet_.BlitKeyed(x_, top_, std::min(x_ + rect.Width(), w_) - 1, top_ + t_ - 1,
                     font_.GetBitmap(), rect.left, rect.top, ROT_NONE);
  }

  // A word at least as wide as the area, broken between characters.
  void PlaceBrokenWord(const Word& word) {
    for (char16_t c : word.characters) {
      if (c == u'\n') {
        LineFeed();
        continue;
      }
      const int glyphWidth = GlyphWidth(font_, c);
      if (x_ + glyphWidth >= w_) LineFeed();
      if (!FitsVertically()) return;
      DrawGlyph(c);
      x_ += glyphWidth;
    }
    if (hasSpace_ && x_ + spaceWidth_ * word.spacesAfter < w_ && FitsVertically()) {
      DrawGlyph(u' ');
      x_ += spaceWidth_;
    }
  }

  void PlaceWord(const Word& word) {
    for (char16_t c : word.characters) {
      if (c == u'\n') {
        LineFeed();
        continue;
      }
      if (FitsVertically()) DrawGlyph(c);
      x_ += GlyphWidth(font_, c);
    }
    if (hasSpace_ && word.spacesAfter > 0 && x_ + spaceWidth_ * word.spacesAfter < w_) {
      for (int s = 0; s < word.spacesAfter; ++s) {
        if (!FitsVertically()) continue;
        DrawGlyph(u' ');
        x_ += spaceWidth_;
      }
    }
  }

  Bitmap& sheet_;
  const BitmapFont& font_;
  int w_, h_, t_;
  int x_ = 0;
  int top_ = 0;
  bool hasSpace_ = false;
  int spaceWidth_ = 0;
  std::vector<int> widths_;
};

std::unique_ptr<Bitmap> FilledBitmap(int width, int height, Colour colour) {
  auto bitmap = std::make_unique<Bitmap>();
  if (bitmap->Create(width, height, PIXEL_BGR24, ROT_NONE, false) == nullptr) return nullptr;
  bitmap->FillSolid(0, 0, width - 1, height - 1, RedOf(colour), GreenOf(colour), BlueOf(colour));
  return bitmap;
}

// Copies columns 0 .. width - 1 of sheet rows from..from + rows - 1 to (x, y) of the output.
void CopyBand(Bitmap& output, Bitmap& sheet, int x, int y, int width, int from, int rows) {
  if (width <= 0 || rows <= 0) return;
  output.Blit(x, y, x + width - 1, y + rows - 1, &sheet, 0, from, ROT_NONE);
}

// Copies the laid-out lines from the sheet to the output as the alignment flags say.
void PlaceLines(Bitmap& output, Bitmap& sheet, const LinePlacer& placer, unsigned flags) {
  const int w = output.GetWidth();
  const int h = output.GetHeight();
  const int t = placer.GlyphHeight();
  const int used = placer.Top() + t < h ? placer.Top() + t : placer.Top();
  const int lines = used / t;
  const int gap = (h - used) / (lines + 1);
  const bool perLine = lines >= 1;
  switch (flags) {
    case kCenter:
    case kRight:
    case kVCenter:
    case kCenter | kVCenter:
    case kRight | kVCenter:
      if (!perLine) break;
      for (int i = 0; i < lines; ++i) {
        const int lineWidth = placer.Width(i);
        if ((flags & kVCenter) && (flags & (kCenter | kRight)) && lineWidth == 0) break;
        const int x = (flags & kCenter)  ? (w - lineWidth) / 2
                      : (flags & kRight) ? w - lineWidth
                                         : 0;
        const int y = (flags & kVCenter) ? (i + 1) * gap + i * t : i * t;
        CopyBand(output, sheet, x, y, lineWidth, i * t, t);
      }
      break;
    case kBottom:
      CopyBand(output, sheet, 0, h - used, w, 0, used);
      break;
    case kCenter | kBottom:
      if (!perLine) break;
      for (int i = 0; i < lines; ++i) {
        const int line = lines - 1 - i;
        CopyBand(output, sheet, (w - placer.Width(line)) / 2, h - (i + 1) * t, placer.Width(line),
                 line * t, t);
      }
      break;
    case kSingleLine:
      CopyBand(output, sheet, 0, 0, w, 0, t);
      break;
    case kSingleLine | kRight:
      CopyBand(output, sheet, w - placer.Width(0), 0, placer.Width(0), 0, t);
      break;
    case kSingleLine | kBottom:
      CopyBand(output, sheet, 0, h - t, w, 0, t);
      break;
    default:
      CopyBand(output, sheet, 0, 0, w, 0, h);
      break;
  }
}

// What a laid-out text depends on.
struct TextKey {
  std::u16string text;
  std::uint64_t font = 0;
  int width = 0;
  int height = 0;
  unsigned flags = 0;
  Colour fill = 0;
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    std::size_t hash = std::hash<std::u16string>{}(key.text);
    for (const std::uint64_t part :
         {key.font, std::uint64_t(key.width), std::uint64_t(key.height), std::uint64_t(key.flags),
          std::uint64_t(key.fill)})
      hash = (hash ^ part) * 0x100000001B3ull;
    return hash;
  }
};

// Texts laid out lately, kept for their next draw: screens draw the same labels again at
// every repaint, and a layout depends on nothing but its key (a font's glyphs never change).
// One store per thread, as each canvas is drawn on by one thread.
class LaidOutTexts {
 public:
  const Bitmap* Find(const TextKey& key) const {
    const auto found = texts_.find(key);
    return found != texts_.end() ? found->second.get() : nullptr;
  }
  const Bitmap* Keep(TextKey key, std::unique_ptr<Bitmap> output) {
    if (order_.size() == kKept) {
      texts_.erase(order_.front());
      order_.pop_front();
    }
    order_.push_back(key);
    return texts_.emplace(std::move(key), std::move(output)).first->second.get();
  }

 private:
  static constexpr std::size_t kKept = 256;
  std::unordered_map<TextKey, std::unique_ptr<Bitmap>, TextKeyHash> texts_;
  std::deque<TextKey> order_;
};

// The text laid out on a picture of the area, lines placed by the flags; null when there is
// no memory for it.
std::unique_ptr<Bitmap> LaidOut(const char16_t* text, const BitmapFont& font, int w, int h,
                                int t, unsigned flags, Colour fill) {
  auto sheet = FilledBitmap(w, h, fill);
  auto output = FilledBitmap(w, h, fill);
  if (!sheet || !output) return nullptr;
  LinePlacer placer(*sheet, font, w, h, t);
  placer.Place(SplitWords(text, font));
  PlaceLines(*output, *sheet, placer, flags);
  return output;
}

}  // namespace

void Canvas::DrawBitmapText(const char16_t* text, const CanvasRect& rect, unsigned flags,
                            const BitmapFont* font, int opacity, Colour background) {
  if (text == nullptr || font == nullptr || font->GetBitmap() == nullptr) return;
  Bitmap* glyphs = font->GetBitmap();
  const long long wideW = static_cast<long long>(rect.right) - rect.left;
  const long long wideH = static_cast<long long>(rect.bottom) - rect.top;
  const int t = glyphs->GetLogicalHeight();
  // Nothing to lay out: no area, or a font without glyph rows.
  if (wideW <= 0 || wideH <= 0 || t <= 0 || wideW > INT32_MAX || wideH > INT32_MAX) return;
  const int w = static_cast<int>(wideW);
  const int h = static_cast<int>(wideH);
  const Colour key = font->GetColourKey();
  glyphs->SetColourKey(key);
  // Screens repaint clipped to a small part, and most of their labels lie outside it: nothing
  // of those would be drawn, so they skip the layout. The draw call stays, since the display
  // canvas follows every draw with its own flush. Only sizes whose layout could not fail to
  // find memory take the shortcut.
  constexpr long long kSureLayoutPixels = 1 << 22;
  const CanvasRect visible = Clipped(rect.left, rect.top, static_cast<long long>(rect.left) + w - 1,
                                     static_cast<long long>(rect.top) + h - 1);
  if (static_cast<long long>(w) * h <= kSureLayoutPixels &&
      (visible.right < visible.left || visible.bottom < visible.top)) {
    DrawBitmap(rect.left, rect.top, w, h, glyphs, 0, 0, static_cast<std::int32_t>(key), opacity,
               ROT_NONE);
    return;
  }

  const Colour fill = background == kNoBitmapTextBackground ? key : background;
  thread_local LaidOutTexts laidOut;
  TextKey textKey{std::u16string(text), font->GetSerial(), w, h, flags, fill};
  const Bitmap* output = laidOut.Find(textKey);
  if (output == nullptr) {
    std::unique_ptr<Bitmap> made = LaidOut(text, *font, w, h, t, flags, fill);
    if (!made) return;
    output = laidOut.Keep(std::move(textKey), std::move(made));
  }
  // The kept picture is only read: the draw sets its key and opacity for the call alone.
  DrawBitmap(rect.left, rect.top, w, h, const_cast<Bitmap*>(output), 0, 0,
             static_cast<std::int32_t>(key), opacity, ROT_NONE);
}
