#pragma once
// What the program asks of the device it runs on: memory, battery, radio, identity, the
// system message box, starting another program and the phone window.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Memory figures in bytes, each saturated at 0xFFFFFFFF as a 32-bit system reports them.
struct MemoryStatus {
  std::uint32_t memoryLoad = 0;  // percent of physical memory in use
  std::uint32_t totalPhysical = 0;
  std::uint32_t availablePhysical = 0;
  std::uint32_t totalPageFile = 0;
  std::uint32_t availablePageFile = 0;
  std::uint32_t totalVirtual = 0;
  std::uint32_t availableVirtual = 0;
};

MemoryStatus GetMemoryStatus();

// The figures of a /proc/meminfo text; the virtual ones are a 32-bit process's address space
// less residentBytes.
MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo, std::uint64_t residentBytes);

// The battery's charge in percent, 255 when the battery gives no reading; false when the
// machine has no battery.
bool GetBatteryLifePercent(std::uint8_t* percent);

// The same, read from a folder laid out as /sys/class/power_supply.
bool GetBatteryLifePercentFrom(const std::filesystem::path& powerSupplies, std::uint8_t* percent);

// The radio's signal level 0..65535. There is no cellular radio, so the level is full unless
// HKCU "\Platform\Radio" "SignalLevel" (a number, 0 meaning radio off) says otherwise.
std::uint32_t GetRadioSignalLevel();

// A random id made on first use and kept in the registry (HKLM "\Platform\Device" "Id"),
// 32 hex digits. It stands for the phone line's serial number and never reveals the
// machine. Empty when it cannot be kept.
std::u16string GetDeviceId();

// Message box flags and results that the program uses.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr int IDOK = 1;

// Shows the text (CR LF line breaks allowed) in the system's modal box and waits until it is
// dismissed. Without a real display the text goes to standard error instead.
int ShowMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags);

// Starts the program arguments[0] (a path; no search, no shell) with the given arguments
// and does not wait for it. True when the program was started.
bool StartProgram(const std::vector<std::string>& arguments);

// Brings the phone application's window forward. There is none on this machine: false.
bool BringPhoneWindowToFront();

}  // namespace platform
