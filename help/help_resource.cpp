#include "help/help_resource.h"

#include <span>
#include <string_view>

#include "platform/resources.h"

namespace help {
namespace {

constexpr std::string_view kHelpResourceType = "XML";
constexpr int kHelpResourceId = 107;

}  // namespace

std::u16string LinkedHelpDocument() {
  const std::span<const std::uint8_t> bytes =
      platform::FindResource(kHelpResourceType, kHelpResourceId);
  // Units are put together from their bytes: the resource need not be aligned for char16_t.
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  }
  return text;
}

}  // namespace help
