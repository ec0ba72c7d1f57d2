// Wave input on the manual capture: the conversion to each input's format, buffers filled
// and handed back in order through the input's thread queue, stop and reset, and two inputs
// recording at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/thread_queue.h"
#include "tests/support/captured_sound.h"

namespace {

using platform::MMSYSERR_NOERROR;

// The derived fields follow from the arguments, so a refused format is refused for its channels,
// depth or rate and not for an inconsistent size. 8-bit mono at 11025 Hz gives an align of 1 and
// 11025 bytes a second.
platform::WaveFormat Format(std::uint16_t bits, std::uint32_t rate, std::uint16_t channels = 1) {
  platform::WaveFormat f;
  f.formatTag = platform::kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

using test_sound::Captured;
using test_sound::EightBitQuarterRate;

// The header points into bytes, so a Buffer must stay in place, neither copied nor resized, while
// an input holds it. The 0xEE fill makes bytes that were never recorded stand out.
struct Buffer {
  std::vector<std::uint8_t> bytes;
  platform::WaveHeader header;

  explicit Buffer(std::size_t size) : bytes(size, 0xEE) {
    header.data = bytes.data();
    header.bufferLength = static_cast<std::uint32_t>(size);
  }
  // Only the part the input reports as recorded; the rest still holds the fill.
  std::vector<std::uint8_t> Recorded() const {
    return {bytes.begin(), bytes.begin() + header.bytesRecorded};
  }
};

class WaveInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::UseManualAudioInput()); }
  // Reset comes before close, because an input with queued buffers refuses to close. The test's
  // local buffers and queues are already gone when this runs, so a test has to get its buffers
  // back, and close any input whose queue is a local, before it ends.
  void TearDown() override {
    for (platform::WaveIn* in : inputs_) {
      platform::ResetWaveIn(in);
      platform::CloseWaveIn(in);
    }
    EXPECT_TRUE(platform::UseDeviceAudioInput());
  }

  platform::WaveIn* Open(const platform::WaveFormat& format, platform::ThreadMessageQueue& queue) {
    platform::WaveIn* in = nullptr;
    EXPECT_EQ(platform::OpenWaveIn(&in, platform::WAVE_MAPPER, format, &queue), MMSYSERR_NOERROR);
    // TearDown closes whatever is listed here, so a test that closes an input itself must also
    // take it off the list.
    inputs_.push_back(in);
    return in;
  }
  // A header has to be prepared before it can be added. The asserts only leave this helper, so the
  // test goes on after a failure.
  static void Queue(platform::WaveIn* in, Buffer& buffer) {
    ASSERT_EQ(platform::PrepareWaveInHeader(in, &buffer.header), MMSYSERR_NOERROR);
    ASSERT_EQ(platform::AddWaveInBuffer(in, &buffer.header), MMSYSERR_NOERROR);
  }
  // The headers the queue's MM_WIM_DATA notices hand back, in order; other notices skipped.
  static std::vector<platform::WaveHeader*> Returned(platform::ThreadMessageQueue& queue,
                                                     platform::WaveIn* in) {
    std::vector<platform::WaveHeader*> headers;
    platform::ThreadMessage notice;
    // Peek takes each notice off the queue, so a second call returns only what arrived since the
    // first.
    while (queue.Peek(&notice)) {
      if (notice.message != platform::MM_WIM_DATA) continue;
      EXPECT_EQ(notice.wParam, reinterpret_cast<std::uintptr_t>(in));
      headers.push_back(reinterpret_cast<platform::WaveHeader*>(notice.lParam));
    }
    return headers;
  }

  platform::ThreadMessageQueue queue_;
  std::vector<platform::WaveIn*> inputs_;
};

