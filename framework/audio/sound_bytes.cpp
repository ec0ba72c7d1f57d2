/*
 * Fetches a sound's encoded bytes from a file or a resource and shows both through one span.
 */
#include "framework/audio/sound_bytes.h"

#include "framework/sys/file_stream.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace framework {

bool SoundBytes::LoadFile(std::u16string_view path) {
  owned_.clear();
  // The span may point into owned_, so it is emptied too; the early returns then leave nothing of
  // the former sound.
  bytes_ = {};
  FileStream file;
  if (!file.Open(path, platform::GENERIC_READ, platform::FILE_SHARE_READ, platform::OPEN_EXISTING,
                 platform::FILE_ATTRIBUTE_NORMAL))
    return false;
  const std::uint32_t size = file.GetSize();
  if (size == 0 || size == 0xFFFFFFFF) return false;
  owned_.resize(size);
  if (file.Read(owned_.data(), 1, size) != size) {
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
