#pragma once
// A byte stream as the sound sources read it.
#include <cstdint>

namespace framework {

class Stream {
 public:
  virtual ~Stream() = default;

  virtual bool Close() = 0;
  // Transfer size x count bytes and return the number of bytes (not items) transferred.
  virtual std::uint32_t Read(void* buffer, std::uint32_t size, std::uint32_t count) = 0;
  virtual std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) = 0;
  // origin: 0 the beginning, 1 the current position, 2 the end.
  virtual bool Seek(std::int32_t offset, std::uint32_t origin) = 0;
  virtual std::uint32_t GetSize() = 0;
  virtual bool Flush() = 0;
  // Moves one byte forward, or when that fails one byte back; true when forward worked.
  virtual bool SkipByte() = 0;
};

}  // namespace framework