TEST_F(WaveInputTest, FullBuffersComeBackInOrderThroughTheQueueWithTheConvertedSound) {
  platform::WaveIn* in = Open(Format(8, 11025), queue_);
  platform::ThreadMessage opened;
  ASSERT_TRUE(queue_.Peek(&opened));
  EXPECT_EQ(opened.message, platform::MM_WIM_OPEN);

  // The first two take 800 bytes together. The third is larger than what remains, so it is still
  // being filled when the feeding ends.
  Buffer a(300), b(500), c(1000);
  Queue(in, a);
  Queue(in, b);
  Queue(in, c);
  // The capture runs at four frames to each 11025 Hz sample: 4803 frames give 1200 samples and
  // three frames over.
  const std::vector<std::int16_t> frames = Captured(4 * 1200 + 3);
  platform::FeedAudioInput(frames);  // not started yet: nothing is kept
  EXPECT_TRUE(Returned(queue_, in).empty());
  ASSERT_EQ(platform::StartWaveIn(in), MMSYSERR_NOERROR);
  // Fed in uneven pieces, as a device's callbacks come.
  for (std::size_t at = 0; at < frames.size(); at += 777) {
    // 777 is not a multiple of four, so a group of frames is often split between two calls and the
    // conversion has to carry the part over. Without that the bytes would drift from the expected
    // ones.
    platform::FeedAudioInput(
        std::span(frames).subspan(at, std::min<std::size_t>(777, frames.size() - at)));
  }

  EXPECT_EQ(Returned(queue_, in), (std::vector<platform::WaveHeader*>{&a.header, &b.header}));
  const std::vector<std::uint8_t> expected = EightBitQuarterRate(frames);
  std::vector<std::uint8_t> recorded = a.Recorded();
  const std::vector<std::uint8_t> more = b.Recorded();
  recorded.insert(recorded.end(), more.begin(), more.end());
  // One byte per sample, so the two full buffers hold samples 0 to 799.
  EXPECT_EQ(recorded, std::vector<std::uint8_t>(expected.begin(), expected.begin() + 800));
  for (Buffer* done : {&a, &b}) {
    EXPECT_TRUE(done->header.flags & platform::WHDR_DONE);
    EXPECT_FALSE(done->header.flags & platform::WHDR_INQUEUE);
  }
  std::uint32_t position = 0;
  ASSERT_EQ(platform::GetWaveInPosition(in, &position), MMSYSERR_NOERROR);
  // The position counts all samples recorded since the start, the 400 in the unfinished buffer
  // included.
  EXPECT_EQ(position, 1200u);

  // Stop hands back the buffer being filled with what it holds; the three frames left over
  // make no sample.
  EXPECT_EQ(platform::UnprepareWaveInHeader(in, &c.header), platform::WAVERR_STILLPLAYING);
  // The third buffer is still queued, which blocks both its own unprepare and the close.
  EXPECT_EQ(platform::CloseWaveIn(in), platform::WAVERR_STILLPLAYING);
  ASSERT_EQ(platform::StopWaveIn(in), MMSYSERR_NOERROR);
  EXPECT_EQ(Returned(queue_, in), std::vector<platform::WaveHeader*>{&c.header});
  EXPECT_EQ(c.header.bytesRecorded, 400u);
  EXPECT_EQ(c.Recorded(), std::vector<std::uint8_t>(expected.begin() + 800, expected.end()));
  EXPECT_EQ(platform::UnprepareWaveInHeader(in, &c.header), MMSYSERR_NOERROR);
}

