#include "framework/audio/sound_bytes.h"

#include "platform/files.h"
#include "platform/resources.h"

namespace framework {

bool SoundBytes::LoadFile(std::u16string_view path) {
  owned_.clear();
  bytes_ = {};
  const platform::FileHandle file =
      platform::CreateFile(path, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                           platform::OPEN_EXISTING, platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) return false;
  const std::uint32_t size = platform::GetFileSize(file);
  std::uint32_t done = 0;
  bool read = size != 0 && size != 0xFFFFFFFF;
  if (read) {
    owned_.resize(size);
    read = platform::ReadFile(file, owned_.data(), size, &done) && done == size;
  }
  platform::CloseFile(file);
  if (!read) {
    owned_.clear();
    return false;
  }
  bytes_ = owned_;
  return true;
}

bool SoundBytes::LoadResource(int id, std::string_view type) {
  owned_.clear();
  bytes_ = platform::FindResource(type, id);
  return !bytes_.empty();
}

}  // namespace framework
