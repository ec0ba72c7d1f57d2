#pragma once
// The handheld's registry: keys holding typed values (binary, number, string), kept in one
// text file of ours, `$XDG_CONFIG_HOME/zentaro-poker/registry` (environment POKER_REGISTRY
// overrides the path). Every change rewrites the whole file through a temporary file, so a
// crash leaves either the old or the new file. A damaged file is moved aside (".bad") and
// the program starts with the defaults that a first run seeds:
//   HKLM "\System\GDI\Rotation" "Angle" = 90 and HKCU "\ControlPanel\Volume" "Mute" = 2
//   (program sounds on).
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
inline constexpr long ERROR_INVALID_PARAMETER = 87;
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

// Writes a value of any type; the file is rewritten before this returns.
long RegSetValueEx(RegKey key, std::u16string_view name, std::uint32_t type, const void* data,
                   std::uint32_t size);

long RegDeleteValue(RegKey key, std::u16string_view name);

long RegCloseKey(RegKey key);

// Number values, the registry's most common use.
long RegQueryDword(RegKey key, std::u16string_view name, std::uint32_t* value);
long RegSetDword(RegKey key, std::u16string_view name, std::uint32_t value);

// Where the registry file lives (other per-user files are kept beside it).
std::filesystem::path RegistryFilePath();

// Forgets what is held in memory and closes every open key: the next call reads the file
// again, from a path looked up again. For tests that switch POKER_REGISTRY.
void ReloadRegistry();

}  // namespace platform
