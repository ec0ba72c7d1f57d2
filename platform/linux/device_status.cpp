/*
 * Reports memory, battery and radio signal levels in the narrow integer fields the callers expect.
 * The figures come from text under /proc and /sys and from the registry. The parsing functions
 * take their text or folder as an argument, and thin wrappers supply the system's real locations.
 * Missing figures mostly fall back to a default instead of failing the call.
 */
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/registry.h"

namespace platform {
namespace {

// What a 32-bit process could address: 2 GB less 128 KB.
constexpr std::uint64_t kVirtualSpace = 0x7FFE0000;
constexpr std::uint32_t kFullSignal = 65535;

// Clamps instead of cutting off high bits: 8 GB is 0x200000000, which a plain cast would turn into
// 0.
std::uint32_t Saturate(std::uint64_t value) {
  return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

std::string ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A "Name:   123 kB" line of /proc/meminfo, in bytes.
std::optional<std::uint64_t> MeminfoBytes(std::string_view meminfo, std::string_view name) {
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    std::string_view line = meminfo.substr(at, end == std::string_view::npos ? end : end - at);
    // The position moves on before the line is examined, so skipping a line cannot repeat it.
    at = end == std::string_view::npos ? meminfo.size() : end + 1;
    // The name must open the line and be followed at once by a colon, so "Cached" does not match
    // "SwapCached:".
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ':') {
      continue;
    }
    std::string_view rest = line.substr(name.size() + 1);
    std::size_t digits = rest.find_first_not_of(' ');
    if (digits == std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    // Parsing stops at the first character that is no digit, and the unit is looked for from
    // there: "   123 kB" gives 123, then 123 * 1024 = 125952.
    auto [next, error] = std::from_chars(rest.data() + digits, rest.data() + rest.size(), value);
    if (error != std::errc()) return std::nullopt;
    bool kilobytes = std::string_view(next, rest.data() + rest.size()).find("kB") !=
                     std::string_view::npos;
    return kilobytes ? value * 1024 : value;
  }
  return std::nullopt;
}

// The process status file has lines of the same "Name: value kB" form, so the same parser serves.
// Without the line the result is 0, and the whole virtual space then counts as available.
std::uint64_t ResidentBytes() {
  std::string status = ReadSmallFile("/proc/self/status");
  return MeminfoBytes(status, "VmRSS").value_or(0);
}

}  // namespace

MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo, std::uint64_t residentBytes) {
  std::uint64_t total = MeminfoBytes(meminfo, "MemTotal").value_or(0);
  std::optional<std::uint64_t> available = MeminfoBytes(meminfo, "MemAvailable");
  if (!available) {
    // Kernels before 3.14 have no MemAvailable.
    available = MeminfoBytes(meminfo, "MemFree").value_or(0) +
                MeminfoBytes(meminfo, "Buffers").value_or(0) +
                MeminfoBytes(meminfo, "Cached").value_or(0);
  }
  // Available memory is held to the total so that the unsigned subtraction for the load cannot
  // wrap.
  std::uint64_t availablePhysical = std::min(*available, total);
  std::uint64_t swapTotal = MeminfoBytes(meminfo, "SwapTotal").value_or(0);
  std::uint64_t swapFree = std::min(MeminfoBytes(meminfo, "SwapFree").value_or(0), swapTotal);

  MemoryStatus status;
  // With 8000 in total and 2000 available the load is 6000 * 100 / 8000 = 75. A total of 0, from
  // empty or unreadable text, gives 0 instead of a division by zero.
  status.memoryLoad =
      total == 0 ? 0 : static_cast<std::uint32_t>((total - availablePhysical) * 100 / total);
  status.totalPhysical = Saturate(total);
  status.availablePhysical = Saturate(availablePhysical);
  // The sums are made in 64 bits and clamped afterwards, so they cannot wrap in the 32-bit fields.
  status.totalPageFile = Saturate(total + swapTotal);
  status.availablePageFile = Saturate(availablePhysical + swapFree);
  status.totalVirtual = Saturate(kVirtualSpace);
  status.availableVirtual = Saturate(residentBytes < kVirtualSpace ? kVirtualSpace - residentBytes : 0);
  return status;
}

MemoryStatus GetMemoryStatus() {
  return MemoryStatusFromMeminfo(ReadSmallFile("/proc/meminfo"), ResidentBytes());
}

// False means that there is no output pointer or no battery. A battery whose charge cannot be read
// still returns true, with 255 as the percentage.
bool GetBatteryLifePercentFrom(const std::filesystem::path& powerSupplies, std::uint8_t* percent) {
  if (!percent) return false;
  std::error_code error;
  std::vector<std::filesystem::path> batteries;
  // A folder that cannot be opened yields an empty range here, which ends as "no battery".
  for (const auto& entry : std::filesystem::directory_iterator(powerSupplies, error)) {
    if (Trimmed(ReadSmallFile(entry.path() / "type")) == "Battery") {
      batteries.push_back(entry.path());
    }
  }
  if (batteries.empty()) return false;
  // The first battery by name, so the answer does not depend on the folder's order.
  std::sort(batteries.begin(), batteries.end());
  std::string capacity = Trimmed(ReadSmallFile(batteries.front() / "capacity"));
  unsigned value = 0;
  auto [end, parseError] = std::from_chars(capacity.data(), capacity.data() + capacity.size(), value);
  // The whole text must be a number from 0 to 100, so "87" is accepted while "87%" and "101" are
  // not.
  bool readable = parseError == std::errc() && end == capacity.data() + capacity.size() &&
                  !capacity.empty() && value <= 100;
  *percent = readable ? static_cast<std::uint8_t>(value) : 255;
  return true;
}

bool GetBatteryLifePercent(std::uint8_t* percent) {
  return GetBatteryLifePercentFrom("/sys/class/power_supply", percent);
}

std::uint32_t GetRadioSignalLevel() {
  RegKey key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, u"\\Platform\\Radio", &key) != ERROR_SUCCESS) {
    return kFullSignal;
  }
  std::uint32_t level = kFullSignal;
  // The level is set again on failure, so the result does not depend on what the query left in it.
  if (RegQueryDword(key, u"SignalLevel", &level) != ERROR_SUCCESS) level = kFullSignal;
  RegCloseKey(key);
  return std::min(level, kFullSignal);
}

}  // namespace platform
