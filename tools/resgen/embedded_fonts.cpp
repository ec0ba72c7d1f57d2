/*
 * Copies a regular and a bold font file into the output directory and appends an index entry for
 * each, in that order. An entry is added after its copy is in place, and the first failure ends
 * the call, so a failure on the bold font leaves the regular entry in the index.
 */
#include "tools/resgen/embedded_fonts.h"

#include <iostream>
#include <string>

#include "platform/linux/font_files.h"
#include "tools/resgen/output_file.h"
#include "tools/resgen/source_text.h"

namespace resgen {
namespace {

bool EmbedFont(const std::filesystem::path& source, const std::filesystem::path& out, int id,
               std::vector<GeneratedResource>& index) {
  std::string bytes;
  if (!ReadWholeFile(source, bytes) || bytes.empty()) {
    std::cerr << "resgen: cannot read the font " << source
              << " (install fonts-liberation2: tools/setup-deps)\n";
    return false;
  }
  // Absolute, because the index writer puts this path into an .incbin line, where a relative one
  // would depend on the assembler's working directory.
  const std::filesystem::path copy =
      std::filesystem::absolute(out / ("FONT-" + std::to_string(id) + ".ttf"));
  if (!WriteIfChanged(copy, bytes)) return false;
  index.push_back({std::string(platform::kFontResourceType), id, copy});
  return true;
}

}  // namespace

bool EmbedFonts(const std::filesystem::path& font_dir, const std::filesystem::path& out,
                std::vector<GeneratedResource>& index) {
  return EmbedFont(font_dir / "LiberationSans-Regular.ttf", out, platform::kRegularFontId,
                   index) &&
         EmbedFont(font_dir / "LiberationSans-Bold.ttf", out, platform::kBoldFontId, index);
}

}  // namespace resgen
