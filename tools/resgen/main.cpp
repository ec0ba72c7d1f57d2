// resgen: generates every resource of the program from the sources in resources/.
//   resgen --sources <resources dir> --out <output dir>
#include <iostream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/string_table.h"
#include "tools/resgen/embedded_fonts.h"
#include "tools/resgen/help/help_source.h"
#include "tools/resgen/output_file.h"
#include "tools/resgen/resource_index.h"
#include "tools/resgen/skins/skin_banks.h"
#include "tools/resgen/skins/skin_manifest.h"
#include "tools/resgen/source_text.h"
#include "tools/resgen/sound/sound_resources.h"
#include "tools/resgen/string_table_source.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path sources;
  fs::path out;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  // Arguments are read as pairs of flag and value, and a repeated flag overwrites the earlier
  // value. For "--sources a --out" argc is 4: i = 1 takes the first pair, i = 3 fails the bound,
  // out stays empty and the result is false.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--sources") options.sources = argv[i + 1];
    else if (flag == "--out") options.out = argv[i + 1];
    else return false;
  }
  return !options.sources.empty() && !options.out.empty();
}

// The string table: STRINGS.txt for people, STRINGS.bin for the program.
bool GenerateStringTable(const Options& options, std::vector<resgen::GeneratedResource>& index) {
  std::string text;
  if (!resgen::ReadSourceText(options.sources / "strings.txt", text)) return false;
  const resgen::StringTableSource table = resgen::ParseStringTable(text);
  if (!table.error.empty()) {
    std::cerr << "resgen: strings.txt " << table.error << "\n";
    return false;
  }
  const fs::path binary = fs::absolute(options.out / "STRINGS.bin");
  // The text copy goes out as it was read and is not indexed; the encoded table is what gets
  // embedded, so its path is the absolute one.
  if (!resgen::WriteIfChanged(options.out / "STRINGS.txt", text) ||
      !resgen::WriteIfChanged(binary, platform::EncodeStringTable(table.strings))) {
    return false;
  }
  index.push_back({std::string(platform::kStringTableType), platform::kStringTableId, binary});
  return true;
}

// The effect bank and the intro music, synthesised from their scores.
bool GenerateSounds(const Options& options, std::vector<resgen::GeneratedResource>& index) {
  std::string effects;
  std::string music;
  // The chain reads both scores before any sound is written, so a score that cannot be read leaves
  // the index untouched.
  return resgen::ReadSourceText(options.sources / "sounds" / "effects.txt", effects) &&
         resgen::ReadSourceText(options.sources / "sounds" / "music.txt", music) &&
         resgen::sound::WriteSounds(effects, music, options.out, index);
}

// The help document, whose pictures must be entries of the UI bank.
bool GenerateHelp(const Options& options, std::vector<resgen::GeneratedResource>& index) {
  std::string help;
  std::vector<skins::EntrySpec> entries;
  if (!resgen::ReadSourceText(options.sources / "help" / "help.txt", help) ||
      !skins::LoadManifest(options.sources, entries)) {
    return false;
  }
  resgen::help::PictureSizes pictures;
  for (const skins::EntrySpec& entry : entries) {
    // Keyed by name, so a later entry of the same name replaces the earlier one. The sizes decide
    // what the help converter accepts and how much room it adds: a width of 115 just fits (115 + 3
    // + 80 = 198), and a height of 40 leaves 40 - 11 = 29 pixels to fill, which takes six spacers
    // of 5.
    if (entry.bank == 102) pictures[entry.name] = {entry.width, entry.height};
  }
  return resgen::help::WriteHelpDocument(help, pictures, options.out, index);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "usage: resgen --sources <resources dir> --out <output dir>\n";
    // Status 2 means unusable arguments, status 1 a generating step that failed.
    return 2;
  }
  // Shared by the steps below, which append to it. The position of an entry becomes the number in
  // its symbol: the string table is poker_resource_0, the fonts 1 and 2. The index source is
  // written last, so a step that returns false leaves the previous one in place.
  std::vector<resgen::GeneratedResource> index;
  if (!GenerateStringTable(options, index)) return 1;
  if (!resgen::EmbedFonts(POKER_FONT_DIR, options.out, index)) return 1;
  if (!skins::GenerateSkinBanks(options.sources, options.out, index)) return 1;
  if (!GenerateSounds(options, index)) return 1;
  if (!GenerateHelp(options, index)) return 1;
  return resgen::WriteResourceIndex(options.out / "resource_index.cpp", index) ? 0 : 1;
}
