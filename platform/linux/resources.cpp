/*
 * Looks up embedded resources by type and id in a linear table, and reads numbered strings out of
 * the string-table resource found that way.
 */
#include "platform/resources.h"

#include <algorithm>

#include "platform/resource_table.h"
#include "platform/string_table.h"

namespace platform {

std::span<const std::uint8_t> FindResource(std::string_view type, int id) {
  for (std::size_t k = 0; k < kResourceTableSize; ++k) {
    const ResourceEntry& entry = kResourceTable[k];
    if (entry.id == id && type == entry.type) return {entry.data, entry.size};
  }
  return {};
}

std::u16string LoadString(int id) {
  return FindInStringTable(FindResource(kStringTableType, kStringTableId), id).value_or(u"");
}

int LoadStringInto(int id, char16_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  const std::u16string text = LoadString(id);
  // Capacity includes the closing zero: "Hello" with capacity 4 stores "Hel" plus the zero and
  // returns 3.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

}  // namespace platform