TEST_F(WaveInputTest, SixteenBitInputsAtHalfTheRateHoldTheMeanOfEachPair) {
  platform::WaveIn* in = Open(Format(16, 22050), queue_);
  // Room for ten samples, but ten frames make only five, so the buffer comes back through the stop
  // with 10 bytes.
  Buffer buffer(20);
  Queue(in, buffer);
  ASSERT_EQ(platform::StartWaveIn(in), MMSYSERR_NOERROR);
  const std::vector<std::int16_t> frames = {-32768, -32767, 5, 6, -5, -6, 32767, 32767, 1, -2};
  platform::FeedAudioInput(frames);
  ASSERT_EQ(platform::StopWaveIn(in), MMSYSERR_NOERROR);
  ASSERT_EQ(buffer.header.bytesRecorded, 10u);
  // The mean rounds towards minus infinity: -5 and -6 give -5.5 and so -6, and 1 and -2 give -0.5
  // and so -1. Plain integer division would give -5 and 0.
  const std::int16_t means[] = {-32768, 5, -6, 32767, -1};  // floors
  for (std::size_t i = 0; i < std::size(means); ++i) {
    // Samples lie low byte first in the buffer.
    const auto sample =
        static_cast<std::int16_t>(buffer.bytes[2 * i] | buffer.bytes[2 * i + 1] << 8);
    EXPECT_EQ(sample, means[i]) << i;
  }
}

TEST_F(WaveInputTest, ResetHandsBackEveryBufferAndStartsThePositionAgain) {
  platform::WaveIn* in = Open(Format(8, 11025), queue_);
  Buffer a(100), b(100);
  Queue(in, a);
  Queue(in, b);
  ASSERT_EQ(platform::StartWaveIn(in), MMSYSERR_NOERROR);
  // 120 frames make 30 samples, so the first buffer is partly filled and the second untouched; the
  // reset returns both, in the order they were added.
  platform::FeedAudioInput(Captured(4 * 30));
  ASSERT_EQ(platform::ResetWaveIn(in), MMSYSERR_NOERROR);
  EXPECT_EQ(Returned(queue_, in), (std::vector<platform::WaveHeader*>{&a.header, &b.header}));
  EXPECT_EQ(a.header.bytesRecorded, 30u);
  EXPECT_EQ(b.header.bytesRecorded, 0u);
  // Starts at a value other than the expected one, so the zero has to come from the call.
  std::uint32_t position = 99;
  platform::GetWaveInPosition(in, &position);
  EXPECT_EQ(position, 0u);
  // Nothing records after the reset.
  platform::FeedAudioInput(Captured(400));
  EXPECT_TRUE(Returned(queue_, in).empty());
  EXPECT_EQ(platform::CloseWaveIn(in), MMSYSERR_NOERROR);
  // The input is closed now, and TearDown must not reset or close it again.
  inputs_.clear();
  platform::ThreadMessage closed;
  // Returned emptied the queue above, so the next message has to be the close notice.
  ASSERT_TRUE(queue_.Peek(&closed));
  EXPECT_EQ(closed.message, platform::MM_WIM_CLOSE);
}

TEST_F(WaveInputTest, TwoInputsRecordTheSameSoundAtOnce) {
  platform::ThreadMessageQueue other;
  platform::WaveIn* first = Open(Format(8, 11025), queue_);
  platform::WaveIn* second = Open(Format(8, 11025), other);
  Buffer a(64), b(64);
  Queue(first, a);
  Queue(second, b);
  ASSERT_EQ(platform::StartWaveIn(first), MMSYSERR_NOERROR);
  ASSERT_EQ(platform::StartWaveIn(second), MMSYSERR_NOERROR);
  // 256 frames make exactly 64 samples, so both buffers fill and come back without a stop.
  platform::FeedAudioInput(Captured(4 * 64));
  EXPECT_EQ(Returned(queue_, first), std::vector<platform::WaveHeader*>{&a.header});
  EXPECT_EQ(Returned(other, second), std::vector<platform::WaveHeader*>{&b.header});
  EXPECT_EQ(a.bytes, b.bytes);
  // Closed while its queue is still there.
  ASSERT_EQ(platform::CloseWaveIn(second), MMSYSERR_NOERROR);
  // Only the second input is dropped; TearDown still closes the first, whose queue belongs to the
  // fixture.
  inputs_.pop_back();
}

