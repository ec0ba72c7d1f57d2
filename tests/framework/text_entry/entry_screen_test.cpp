/*
 * Drives one text entry on a headless screen for the entry box tests. Typed text goes through the
 * driver to the screen, whose hook hands WM_CHAR on to target as MSG_CHAR, while SendChar and
 * SendKey address target directly. The input helpers run the driver until idle before they return,
 * so a test can check the result in its next statement. Place has to set target before SendChar,
 * SendKey or TakeNotifications is used.
 */
#include "tests/framework/text_entry/entry_screen_test.h"

#include <cstdio>
#include <string>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "graphics/gdi_text.h"

namespace entry_tests {

void EntryScreenTest::SetUp() {
  ProbeScreenTest::SetUp();
  screen->onMessage = [this](std::uint32_t message, framework::WPARAM wParam, framework::LPARAM,
                             std::int32_t* handled) {
    // A character typed before an entry is placed stays unhandled here, as do other messages.
    if (message != platform::WM_CHAR || target == nullptr) return;
    framework::SendWidgetMessage(target, framework::MSG_CHAR, wParam, 1, nullptr);
    *handled = 1;
  };
}

void EntryScreenTest::TearDown() {
  if (!HasFailure()) return;
  const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::printf("screen saved as %s\n", driver.SaveScreen(name).c_str());
}

void EntryScreenTest::Repaint() {
  framework::SendAppMessage(platform::WM_PAINT, 0, 0);
  driver.RunUntilIdle();
}

void EntryScreenTest::Type(std::string_view utf8) {
  driver.TypeText(utf8);
  driver.RunUntilIdle();
}

void EntryScreenTest::SendChar(char16_t character) {
  framework::SendWidgetMessage(target, framework::MSG_CHAR, character, 1, nullptr);
  driver.RunUntilIdle();
}

void EntryScreenTest::SendKey(std::uint32_t message, std::uint32_t key) {
  framework::SendWidgetMessage(target, message, key, 0, nullptr);
  driver.RunUntilIdle();
}

void EntryScreenTest::PenDown(int x, int y) {
  driver.PenDown(x, y);
  driver.RunUntilIdle();
}

void EntryScreenTest::PenMove(int x, int y) {
  driver.PenMove(x, y);
  driver.RunUntilIdle();
}

void EntryScreenTest::PenUp(int x, int y) {
  driver.PenUp(x, y);
  driver.RunUntilIdle();
}

std::vector<std::uint16_t> EntryScreenTest::TakeNotifications() {
  std::vector<std::uint16_t> codes;
  for (const test_support::Received& received : log) {
    if (received.message != framework::MSG_NOTIFY) continue;
    // The low half of wParam holds the sender's id and the high half the code: id 40 with code 3
    // arrives as 0x00030028. The id is cut to 16 bits to match.
    if ((received.wParam & 0xFFFF) != static_cast<std::uint32_t>(target->GetId() & 0xFFFF)) {
      continue;
    }
    codes.push_back(static_cast<std::uint16_t>(received.wParam >> 16));
  }
  log.clear();
  return codes;
}

int TextWidth(std::u16string_view text) {
  // A string_view need not end in a zero, so the copy gives c_str() a terminated buffer.
  const std::u16string copy(text);
  int width = 0;
  int height = 0;
  MeasureGdiText(nullptr, copy.c_str(), static_cast<int>(copy.size()), width, height);
  return width;
}

}  // namespace entry_tests
