/*
 * Checks the device queries and actions: memory, battery, radio level, device id, message box and
 * program start. Memory and battery are tested through functions that take text or a folder, so
 * the figures do not depend on the machine. Radio level and device id go through the registry,
 * which the fixture redirects to a temporary folder.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/registry.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(DeviceMemory, FiguresSaturateAtThirtyTwoBits) {
  // 24 GB with 20 GB free: taken modulo 2^32 the free figure would look like 0.
  MemoryStatus big = MemoryStatusFromMeminfo(
      "MemTotal:       25165824 kB\nMemFree:  1000 kB\nMemAvailable:   20971520 kB\n"
      "SwapTotal:      2097152 kB\nSwapFree:       2097152 kB\n",
      100 << 20);
  EXPECT_EQ(big.totalPhysical, 0xFFFFFFFFu);
  EXPECT_EQ(big.availablePhysical, 0xFFFFFFFFu);
  EXPECT_EQ(big.availablePageFile, 0xFFFFFFFFu);
  // The load comes from the full figures, not the saturated ones: 4194304 of 25165824 kB are in
  // use, which is 16.7 percent, cut to 16.
  EXPECT_EQ(big.memoryLoad, 16u);
  EXPECT_EQ(big.totalVirtual, 0x7FFE0000u);
  // The second argument is the memory the process already uses, here 100 MB, taken off the fixed
  // virtual total.
  EXPECT_EQ(big.availableVirtual, 0x7FFE0000u - (100u << 20));

  // An old kernel without MemAvailable: free, buffers and cache count as available.
  MemoryStatus small = MemoryStatusFromMeminfo(
      "MemTotal: 65536 kB\nMemFree: 4096 kB\nBuffers: 1024 kB\nCached: 1024 kB\n", 0);
  EXPECT_EQ(small.totalPhysical, 64u << 20);
  // 4096 + 1024 + 1024 = 6144 kB, which is 6 MB. That leaves 59392 of 65536 kB in use, or 90.6
  // percent, cut to 90.
  EXPECT_EQ(small.availablePhysical, 6u << 20);
  EXPECT_EQ(small.memoryLoad, 90u);
  // With no swap lines, the page file total is physical memory alone.
  EXPECT_EQ(small.totalPageFile, 64u << 20);

  EXPECT_EQ(MemoryStatusFromMeminfo("", 0).availablePhysical, 0u);
  EXPECT_GT(GetMemoryStatus().availablePhysical, 5242880u);  // this machine can run the game
}

TEST(DeviceBattery, ReadsTheFirstBatteryAndNothingElse) {
  TempFolder folder;
  std::uint8_t percent = 0;
  EXPECT_FALSE(GetBatteryLifePercentFrom(folder.path() / "missing", &percent));

  // A mains supply has a capacity file too, so the type file has to decide what counts as a
  // battery.
  WriteText(folder.path() / "AC" / "type", "Mains\n");
  WriteText(folder.path() / "AC" / "capacity", "100\n");
  EXPECT_FALSE(GetBatteryLifePercentFrom(folder.path(), &percent));

  // BAT1 is written before BAT0, yet BAT0 must win: the first battery goes by name, not by order
  // of creation.
  WriteText(folder.path() / "BAT1" / "type", "Battery\n");
  WriteText(folder.path() / "BAT1" / "capacity", "80\n");
  WriteText(folder.path() / "BAT0" / "type", "Battery\n");
  WriteText(folder.path() / "BAT0" / "capacity", "24\n");
  ASSERT_TRUE(GetBatteryLifePercentFrom(folder.path(), &percent));
  EXPECT_EQ(percent, 24);

  // A battery whose charge is empty, not a number or outside 0 to 100 still counts as found; the
  // call succeeds and reports 255 for unknown.
  for (const char* unreadable : {"", "lots\n", "140\n", "-3\n"}) {
    WriteText(folder.path() / "BAT0" / "capacity", unreadable);
    ASSERT_TRUE(GetBatteryLifePercentFrom(folder.path(), &percent));
    EXPECT_EQ(percent, 255) << unreadable;
  }
}

class DeviceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { UseRegistry("registry"); }
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ReloadRegistry();
  }
  // Changing the name within a test switches to a fresh registry, as a second installation would
  // have.
  void UseRegistry(const char* name) {
    ::setenv("POKER_REGISTRY", (folder_.path() / name).c_str(), 1);
    ReloadRegistry();
  }
  TempFolder folder_;
};

TEST_F(DeviceRegistryTest, RadioIsFullUnlessASettingSaysOtherwise) {
  EXPECT_EQ(GetRadioSignalLevel(), 65535u);
  RegKey key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"\\Platform\\Radio", &key), ERROR_SUCCESS);
  RegSetDword(key, u"SignalLevel", 0);
  EXPECT_EQ(GetRadioSignalLevel(), 0u);
  RegSetDword(key, u"SignalLevel", 21845);
  EXPECT_EQ(GetRadioSignalLevel(), 21845u);
  // A value above the 16-bit range gives full signal; cutting it to 16 bits would give 4464.
  RegSetDword(key, u"SignalLevel", 70000);
  EXPECT_EQ(GetRadioSignalLevel(), 65535u);
  RegCloseKey(key);
}

TEST_F(DeviceRegistryTest, DeviceIdIsRandomPerInstallationAndKept) {
  std::u16string first = GetDeviceId();
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of(u"0123456789abcdef"), std::u16string::npos);
  // The reload makes the second call read the stored id again.
  ReloadRegistry();
  EXPECT_EQ(GetDeviceId(), first);

  UseRegistry("another-installation");
  std::u16string second = GetDeviceId();
  EXPECT_EQ(second.size(), 32u);
  EXPECT_NE(second, first);

  // A damaged stored id is replaced rather than sent.
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"\\Platform\\Device", &key), ERROR_SUCCESS);
  const char16_t broken[] = u"not an id";
  // The size is in bytes and includes the closing zero, as for other REG_SZ values.
  RegSetValueEx(key, u"Id", REG_SZ, broken, sizeof broken);
  RegCloseKey(key);
  std::u16string third = GetDeviceId();
  EXPECT_EQ(third.size(), 32u);
  // The replacement must be stored as well, or each call would give another id.
  EXPECT_EQ(GetDeviceId(), third);
}

TEST(DeviceMessageBox, HeadlessBoxGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  // The output is the title, a colon and the text, with "\r\n" turned into "\n" and a newline
  // added at the end.
  EXPECT_EQ(ShowMessageBox(u"Not enough memory.\r\nClose other programs.", u"Poker", MB_ICONERROR),
            IDOK);
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "Poker: Not enough memory.\nClose other programs.\n");
}

TEST(DeviceStartProgram, ArgumentsReachTheProgramUntouched) {
  TempFolder folder;
  // A shell would run the second command; the program must see one plain file name.
  std::filesystem::path target = folder.path() / "a; touch b";
  ASSERT_TRUE(StartProgram({"/usr/bin/touch", target.string()}));
  // The program runs on its own after StartProgram returns, so its file is awaited for up to 200 x
  // 10 ms, or two seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "b"));

  EXPECT_FALSE(StartProgram({}));
  // A program that cannot be started is reported at once by the return value, not only by the
  // child's exit.
  EXPECT_FALSE(StartProgram({"/no/such/program"}));
  EXPECT_FALSE(StartProgram({"touch", "relative-names-are-not-searched"}));
  EXPECT_FALSE(BringPhoneWindowToFront());
}

}  // namespace
