#pragma once
// The flags a block's header carries through its life, kept alike for output and input:
// prepared by its owner, queued while the layer holds it, done when handed back.
#include "platform/audio.h"

namespace platform {

inline bool IsUsableHeader(const WaveHeader* header) {
  return header != nullptr && (header->data != nullptr || header->bufferLength == 0);
}

inline std::uint32_t MarkPrepared(WaveHeader* header) {
  if (!IsUsableHeader(header)) return MMSYSERR_INVALPARAM;
  header->flags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

inline std::uint32_t MarkUnprepared(WaveHeader* header) {
  if (header == nullptr) return MMSYSERR_INVALPARAM;
  if (header->flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

inline std::uint32_t MarkQueued(WaveHeader* header) {
  if (!IsUsableHeader(header)) return MMSYSERR_INVALPARAM;
  if (!(header->flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags = (header->flags & ~WHDR_DONE) | WHDR_INQUEUE;
  return MMSYSERR_NOERROR;
}

inline void MarkDone(WaveHeader* header) {
  header->flags = (header->flags & ~WHDR_INQUEUE) | WHDR_DONE;
}

}  // namespace platform
