#pragma once
// The handheld's registry: keys holding typed values (binary, number, string). The user's keys
// are kept in one text file of ours, `$XDG_CONFIG_HOME/zentaro-poker/registry` (environment
// POKER_REGISTRY overrides the path). Every change rewrites the whole file through a fresh
// temporary file, so a crash leaves either the old or the new file. A damaged or unreadable
// file is set aside (registry.bad.1, .2, ...) and the program starts without it; the user is
// told of that, and of a file that cannot be written, through ReportFileProblem.
//
// The emulated device's own system keys, HKLM "\System" and HKCU "\ControlPanel" and all
// below them, are not in that file: they live in memory, seeded at every start with
//   HKLM "\System\GDI\Rotation" "Angle" = 90 and HKCU "\ControlPanel\Volume" "Mute" = 2
//   (program sounds on),
// and changes to them last for the run.
//
// Key and value names compare without regard to ASCII case; a leading '\' is ignored.
// All calls are safe from any thread.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

using RegKey = std::uintptr_t;

inline constexpr RegKey HKEY_CURRENT_USER = 0x80000001;
inline constexpr RegKey HKEY_LOCAL_MACHINE = 0x80000002;

// Value types.
inline constexpr std::uint32_t REG_SZ = 1;      // UTF-16LE text with its terminator
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;   // 32-bit little-endian number

// Results.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;   // no such key or value
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_WRITE_FAULT = 29;     // the file could not be rewritten
inline constexpr long ERROR_INVALID_PARAMETER = 87;  // also a name or value beyond the limits
inline constexpr long ERROR_MORE_DATA = 234;      // the buffer is too small

// Opens an existing key below root (a root or an open key). ERROR_FILE_NOT_FOUND when
// there is none.
long RegOpenKeyEx(RegKey root, std::u16string_view subKey, RegKey* result);

// Opens a key, creating it and the keys above it when missing; created (when given) tells
// which happened.
long RegCreateKeyEx(RegKey root, std::u16string_view subKey, RegKey* result,
                    bool* created = nullptr);

// Reads a value. type and data may be null. On entry *size is the capacity of data; on
// return it is the value's size. With a null data only the size is returned; a value larger
// than the buffer gives ERROR_MORE_DATA and copies nothing.
long RegQueryValueEx(RegKey key, std::u16string_view name, std::uint32_t* type, void* data,
                     std::uint32_t* size);

// Writes a value of any type; the file is rewritten before this returns (or, inside a
// RegistryBatch, at its end).
long RegSetValueEx(RegKey key, std::u16string_view name, std::uint32_t type, const void* data,
                   std::uint32_t size);

long RegDeleteValue(RegKey key, std::u16string_view name);

long RegCloseKey(RegKey key);

// Number values, the registry's most common use.
long RegQueryDword(RegKey key, std::u16string_view name, std::uint32_t* value);
long RegSetDword(RegKey key, std::u16string_view name, std::uint32_t value);

// Holds the file's rewrites back while it lives: the changes made meanwhile are kept in memory
// and reach the file in one rewrite when the outermost batch ends. When that rewrite fails,
// every change of the batch is undone, as a single change would be.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

  // Ends the batch now; ERROR_WRITE_FAULT when the file could not be rewritten.
  long Commit();

 private:
  bool committed_ = false;
  long status_ = ERROR_SUCCESS;
};

// Where the registry file lives (other per-user files are kept beside it).
std::filesystem::path RegistryFilePath();

// Forgets what is held in memory and closes every open key: the next call reads the file
// again, from a path looked up again. For tests that switch POKER_REGISTRY.
void ReloadRegistry();

}  // namespace platform
