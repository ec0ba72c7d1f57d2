#pragma once
// The handheld's file system. A device path such as "\My Documents\PokerAvatar.storage" is
// rooted at "\" and uses '\' (or '/') between names; it maps below one folder of ours,
// `$XDG_DATA_HOME/zentaro-poker/device` (environment POKER_DEVICE_ROOT overrides it), which
// is made on first use with "My Documents" and "Temp" in it. A path that would leave that
// folder is refused everywhere: ".." is never accepted, and a symbolic link is followed
// only while it stays inside. Share modes are accepted and not enforced: one program runs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using FileHandle = int;
inline constexpr FileHandle INVALID_HANDLE_VALUE = -1;

inline constexpr std::uint32_t GENERIC_READ = 0x80000000;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr std::uint32_t FILE_SHARE_READ = 1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 2;

// Creation dispositions.
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;

// Attributes.
inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02;  // names starting with '.'
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::uint32_t FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Seek origins.
inline constexpr std::uint32_t FILE_BEGIN = 0;
inline constexpr std::uint32_t FILE_CURRENT = 1;
inline constexpr std::uint32_t FILE_END = 2;
inline constexpr std::uint32_t INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// The folder that "\" stands for.
std::filesystem::path DeviceRoot();

// Where a device path lives on this machine; empty when it is refused.
std::optional<std::filesystem::path> MapDevicePath(std::u16string_view devicePath);

// folder + "\" + name for a name that comes from outside input (a server, a file list):
// refused unless name is a relative path that stays below folder (no "..", no leading
// separator, no drive, no control characters).
std::optional<std::u16string> DevicePathBelow(std::u16string_view folder, std::u16string_view name);

// Opens or creates an ordinary file, never waiting on what is at the path; INVALID_HANDLE_VALUE
// on failure, and for a folder, a pipe or a device. New files are private (0600).
FileHandle CreateFile(std::u16string_view devicePath, std::uint32_t access, std::uint32_t share,
                      std::uint32_t disposition, std::uint32_t flagsAndAttributes);
// Why the last CreateFile or WriteFileAtomically of this thread failed, in words for the user.
std::string LastFileError();
bool CloseFile(FileHandle file);
// Transfers up to size bytes; *done (when given) receives the count. Reading at the end of
// the file succeeds with 0.
bool ReadFile(FileHandle file, void* buffer, std::uint32_t size, std::uint32_t* done);
bool WriteFile(FileHandle file, const void* buffer, std::uint32_t size, std::uint32_t* done);
// The new position, or INVALID_SET_FILE_POINTER.
std::uint32_t SetFilePointer(FileHandle file, std::int32_t offset, std::uint32_t origin);
// The low 32 bits of the size; 0xFFFFFFFF on failure.
std::uint32_t GetFileSize(FileHandle file);
bool FlushFileBuffers(FileHandle file);

// Replaces the file whole through a fresh temporary file beside it, so that a crash leaves the
// old file or the new one, never a part; false (the old file untouched) when any step fails.
bool WriteFileAtomically(std::u16string_view devicePath, std::span<const std::uint8_t> bytes);

bool DeleteFile(std::u16string_view devicePath);
// Fails when the new name exists.
bool MoveFile(std::u16string_view from, std::u16string_view to);
// True when the folder exists afterwards, also when it was there already.
bool CreateDirectory(std::u16string_view devicePath);
std::uint32_t GetFileAttributes(std::u16string_view devicePath);

// One entry of a folder.
struct FindData {
  std::uint32_t attributes = 0;
  std::uint32_t sizeLow = 0;
  std::u16string name;
};

struct FileSearch;
using FindHandle = FileSearch*;

// Lists the entries of a folder whose names match the last part of pattern ('*' and '?';
// "*.*" matches every name), sorted by name, without "." and "..". Folder links are not
// listed (they could lead in circles) and nor are links that lead out of the root. Null
// when the folder cannot be read or nothing matches.
FindHandle FindFirstFile(std::u16string_view pattern, FindData* data);
bool FindNextFile(FindHandle search, FindData* data);
bool FindClose(FindHandle search);

}  // namespace platform
