/*
 * Draws the manifest's entries, groups them by bank number, and writes a bank file and a contact
 * sheet for each group. BuildBank packs one group into bytes, and GenerateSkinBanks writes them
 * and records the file in the index. The first failure ends the run with false, leaving in place
 * the files and index records of banks already finished.
 */
#include "tools/resgen/skins/skin_banks.h"

#include <iostream>
#include <map>
#include <string>

#include "graphics/skin_bank_format.h"
#include "tools/resgen/output_file.h"
#include "tools/resgen/skins/contact_sheet.h"
#include "tools/resgen/skins/quantise.h"
#include "tools/resgen/skins/typeface.h"
#include "tools/skinbank/skin_bank_writer.h"

namespace fs = std::filesystem;

namespace skins {
namespace {

// Identical pictures are stored once and shared by every entry that shows them.
bool BuildBank(const std::vector<const DrawnEntry*>& entries, std::vector<std::uint8_t>& bytes) {
  skinbank::SkinBankWriter writer;
  // The size is part of the key because the words alone do not fix the shape: 2 x 8 and 4 x 4
  // pictures both have 16 words.
  std::map<std::tuple<int, int, std::vector<std::uint16_t>>, int> pictures;
  for (const DrawnEntry* e : entries) {
    auto shape = std::make_tuple(e->width, e->height, e->words);
    auto found = pictures.find(shape);
    if (found == pictures.end()) {
      found = pictures.emplace(shape, writer.AddPicture565(e->width, e->height, e->words)).first;
    }
    skinbank::EntryOptions options;
    options.colour_key = e->colour_key;
    options.x = e->spec.x;
    options.y = e->spec.y;
    // A negative picture number means the writer refused the picture. It is tested first, so
    // AddEntry is not called with it.
    if (found->second < 0 || !writer.AddEntry(e->spec.name, found->second, options)) {
      std::cerr << "resgen: skin entry " << e->spec.name << " not accepted: " << writer.Error() << "\n";
      return false;
    }
  }
  if (!writer.Build(bytes)) {
    std::cerr << "resgen: skin bank not built: " << writer.Error() << "\n";
    return false;
  }
  return true;
}

}  // namespace

bool GenerateSkinBanks(const fs::path& sources, const fs::path& out, std::vector<resgen::GeneratedResource>& index) {
  std::vector<DrawnEntry> drawn;
  if (!DrawAllEntries(sources, drawn)) return false;
  std::map<int, std::vector<const DrawnEntry*>> banks;
  // The banks hold pointers into drawn, so drawn must not grow or be reordered from here on.
  // Entries keep their drawn order within a bank.
  for (const DrawnEntry& e : drawn) banks[e.spec.bank].push_back(&e);

  Typefaces type;
  if (!type.Load(kRegularFontFile, kBoldFontFile)) return false;
  std::error_code error;
  // Missing parents are created too, so this also makes out itself.
  fs::create_directories(out / "contact", error);
  if (error) {
    std::cerr << "resgen: cannot make " << out / "contact" << ": " << error.message() << "\n";
    return false;
  }
  for (const auto& [id, entries] : banks) {
    std::vector<std::uint8_t> bytes;
    if (!BuildBank(entries, bytes)) return false;
    // An absolute path keeps the index record usable from another working directory.
    const fs::path file = fs::absolute(out / ("SKINDAT-" + std::to_string(id) + ".sd"), error);
    const std::string sheet = ContactSheetPng(entries, type);
    if (sheet.empty() || !resgen::WriteIfChanged(file, bytes) ||
        !resgen::WriteIfChanged(out / "contact" / (std::to_string(id) + ".png"), sheet)) {
      return false;
    }
    // Reached once both files are in place, so the index does not name a bank whose writing
    // failed.
    index.push_back({kSkinResourceType, id, file});
  }
  return true;
}

}  // namespace skins
