#pragma once
// An append-only text log: each entry is opened onto the end of an existing file, written
// and closed again, so the file is whole whenever the program stops.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/sys/file_stream.h"
#include "framework/sys/mutex.h"
#include "platform/format.h"

namespace framework {

class LogFile : public Mutex {
 public:
  static constexpr std::uint32_t kPrefixTime = 2;
  static constexpr std::uint32_t kPrefixProcessId = 4;
  static constexpr std::size_t kPathCapacity = 260;   // characters with the terminator
  static constexpr std::size_t kEntryCapacity = 1024; // bytes with the terminator

  // path: a device path of at most 259 characters (longer ones are cut). The log writes
  // only into a file that already exists.
  LogFile(std::u16string_view path, std::uint32_t flags);

  // Formats one entry and appends it while the log is enabled. An entry longer than 1023
  // bytes is dropped whole.
  template <typename... Args>
  void Printf(std::u16string_view format, const Args&... args) {
    PrintfList(format, {platform::FormatArg(args)...});
  }
  void PrintfList(std::u16string_view format, std::initializer_list<platform::FormatArg> args);

  // Appends the closing banner with the local date and time and disables the log.
  void WriteStopBanner();

  bool IsEnabled() const { return enabled_; }

 private:
  // The open file's end gets the prefixes and the text; the file is flushed and closed.
  void WriteEntry(std::string_view text);
  void Append(const std::u16string& entry);

  std::u16string path_;
  bool enabled_ = true;
  FileStream file_;
  std::uint32_t flags_ = 0;
};

}  // namespace framework
