#pragma once
// The numbers of the club protocol: message types, channels, the sub-messages of the game
// message (type 222), both attachment kinds and the sizes the game checks received values
// against. The fields of each message are listed where each is built or read.
#include <cstdint>

namespace online {

// Packet types.
inline constexpr std::int32_t PACKET_LOGIN_REPLY = 1;
inline constexpr std::int32_t PACKET_TABLE_LIST = 2;
inline constexpr std::int32_t PACKET_CREATE_TABLE = 3;
inline constexpr std::int32_t PACKET_JOIN_TABLE = 4;
inline constexpr std::int32_t PACKET_LEAVE = 5;
inline constexpr std::int32_t PACKET_SOCIAL = 6;
inline constexpr std::int32_t PACKET_PICTURES = 8;
inline constexpr std::int32_t PACKET_UPDATE_CHUNK = 9;
inline constexpr std::int32_t PACKET_BINARY = 10;
inline constexpr std::int32_t PACKET_PLAY_NOW = 11;
inline constexpr std::int32_t PACKET_PROMOTION = 20;
inline constexpr std::int32_t PACKET_GAME = 222;

// Channel 1 carries the binary messages (type 10), channel 2 everything else.
inline constexpr std::int32_t CHANNEL_BINARY = 1;
inline constexpr std::int32_t CHANNEL_GAME = 2;

// Sub-messages of type 6 (field 1).
inline constexpr int SOCIAL_CHAT_LINE = 1;
inline constexpr int SOCIAL_PICTURE_INDEX = 2;
inline constexpr int SOCIAL_PICTURE_REQUEST = 4;

// Sub-messages of type 8 (field 0).
inline constexpr int PICTURES_LIST_REQUEST = 1;
inline constexpr int PICTURES_LIST = 2;
inline constexpr int PICTURES_ONE_REQUEST = 3;
inline constexpr int PICTURES_ONE = 4;

// Sub-messages of type 222 (field 0), sent by the game.
inline constexpr int GAME_POST_BLIND = 2;      // [1] 1 small, 2 big, 3 refused
inline constexpr int GAME_ACTION = 5;          // [1] 1 fold, 2 check or call, 3 bet or raise, [2] amount
inline constexpr int GAME_BUY_IN = 10;         // [1] amount "%.10f"
inline constexpr int GAME_DEPOSIT = 11;        // [1] amount "%.10f"
inline constexpr int GAME_OPTION = 12;         // [1] 1 deal me out, 2 show my hand; [2] 1 on, 0 off
inline constexpr int GAME_WATCH = 13;
inline constexpr int GAME_SIT = 14;            // [1] seat
inline constexpr int GAME_TURN_SIGNAL = 20;    // [1] 1 my turn started, 2 keep-alive answer

// Sub-messages of type 222 (field 0), received at a table.
inline constexpr int GAME_NEW_HAND = 1;
inline constexpr int GAME_BLINDS = 2;
inline constexpr int GAME_TURN = 3;
inline constexpr int GAME_DEAL = 4;
inline constexpr int GAME_ACTION_DONE = 5;
inline constexpr int GAME_POTS = 6;
inline constexpr int GAME_HAND_OVER = 7;
inline constexpr int GAME_CARDS_SHOWN = 8;
inline constexpr int GAME_WINNERS = 9;
inline constexpr int GAME_BUY_IN_ANSWER = 10;
inline constexpr int GAME_BANK = 11;
inline constexpr int GAME_SNAPSHOT = 13;
inline constexpr int GAME_SEAT = 14;
inline constexpr int GAME_PLAYER_LEFT = 15;
inline constexpr int GAME_WAITING = 16;
inline constexpr int GAME_CHIPS = 18;
inline constexpr int GAME_KEEP_ALIVE = 20;
inline constexpr int GAME_TABLE_INFO = 21;

// Binary attachments (the last field of type 10).
inline constexpr std::uint32_t ATTACHMENT_PICTURE = 1;
inline constexpr std::uint32_t ATTACHMENT_VOICE = 2;

}  // namespace online
