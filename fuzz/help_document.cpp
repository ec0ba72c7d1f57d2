// Reads arbitrary bytes as the help document (UTF-16LE units, as the help screen hands them
// over) and then shows, scrolls and draws every page it found, as a reader of the help would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "help/help_view.h"

namespace {

// A document may name any number of pages; this many are enough to reach every path.
constexpr int kPagesShown = 16;
constexpr int kLinesScrolled = 400;

SkinBank& InterfaceSkins() {
  static SkinBank* skins = [] {
    auto* bank = new SkinBank;
    bank->LoadSkinBank(102);
    return bank;
  }();
  return *skins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);

  static Canvas canvas(320, 240);
  help::HelpView view(11, {49, 34, 256, 179}, {54, 44, 253, 171}, nullptr, nullptr);
  view.SetSkin(&InterfaceSkins());
  view.LoadDocument(text.data(), static_cast<std::int64_t>(text.size()));
  for (int page = 0; page < view.GetPageCount() && page < kPagesShown; ++page) {
    view.ShowPage(page, &canvas, true);
    for (int line = 0; line < kLinesScrolled && view.ScrollLineDown(&canvas, true); ++line) {
    }
    while (view.ScrollLineUp(&canvas, false)) {
    }
    if (view.GetScrollOffset() != 0) __builtin_trap();  // down and up again must meet
  }
  return 0;
}
