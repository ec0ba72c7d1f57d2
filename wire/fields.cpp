/*
 * Converts between texts, lists of byte strings and the bytes of a message body. TextField and
 * AppendChunkList build what ParseChunkList and FieldText take apart. The number readers go
 * through FieldText first, so they see only what precedes the first NUL, and they answer bad text
 * with a fallback value, while ParseChunkList refuses a malformed list as a whole. No state is
 * kept between calls.
 */
#include "wire/fields.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace wire {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view SkipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

}  // namespace

Field TextField(std::string_view text) {
  Field field(text.begin(), text.end());
  field.push_back(0);
  return field;
}

std::string FieldText(std::span<const std::uint8_t> field) {
  const char* data = reinterpret_cast<const char*>(field.data());
  const void* nul = field.empty() ? nullptr : std::memchr(data, 0, field.size());
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data)
                                 : field.size();
  return std::string(data, length);
}

std::int32_t FieldInt(std::span<const std::uint8_t> field) {
  const std::string text = FieldText(field);
  std::string_view rest = SkipBlanks(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // 64 bits leave room for the digit that passes the limit: the loop stops once value exceeds
  // 2147483648, so it cannot overflow however many digits follow. That limit is one above the
  // largest int32 so that "-2147483648" keeps its exact value; "99999999999" stops at 9999999999
  // and is cut to 2147483647 below.
  std::int64_t value = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

double FieldDouble(std::span<const std::uint8_t> field) {
  const std::string text = FieldText(field);
  std::string_view rest = SkipBlanks(text);
  // from_chars takes no leading '+', which atof accepts.
  if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
  double value = 0.0;
  // from_chars ignores the locale and stops at the first character that does not belong to the
  // number, so "12.5 kr" gives 12.5.
  const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return (!rest.empty() && rest[0] == '-') ? -std::numeric_limits<double>::infinity()
                                             : std::numeric_limits<double>::infinity();
  }
  return result.ec == std::errc() ? value : 0.0;
}

bool AppendChunkList(Bytes& out, const FieldList& fields) {
  if (fields.size() > kMaxFieldCount) return false;
  // Four bytes for the count, then four more per field for its length. A two-byte field and an
  // empty one take 4 + 6 + 4 = 14 bytes. This pass also checks the sizes before out is touched,
  // which keeps a refused list from leaving a partial one behind.
  std::size_t total = 4;
  for (const Field& field : fields) {
    if (field.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    total += 4 + field.size();
  }
  out.reserve(out.size() + total);
  AppendU32(out, static_cast<std::uint32_t>(fields.size()));
  for (const Field& field : fields) {
    AppendU32(out, static_cast<std::uint32_t>(field.size()));
    out.insert(out.end(), field.begin(), field.end());
  }
  return true;
}

std::optional<FieldList> ParseChunkList(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const std::uint32_t count = ReadU32(bytes.data());
  std::size_t at = 4;
  // Each field takes at least its length word, so a count the bytes cannot hold is refused
  // before anything is allocated for it.
  if (count > kMaxFieldCount || count > (bytes.size() - at) / 4) return std::nullopt;
  FieldList fields;
  fields.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // at never passes bytes.size(), so this subtraction and the one below cannot wrap. Comparing
    // length with what remains also avoids adding an untrusted length to at.
    if (bytes.size() - at < 4) return std::nullopt;
    const std::uint32_t length = ReadU32(bytes.data() + at);
    at += 4;
    if (length > bytes.size() - at) return std::nullopt;
    fields.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  if (at != bytes.size()) return std::nullopt;
  return fields;
}

}  // namespace wire
