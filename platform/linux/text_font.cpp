#include "platform/linux/text_font.h"

#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/linux/font_files.h"
#include "platform/resources.h"

namespace platform {
namespace {

// The size of the default font and of a description with height 0: a character height
// that reads well on the 320 x 240 panel.
constexpr int kDefaultCharacterHeight = 12;
constexpr int kBoldWeight = 600;
// The slant of the italic style, as a 16.16 shear factor (about 12 degrees).
constexpr FT_Fixed kItalicShear = 0x3333;

struct Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
};

FT_Face OpenFace(FT_Library library, int id) {
  const std::span<const std::uint8_t> bytes = FindResource(kFontResourceType, id);
  FT_Face face = nullptr;
  if (bytes.empty() || FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()),
                                          0, &face) != 0) {
    return nullptr;
  }
  return face;
}

// Opened once and kept for the whole run; the font bytes are linked into the program.
const Faces& EmbeddedFaces() {
  static const Faces faces = [] {
    Faces opened;
    if (FT_Init_FreeType(&opened.library) != 0) return Faces{};
    opened.regular = OpenFace(opened.library, kRegularFontId);
    opened.bold = OpenFace(opened.library, kBoldFontId);
    return opened;
  }();
  return faces;
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Font* Font::Create(const FontDescription& description) {
  const Faces& faces = EmbeddedFaces();
  FT_Face face = description.weight >= kBoldWeight ? faces.bold : faces.regular;
  FT_Size size = nullptr;
  if (!face || FT_New_Size(face, &size) != 0) return nullptr;
  Font* font = new Font(face, size, description.italic, description.underline);
  if (!font->SetMetrics(description)) {
    delete font;
    return nullptr;
  }
  return font;
}

namespace {

std::atomic<std::uint64_t> fontsMade{0};

}  // namespace

Font::Font(FT_Face face, FT_Size size, bool italic, bool underline)
    : face_(face), size_(size), italic_(italic), underline_(underline), serial_(++fontsMade) {}

Font::~Font() { FT_Done_Size(size_); }

// Sizes the face as the handheld reads a font description: a positive height is the cell
// (ascent + descent), a negative one the character height; a width is the average
// character width.
bool Font::SetMetrics(const FontDescription& description) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (!os2) return false;
  const double units = face_->units_per_EM;
  const double cell_units = os2->usWinAscent + os2->usWinDescent;
  double em = kDefaultCharacterHeight;
  if (description.height > 0) em = description.height * units / cell_units;
  if (description.height < 0) em = -static_cast<double>(description.height);
  double em_width = em;
  if (description.width > 0 && os2->xAvgCharWidth > 0) {
    em_width = em * description.width / (os2->xAvgCharWidth * em / units);
  }

  FT_Size_RequestRec request = {};
  request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
  request.width = std::max<FT_Long>(1, std::lround(em_width * 64));
  request.height = std::max<FT_Long>(1, std::lround(em * 64));
  if (FT_Activate_Size(size_) != 0 || FT_Request_Size(face_, &request) != 0) return false;

  cell_height_ = description.height > 0 ? description.height : std::max(1, Round(em * cell_units / units));
  ascent_ = std::min(cell_height_, Round(os2->usWinAscent * em / units));
  underline_thickness_ = std::max(1, Round(face_->underline_thickness * em / units));
  underline_top_ = std::min(cell_height_ - underline_thickness_,
                            ascent_ - Round(face_->underline_position * em / units));
  return true;
}

const RenderedGlyph& Font::Glyph(char32_t code) const {
  const auto cached = glyphs_.find(code);
  if (cached != glyphs_.end()) return cached->second;

  RenderedGlyph& glyph = glyphs_[code];
  FT_Matrix slant = {0x10000, italic_ ? kItalicShear : 0, 0, 0x10000};
  FT_Set_Transform(face_, &slant, nullptr);
  // One-bit rendering: a layer pixel is either the background or exactly the text colour.
  if (FT_Activate_Size(size_) != 0 ||
      FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return glyph;
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                              : row[x] >= 128;
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = on ? 1 : 0;
    }
  }
  return glyph;
}

void FontDeleter::operator()(Font* font) const { delete font; }

UniqueFont CreateFont(const FontDescription& description) {
  return UniqueFont(Font::Create(description));
}

const Font* DefaultFont() {
  static const UniqueFont font = CreateFont({});
  return font.get();
}

}  // namespace platform