TEST_F(WaveInputTest, OnceStopReturnsTheCaptureNoLongerTouchesTheBuffers) {
  platform::WaveIn* in = Open(Format(8, 11025), queue_);
  for (int round = 0; round < 20; ++round) {
    // Each feed of 64 frames adds 16 bytes, so it takes 4096 feeds to fill this one. The buffer
    // dies at the end of the round, and a late write would then land in freed memory.
    Buffer buffer(1 << 16);
    Queue(in, buffer);
    ASSERT_EQ(platform::StartWaveIn(in), MMSYSERR_NOERROR);
    std::atomic<bool> feeding = true;
    std::thread device([&] {
      const std::vector<std::int16_t> frames = Captured(64);
      while (feeding) platform::FeedAudioInput(frames);
    });
    platform::Sleep(1);
    ASSERT_EQ(platform::StopWaveIn(in), MMSYSERR_NOERROR);
    // Copied while the other thread is still feeding. The sleep gives a late write time to happen,
    // and the comparison waits for the join so that it does not race with the thread itself.
    const std::vector<std::uint8_t> kept = buffer.bytes;
    const std::uint32_t count = buffer.header.bytesRecorded;
    platform::Sleep(2);
    feeding = false;
    device.join();
    EXPECT_EQ(buffer.bytes, kept);
    EXPECT_EQ(buffer.header.bytesRecorded, count);
    // Also empties the queue for the next round.
    EXPECT_EQ(Returned(queue_, in).size(), 1u);
    ASSERT_EQ(platform::UnprepareWaveInHeader(in, &buffer.header), MMSYSERR_NOERROR);
  }
}

TEST_F(WaveInputTest, FormatsThatCannotBeRecordedAreRefused) {
  platform::WaveIn* in = nullptr;
  // Stereo, 24-bit samples, a rate of 48000 and a rate of zero, in that order. A refusal must
  // leave the handle null.
  for (const platform::WaveFormat& format :
       {Format(8, 11025, 2), Format(24, 11025), Format(16, 48000), Format(8, 0)}) {
    EXPECT_EQ(platform::OpenWaveIn(&in, 0, format, &queue_), platform::WAVERR_BADFORMAT);
    EXPECT_EQ(in, nullptr);
  }
  // The format is good in these two, so the errors come from the null queue and from the device
  // number.
  EXPECT_EQ(platform::OpenWaveIn(&in, 0, Format(8, 11025), nullptr), platform::MMSYSERR_INVALPARAM);
  EXPECT_EQ(platform::OpenWaveIn(&in, 3, Format(8, 11025), &queue_),
            platform::MMSYSERR_BADDEVICEID);
}

TEST(WaveInputDevice, WithoutACaptureDeviceTheOpenFails) {
  platform::ThreadMessageQueue queue;
  // A format the tests above record with, so the failure can only come from the device.
  platform::WaveFormat format = Format(8, 11025);
  platform::WaveIn* in = nullptr;
  // The virtual clock keeps real devices out of a run that takes no time.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::UseVirtualClock(0, {}, 0);
  EXPECT_EQ(platform::WaveInDeviceCount(), 0u);
  EXPECT_EQ(platform::OpenWaveIn(&in, 0, format, &queue), platform::MMSYSERR_NODRIVER);
  platform::UseRealClock();
  // A machine whose sound system cannot start has no capture either. The output lets the
  // sound system go first, so that it starts again with the driver asked for.
  ASSERT_TRUE(platform::UseManualAudioOutput());
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(platform::WaveInDeviceCount(), 0u);
  EXPECT_EQ(platform::OpenWaveIn(&in, 0, format, &queue), platform::MMSYSERR_NODRIVER);
  EXPECT_EQ(in, nullptr);
  if (in != nullptr) platform::CloseWaveIn(in);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Leaves the process on the device output with a driver that works, for the tests that follow.
  EXPECT_TRUE(platform::UseDeviceAudioOutput());
}

}  // namespace
