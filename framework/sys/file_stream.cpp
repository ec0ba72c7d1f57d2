/*
 * Puts a single platform file handle behind the stream interface. The handle is either
 * INVALID_HANDLE_VALUE or owned by this object, which gives it up on Close, on a new Open and on
 * destruction. Transfers take an item size and a count but report bytes.
 */
#include "framework/sys/file_stream.h"

namespace framework {
namespace {

// size x count, or nothing when the product does not fit a 32-bit transfer.
bool TransferSize(std::uint32_t size, std::uint32_t count, std::uint32_t* bytes) {
  // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the check below.
  std::uint64_t total = static_cast<std::uint64_t>(size) * count;
  if (total > 0xFFFFFFFFu) return false;
  *bytes = static_cast<std::uint32_t>(total);
  return true;
}

}  // namespace

FileStream::~FileStream() { Close(); }

bool FileStream::Open(std::u16string_view name, std::uint32_t access, std::uint32_t shareMode,
                      std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes) {
  // Without this the handle of a file still open would be overwritten and lost.
  Close();
  file_ = platform::CreateFile(name, access, shareMode, creationDisposition, flagsAndAttributes);
  return IsOpen();
}

bool FileStream::Close() {
  if (!IsOpen()) return false;
  bool closed = platform::CloseFile(file_);
  // Forgotten even when closing fails, so the same handle is not closed twice.
  file_ = platform::INVALID_HANDLE_VALUE;
  return closed;
}

std::uint32_t FileStream::Read(void* buffer, std::uint32_t size, std::uint32_t count) {
  std::uint32_t bytes = 0;
  std::uint32_t done = 0;
  if (!TransferSize(size, count, &bytes)) return 0;
  platform::ReadFile(file_, buffer, bytes, &done);
  // Three items of 4 bytes read in full give 12, not 3. A failed read shows only as a short count,
  // which is why done starts at 0.
  return done;
}

std::uint32_t FileStream::Write(const void* buffer, std::uint32_t size, std::uint32_t count) {
  std::uint32_t bytes = 0;
  std::uint32_t done = 0;
  if (!TransferSize(size, count, &bytes)) return 0;
  platform::WriteFile(file_, buffer, bytes, &done);
  return done;
}

bool FileStream::Seek(std::int32_t offset, std::uint32_t origin) {
  return platform::SetFilePointer(file_, offset, origin) != platform::INVALID_SET_FILE_POINTER;
}

std::uint32_t FileStream::GetSize() { return platform::GetFileSize(file_); }

bool FileStream::Flush() { return platform::FlushFileBuffers(file_); }

bool FileStream::SkipByte() {
  if (Seek(1, platform::FILE_CURRENT)) return true;
  Seek(-1, platform::FILE_CURRENT);
  return false;
}

}  // namespace framework
