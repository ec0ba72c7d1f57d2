#pragma once
// The fields of a message body as they travel: a list of byte strings. A text field is its
// characters and a terminating NUL; a binary field (a picture, voice, a file chunk) is its raw
// bytes. Fields come from the network, so the readers never trust a NUL to be there.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/byte_order.h"

namespace wire {

using Field = Bytes;
using FieldList = std::vector<Field>;

inline constexpr std::size_t kMaxFieldCount = 65535;

// text plus its NUL.
Field TextField(std::string_view text);
// The text up to the first NUL, or the whole field when it holds none.
std::string FieldText(std::span<const std::uint8_t> field);
// A decimal integer as atoi reads it: leading blanks, a sign, digits, anything after them
// ignored; 0 when no digit comes, saturated to the 32-bit range.
std::int32_t FieldInt(std::span<const std::uint8_t> field);
// A decimal amount as atof reads it, always with '.' as the decimal point; 0.0 when no number.
double FieldDouble(std::span<const std::uint8_t> field);

// The chunk-list encoding: u32 count, then count times u32 length and the bytes.
// False (nothing appended) when the list has more than kMaxFieldCount fields or a field does
// not fit a 32-bit length.
bool AppendChunkList(Bytes& out, const FieldList& fields);
// Nothing unless the list fills the bytes exactly.
std::optional<FieldList> ParseChunkList(std::span<const std::uint8_t> bytes);

}  // namespace wire
