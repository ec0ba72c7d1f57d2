/*
 * Reads and fills the fields of a club message. The number and money readers go through Text, so
 * they see a field only up to its first NUL, and the builder writes that NUL after each text. The
 * views handed out point into fields and last only while it stays unchanged.
 */
#include "server/message.h"

#include <charconv>
#include <cstring>

namespace club {

std::string_view Message::Text(std::size_t index) const {
  if (index >= fields.size()) return {};
  const std::string& field = fields[index];
  return std::string_view(field.data(), strnlen(field.data(), field.size()));
}

std::optional<int> Message::Int(std::size_t index) const {
  const std::string_view text = Text(index);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but not a plus, so a leading plus is skipped here.
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::optional<Cents> Message::Amount(std::size_t index) const { return ParseCents(Text(index)); }

std::string_view Message::Bytes(std::size_t index) const {
  if (index >= fields.size()) return {};
  return fields[index];
}

MessageBuilder& MessageBuilder::Text(std::string_view text) {
  std::string field(text);
  field.push_back('\0');
  message_.fields.push_back(std::move(field));
  return *this;
}

MessageBuilder& MessageBuilder::Binary(std::string_view bytes) {
  message_.fields.emplace_back(bytes);
  return *this;
}

}  // namespace club
