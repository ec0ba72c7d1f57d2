#pragma once
// Entry box tests on a real headless screen: the screen hands typed characters to one entry
// as MSG_CHAR, as the game's screens do, and logs what the entry reports.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/ui/text_entry.h"
#include "tests/support/probe_screen_test.h"

namespace entry_tests {

// Colours with red in the low byte, each exact in RGB565.
inline constexpr std::uint32_t kWhite = 0xF8FCF8;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kNavy = 0x803010;
inline constexpr std::uint32_t kGold = 0x30B0E0;

class EntryScreenTest : public test_support::ProbeScreenTest {
 protected:
  void SetUp() override;
  // Saves the picture when the test failed.
  void TearDown() override;

  // Puts the entry on the screen and makes it the one that takes typed characters.
  template <typename E>
  E* Place(E* entry) {
    screen->AddWidget(10, entry);
    target = entry;
    Repaint();
    log.clear();
    return entry;
  }
  void Repaint();
  void Type(std::string_view utf8);
  // One MSG_CHAR straight to the entry, as the on-screen keyboard sends it.
  void SendChar(char16_t character);
  // A key message straight to the entry (screens keep keys to themselves).
  void SendKey(std::uint32_t message, std::uint32_t key);
  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  // The notification codes the entry sent to the screen, in order; the log is cleared.
  std::vector<std::uint16_t> TakeNotifications();

  framework::TextEntry* target = nullptr;
};

// The width of the text in the default font.
int TextWidth(std::u16string_view text);

}  // namespace entry_tests
