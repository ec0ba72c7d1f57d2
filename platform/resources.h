#pragma once
// The program's resources, generated at build time and linked into the executable:
// bytes by (type, id), and the string table by id.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a resource, valid for the whole run; empty when there is none.
std::span<const std::uint8_t> FindResource(std::string_view type, int id);

// A string of the string table; empty when the id has none.
std::u16string LoadString(int id);

// As the handheld's LoadString: copies at most capacity - 1 characters and a terminator
// into buffer and returns the number of characters copied (0 when the id has none).
int LoadStringInto(int id, char16_t* buffer, int capacity);

// The resource type and id under which the string table is stored.
inline constexpr std::string_view kStringTableType = "STRINGS";
inline constexpr int kStringTableId = 1;

}  // namespace platform
