#pragma once
// A message of the club protocol as the server builds and reads it: a type, a channel and
// its fields. Each field holds the exact bytes of its chunk: a text field ends with its NUL,
// a binary field (a picture, a voice message, an update chunk) is raw bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/money.h"

namespace club {

// Message types.
constexpr int kLoginReply = 1;
constexpr int kTableList = 2;
constexpr int kCreateTable = 3;
constexpr int kJoinTable = 4;
constexpr int kLeaveTable = 5;
constexpr int kSocial = 6;
constexpr int kPictures = 8;
constexpr int kUpdateChunk = 9;
constexpr int kBinary = 10;
constexpr int kPlayNow = 11;
constexpr int kPromotion = 20;
constexpr int kGame = 222;

// Every message travels on channel 2 but binary ones, which use channel 1.
constexpr int kChannel = 2;
constexpr int kBinaryChannel = 1;

struct Message {
  std::int32_t type = 0;
  std::int32_t channel = kChannel;
  std::vector<std::string> fields;

  std::size_t FieldCount() const { return fields.size(); }
  // A field read as text: its bytes up to the first NUL; "" when the field is missing.
  std::string_view Text(std::size_t index) const;
  // A field as a whole decimal integer (an optional sign, digits, nothing else); nothing
  // when the field is missing or not such a number.
  std::optional<int> Int(std::size_t index) const;
  // A field as an amount of money (decimal text, at least 0).
  std::optional<Cents> Amount(std::size_t index) const;
  // The raw bytes of a field; empty when missing.
  std::string_view Bytes(std::size_t index) const;
};

// Builds the fields of a message in order.
class MessageBuilder {
 public:
  explicit MessageBuilder(int type, int channel = kChannel) {
    message_.type = type;
    message_.channel = channel;
  }

  MessageBuilder& Text(std::string_view text);
  MessageBuilder& Int(long long value) { return Text(std::to_string(value)); }
  // "%.2f" of the amount.
  MessageBuilder& Amount(Cents amount) { return Text(FormatCents(amount)); }
  MessageBuilder& Binary(std::string_view bytes);

  operator Message() const& { return message_; }
  operator Message() && { return std::move(message_); }

 private:
  Message message_;
};

// A game message (type 222) whose first field is the sub-message number.
inline MessageBuilder GameMessage(int subMessage) {
  MessageBuilder builder(kGame);
  builder.Int(subMessage);
  return builder;
}

}  // namespace club
