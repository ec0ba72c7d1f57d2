/*
 * Unpacks a voice attachment and plays it, giving up at the first check that fails.
 */
#include "social/received_voice.h"

#include "online/attachments.h"
#include "social/ptt_recorder.h"

namespace social {

bool PlayReceivedVoice(PttRecorder& recorder, std::span<const std::uint8_t> attachment,
                       bool voiceShared) {
  if (!voiceShared) return false;
  const std::optional<std::span<const std::uint8_t>> samples =
      online::ReadVoiceAttachment(attachment);
  if (!samples || samples->empty()) return false;
  // StartPlayback runs only after LoadVoiceData has returned 1, so a failed load starts nothing.
  return recorder.LoadVoiceData(samples->data(), samples->size()) == 1 && recorder.StartPlayback();
}

}  // namespace social
