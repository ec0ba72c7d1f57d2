#include "help/skin_entry_name.h"

#include "platform/text_codec.h"

namespace help {

std::string SkinEntryName(std::u16string_view content) {
  // One byte per character in the code page, so the cut can come first.
  return platform::Utf16ToCodePage(content.substr(0, kLongestSkinEntryName));
}

}  // namespace help
