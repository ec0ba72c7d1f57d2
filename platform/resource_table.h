#pragma once
// The table of linked resources. It is written by the resource generator; only
// platform/linux/resources.cpp reads it.
#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceEntry {
  const char* type;
  int id;
  const std::uint8_t* data;
  std::size_t size;
};

extern const ResourceEntry kResourceTable[];
extern const std::size_t kResourceTableSize;

}  // namespace platform
