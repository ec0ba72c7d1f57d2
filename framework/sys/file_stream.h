#pragma once
// A Stream over a file of the device's file system. The Mutex part is for callers that share
// one stream between threads; the stream's own operations take no lock.
#include <cstdint>
#include <string_view>

#include "framework/sys/mutex.h"
#include "framework/sys/stream.h"
#include "platform/files.h"

namespace framework {

class FileStream : public Stream, public Mutex {
 public:
  FileStream() = default;
  ~FileStream() override;

  bool Close() override;
  std::uint32_t Read(void* buffer, std::uint32_t size, std::uint32_t count) override;
  std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) override;
  bool Seek(std::int32_t offset, std::uint32_t origin) override;
  std::uint32_t GetSize() override;
  bool Flush() override;
  bool SkipByte() override;

  // Opens a device path with the file service's access, share and creation values; a file
  // still open is closed first. True when the file opened.
  virtual bool Open(std::u16string_view name, std::uint32_t access, std::uint32_t shareMode,
                    std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes);

  bool IsOpen() const { return file_ != platform::INVALID_HANDLE_VALUE; }

 private:
  platform::FileHandle file_ = platform::INVALID_HANDLE_VALUE;
};

}  // namespace framework
