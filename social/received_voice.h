#pragma once
// A voice message that came from the table: played on the recorder that the table keeps for
// them when the user shares voice, stopping one that still plays.
#include <cstdint>
#include <span>

namespace social {

class PttRecorder;

// The attachment of a type-10 message; false, and nothing played, when voice is not shared,
// the attachment is no voice message or its byte count runs past it, or the recorder cannot
// play.
bool PlayReceivedVoice(PttRecorder& recorder, std::span<const std::uint8_t> attachment,
                       bool voiceShared);

}  // namespace social
