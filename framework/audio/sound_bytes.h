#pragma once
// The encoded bytes of a sound: read whole from a file (owned) or a resource's bytes used
// in place (borrowed).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace framework {

class SoundBytes {
 public:
  // False, holding nothing, when the file cannot be read or is empty.
  bool LoadFile(std::u16string_view path);
  // False, holding nothing, when the resource is missing or empty.
  bool LoadResource(int id, std::string_view type);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> bytes_;
};

}  // namespace framework
