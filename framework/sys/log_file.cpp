/*
 * Turns each entry into UTF-8 and adds it to the end of the log file, one thread at a time.
 * PrintfList and WriteStopBanner take the object's own lock, check enabled_ and hand their text to
 * Append, which opens the file and lets WriteEntry seek, prefix and write. Append takes no lock
 * itself, so its caller must already hold it. Once the stop banner has cleared enabled_, nothing
 * here sets it again and later entries are dropped.
 */
#include "framework/sys/log_file.h"

#include <unistd.h>

#include "platform/clock.h"
#include "platform/text_codec.h"

namespace framework {
namespace {

constexpr std::u16string_view kBannerTop =
    u"\r\n/******************************************************\\\r\n";
constexpr std::u16string_view kBannerLine =
    u"/* OvLog was stoped on: %02u %02u %04u, at %02u:%02u:%02u:%03u \r\n";
constexpr std::u16string_view kBannerBottom =
    u"\\******************************************************/\r\n\r\n";

}  // namespace

LogFile::LogFile(std::u16string_view path, std::uint32_t flags)
    : path_(path.substr(0, kPathCapacity - 1)), flags_(flags) {}

void LogFile::PrintfList(std::u16string_view format,
                         std::initializer_list<platform::FormatArg> args) {
  MutexLock lock(*this);
  if (!enabled_) return;
  Append(platform::FormatList(format, args));
}

void LogFile::Append(const std::u16string& entry) {
  std::string text = platform::Utf16ToUtf8(entry);
  // The limit counts UTF-8 bytes, not characters: 400 characters of three bytes each make 1200 and
  // are dropped. The prefixes are added later and do not count.
  if (text.size() > kEntryCapacity - 1) return;
  // A failed open loses this entry only; the next one tries again.
  if (!file_.Open(path_, platform::GENERIC_WRITE, platform::FILE_SHARE_READ,
                  platform::OPEN_EXISTING, platform::FILE_ATTRIBUTE_NORMAL)) {
    return;
  }
  WriteEntry(text);
  file_.Flush();
  file_.Close();
}

void LogFile::WriteEntry(std::string_view text) {
  // The file was just opened at its start, so without this seek the entry would overwrite the
  // oldest text.
  file_.Seek(0, platform::FILE_END);
  std::u16string prefix;
  // The flags are separate bits. With both set (6), process 1234 at 09:05:03 and 7 ms writes
  // "09:05:03:007 (ProcID: 0x000004d2) " before the text.
  if (flags_ & kPrefixTime) {
    platform::SystemTime now = platform::GetLocalTime();
    prefix += platform::Format(u"%.2d:%.2d:%.2d:%.3d ", now.hour, now.minute, now.second,
                               now.milliseconds);
  }
  if (flags_ & kPrefixProcessId) {
    prefix += platform::Format(u"(ProcID: 0x%08x) ", static_cast<std::uint32_t>(::getpid()));
  }
  std::string bytes = platform::Utf16ToUtf8(prefix);
  bytes += text;
  file_.Write(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
  file_.Flush();
  file_.Close();
}

void LogFile::WriteStopBanner() {
  MutexLock lock(*this);
  if (!enabled_) return;
  platform::SystemTime now = platform::GetLocalTime();
  std::u16string banner(kBannerTop);
  banner += platform::Format(kBannerLine, now.day, now.month, now.year, now.hour, now.minute,
                             now.second, now.milliseconds);
  banner += kBannerBottom;
  // The banner starts with a line break, so any prefix lands on the line above the frame.
  Append(banner);
  enabled_ = false;
}

}  // namespace framework
