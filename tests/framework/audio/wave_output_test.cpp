/*
 * Checks wave output by pumping the mixer by hand and comparing the samples it produces. A voice
 * is opened with a callback, blocks are prepared and written to it, and each pump plays some
 * frames and reports finished blocks to Completions. The tests follow blocks through play, pause,
 * reset and close, and check volume, format conversion and mixing against sums worked out by hand.
 * Resetting a voice must give back its queued blocks, and closing one is refused while it still
 * holds some. The last tests cover the system tick and a machine with no usable driver.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using audio_test::Bytes;
using audio_test::ManualOutput;
using audio_test::Ramp;

// Records the completions a voice reports.
struct Completions {
  // Completions can arrive on the thread that pumps as well as on the one that resets. Tests read
  // done directly only when no other thread is pumping.
  std::mutex lock;
  std::vector<platform::WaveHeader*> done;

  static void Proc(platform::WaveOut*, std::uint32_t message, void* instance,
                   platform::WaveHeader* header) {
    // The callback is given other messages than completions too, and those carry no finished
    // block.
    if (message != platform::WOM_DONE) return;
    auto* self = static_cast<Completions*>(instance);
    std::lock_guard guard(self->lock);
    self->done.push_back(header);
  }
  std::size_t Count() {
    std::lock_guard guard(lock);
    return done.size();
  }
};

// A block over its own bytes.
struct Block {
  // The header points at the heap storage of bytes. Moving a Block keeps that storage, while a
  // copy would still point at the original's. Once written, the Block itself must stay put, since
  // the voice holds the address of its header.
  std::vector<std::uint8_t> bytes;
  platform::WaveHeader header;

  explicit Block(std::vector<std::uint8_t> pcm) : bytes(std::move(pcm)) {
    header.data = bytes.data();
    header.bufferLength = static_cast<std::uint32_t>(bytes.size());
  }
};

class WaveOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::OpenWaveOut(&out_, 0, platform::MakePcmFormat(1, 44100), &Completions::Proc,
                                    &completions_),
              platform::MMSYSERR_NOERROR);
  }
  void TearDown() override {
    // A voice with queued blocks refuses to close, so the reset gives them back first. This runs
    // before the fixture's members are destroyed, while the callback can still reach completions_.
    platform::ResetWaveOut(out_);
    platform::CloseWaveOut(out_);
  }
  void Queue(Block& block) {
    // Writing an unprepared block is refused. Preparing one that is still prepared from an earlier
    // use has to succeed, as the reset loop below queues the same blocks again and again.
    ASSERT_EQ(platform::PrepareWaveHeader(out_, &block.header), platform::MMSYSERR_NOERROR);
    ASSERT_EQ(platform::WriteWaveBlock(out_, &block.header), platform::MMSYSERR_NOERROR);
  }

  ManualOutput output_;
  Completions completions_;
  platform::WaveOut* out_ = nullptr;
};

TEST_F(WaveOutputTest, BlocksPlayInWriteOrderWithoutGapsAndEachCompletesOnce) {
  // The ramps join up, 1 to 100, 101 to 137 and 138 to 387, so a gap, an overlap or a swap between
  // blocks breaks the sequence.
  Block a(Bytes(Ramp(100, 1))), b(Bytes(Ramp(37, 101))), c(Bytes(Ramp(250, 138)));
  Queue(a);
  Queue(b);
  Queue(c);

  const std::vector<std::int16_t> played = output_.Pump(400);

  std::vector<std::int16_t> expected = Ramp(387, 1);
  // The 13 frames past the last block must be silent.
  expected.resize(400, 0);
  EXPECT_EQ(played, expected);
  EXPECT_EQ(completions_.done,
            (std::vector<platform::WaveHeader*>{&a.header, &b.header, &c.header}));
  for (Block* block : {&a, &b, &c})
    EXPECT_EQ(block->header.flags, platform::WHDR_PREPARED | platform::WHDR_DONE);
  std::uint32_t position = 0;
  platform::GetWavePosition(out_, &position);
  // The position is in bytes: 387 frames of two bytes are 774.
  EXPECT_EQ(position, 387u * 2);
}

TEST_F(WaveOutputTest, AQueuedBlockCannotBeUnpreparedOrWrittenTwice) {
  Block a(Bytes(Ramp(10)));
  // Before Queue prepares it the block is refused as unprepared; afterwards the same call is
  // refused because it is already queued.
  EXPECT_EQ(platform::WriteWaveBlock(out_, &a.header), platform::WAVERR_UNPREPARED);
  Queue(a);
  EXPECT_EQ(platform::UnprepareWaveHeader(out_, &a.header), platform::WAVERR_STILLPLAYING);
  EXPECT_EQ(platform::WriteWaveBlock(out_, &a.header), platform::WAVERR_STILLPLAYING);
  EXPECT_EQ(platform::CloseWaveOut(out_), platform::WAVERR_STILLPLAYING);

  output_.Pump(10);
  EXPECT_EQ(platform::UnprepareWaveHeader(out_, &a.header), platform::MMSYSERR_NOERROR);
  // Unpreparing removes only the prepared flag, and the mark that the block was played stays.
  EXPECT_EQ(a.header.flags, platform::WHDR_DONE);
}

TEST_F(WaveOutputTest, ResetReturnsEveryQueuedBlockBeforeItReturns) {
  Block a(Bytes(Ramp(100))), b(Bytes(Ramp(100))), c(Bytes(Ramp(100)));
  Queue(a);
  Queue(b);
  Queue(c);
  output_.Pump(150);  // a played, b half
  ASSERT_EQ(completions_.Count(), 1u);

  EXPECT_EQ(platform::ResetWaveOut(out_), platform::MMSYSERR_NOERROR);

  // The half-played block and the untouched one are reported like a finished one, in write order.
  EXPECT_EQ(completions_.done,
            (std::vector<platform::WaveHeader*>{&a.header, &b.header, &c.header}));
  std::uint32_t position = 1;
  platform::GetWavePosition(out_, &position);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(output_.Pump(50), std::vector<std::int16_t>(50, 0));
  // Pumping after the reset must not report any block a second time.
  EXPECT_EQ(completions_.Count(), 3u);
}

TEST_F(WaveOutputTest, APausedVoiceHoldsItsBlocksUntilAResetEndsThePause) {
  Block a(Bytes(Ramp(100)));
  Queue(a);
  output_.Pump(40);
  ASSERT_EQ(platform::PauseWaveOut(out_), platform::MMSYSERR_NOERROR);
  // A paused voice gives silence and reports nothing, and its position stays at the 40 frames, or
  // 80 bytes, already played.
  EXPECT_EQ(output_.Pump(100), std::vector<std::int16_t>(100, 0));
  EXPECT_EQ(completions_.Count(), 0u);
  std::uint32_t position = 0;
  platform::GetWavePosition(out_, &position);
  EXPECT_EQ(position, 80u);

  ASSERT_EQ(platform::ResetWaveOut(out_), platform::MMSYSERR_NOERROR);
  Block b(Bytes(Ramp(10, 7)));
  Queue(b);
  // The new block is heard from its first sample, so the reset dropped the 60 frames left of the
  // old one as well as the pause.
  EXPECT_EQ(output_.Pump(10), Ramp(10, 7));
}

// The mixer hands completions out after dropping its lock; a reset must still see each of
// them delivered before it returns, and none may come after.
TEST_F(WaveOutputTest, NoCompletionArrivesAfterResetWhileTheMixerRuns) {
  // Read by the mixer thread while this one writes it, so it has to be atomic.
  std::atomic<bool> running{true};
  std::thread mixer([&] {
    while (running) output_.Pump(7);
  });
  std::vector<Block> blocks;
  // All four are in place before any is written, so a growing vector cannot move a header the
  // voice already knows.
  for (int i = 0; i < 4; ++i) blocks.emplace_back(Bytes(Ramp(16)));
  for (int round = 0; round < 300; ++round) {
    for (Block& block : blocks) Queue(block);
    // Gives the mixer a chance to be in the middle of these blocks. It pumps 7 frames at a time
    // against blocks of 16, so a reset can fall before, inside or after any of them.
    std::this_thread::yield();
    platform::ResetWaveOut(out_);
    // Whether a block was played out or cut off, it counts once: 4 after the first round, 8 after
    // the second.
    EXPECT_EQ(completions_.Count(), blocks.size() * (round + 1)) << "round " << round;
    for (Block& block : blocks) EXPECT_FALSE(block.header.flags & platform::WHDR_INQUEUE);
  }
  running = false;
  mixer.join();
  // Checked again after the join, when the mixer can deliver nothing more.
  EXPECT_EQ(completions_.Count(), blocks.size() * 300);
}

TEST_F(WaveOutputTest, VoiceAndMasterVolumesScaleEachChannel) {
  Block a(Bytes(std::vector<std::int16_t>(8, 20000)));
  Queue(a);
  // The low word is the left channel and the high word the right.
  platform::SetWaveVolume(out_, 0x4000FFFF);     // left full, right a quarter
  platform::SetWaveVolume(nullptr, 0xFFFF8000);  // master: left half, right full
  std::vector<std::int16_t> stereo(16);
  platform::PumpAudio(stereo);
  // The mono sample goes to both sides and the two volumes multiply: 20000 at full and half is
  // 10000, at a quarter and full 5000. The scale factors are not exact fractions, hence the
  // tolerance of one.
  EXPECT_NEAR(stereo[0], 10000, 1);
  EXPECT_NEAR(stereo[1], 5000, 1);

  std::uint32_t volume = 0;
  platform::GetWaveVolume(out_, &volume);
  EXPECT_EQ(volume, 0x4000FFFFu);
  platform::GetWaveVolume(nullptr, &volume);
  EXPECT_EQ(volume, 0xFFFF8000u);
}

TEST_F(WaveOutputTest, UnplayableFormatsAreRefused) {
  struct Case {
    const char* what;
    platform::WaveFormat format;
  };
  platform::WaveFormat threeChannels = platform::MakePcmFormat(3, 44100);
  platform::WaveFormat badAlign = platform::MakePcmFormat(1, 44100);
  // One 16-bit channel needs an align of 2, so this contradicts the other fields.
  badAlign.blockAlign = 4;
  platform::WaveFormat twentyFour = platform::MakePcmFormat(1, 44100);
  twentyFour.bitsPerSample = 24;
  // Align and byte rate are set to match 24 bits, which leaves the depth as the only reason to
  // refuse it.
  twentyFour.blockAlign = 3;
  twentyFour.avgBytesPerSec = 3 * 44100;
  platform::WaveFormat notPcm = platform::MakePcmFormat(1, 44100);
  notPcm.formatTag = 2;
  for (const Case& c :
       {Case{"all zero", {}}, Case{"three channels", threeChannels}, Case{"block align", badAlign},
        Case{"24-bit", twentyFour}, Case{"not PCM", notPcm}}) {
    // Starts as a non-null value, so that the check shows a refused open clearing the handle. It
    // is never used as a voice.
    platform::WaveOut* other = reinterpret_cast<platform::WaveOut*>(1);
    EXPECT_EQ(platform::OpenWaveOut(&other, 0, c.format, nullptr, nullptr),
              platform::WAVERR_BADFORMAT)
        << c.what;
    EXPECT_EQ(other, nullptr) << c.what;
  }
}

TEST(WaveOutputFormats, EightBitStereoAtAnotherRateIsConvertedToTheMix) {
  ManualOutput output;
  platform::WaveFormat format{platform::kWaveFormatPcm, 2, 22050, 44100, 2, 8, 0};
  Completions completions;
  platform::WaveOut* out = nullptr;
  ASSERT_EQ(platform::OpenWaveOut(&out, 0, format, &Completions::Proc, &completions),
            platform::MMSYSERR_NOERROR);
  Block block(std::vector<std::uint8_t>(200, 0));  // 100 frames: left +, right -
  for (std::size_t i = 0; i < block.bytes.size(); i += 2) {
    // 8-bit samples are unsigned around 0x80. 0xC0 is 64 above it and becomes 64 * 256 = 16384;
    // 0x40 is as far below and becomes -16384.
    block.bytes[i] = 0xC0;
    block.bytes[i + 1] = 0x40;
  }
  ASSERT_EQ(platform::PrepareWaveHeader(out, &block.header), platform::MMSYSERR_NOERROR);
  ASSERT_EQ(platform::WriteWaveBlock(out, &block.header), platform::MMSYSERR_NOERROR);

  // 100 frames at half the output rate last 200 output frames, so 199 stop one short of the end
  // and nothing is reported yet.
  std::vector<std::int16_t> stereo(2 * 199);
  platform::PumpAudio(stereo);
  EXPECT_EQ(completions.Count(), 0u);
  EXPECT_EQ(stereo[0], 16384);
  EXPECT_EQ(stereo[1], -16384);
  EXPECT_EQ(stereo[2 * 198], 16384);
  std::vector<std::int16_t> more(2 * 2);
  platform::PumpAudio(more);
  EXPECT_EQ(completions.Count(), 1u);  // two output frames per input frame
  // The first frame of this pump is the block's last; the second, which starts at index 2, is
  // already silent.
  EXPECT_EQ(more[2], 0);

  platform::CloseWaveOut(out);
  std::uint32_t bytes = 0;
  // Closing ends the handle, and using it afterwards is answered with an error.
  EXPECT_EQ(platform::GetWavePosition(out, &bytes), platform::MMSYSERR_INVALHANDLE);
}

// Voices at the output rate mix frame for frame: a 16-bit stereo voice over two blocks and
// an 8-bit mono one are summed sample by sample, and silence follows where they end.
TEST(WaveOutputFormats, VoicesAtTheOutputRateAddUpFrameForFrame) {
  ManualOutput output;
  Completions completions;
  platform::WaveOut* stereo = nullptr;
  platform::WaveOut* mono = nullptr;
  ASSERT_EQ(platform::OpenWaveOut(&stereo, 0, platform::MakePcmFormat(2, 44100), &Completions::Proc,
                                  &completions),
            platform::MMSYSERR_NOERROR);
  const platform::WaveFormat eightBit{platform::kWaveFormatPcm, 1, 44100, 44100, 1, 8, 0};
  ASSERT_EQ(platform::OpenWaveOut(&mono, 0, eightBit, &Completions::Proc, &completions),
            platform::MMSYSERR_NOERROR);
  // Lays 16-bit samples out low byte first, as the voice reads them.
  const auto words = [](std::initializer_list<std::int16_t> samples) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t sample : samples) {
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
  };
  Block first(words({100, -100, 200, -200}));
  // The first block holds two stereo frames and this one three, so the voice lasts five frames, as
  // long as the mono one.
  Block second(words({300, -300, 400, -400, 500, -500}));
  Block eight({129, 130, 131, 132, 133});  // 256 to 1280
  for (Block* block : {&first, &second}) {
    ASSERT_EQ(platform::PrepareWaveHeader(stereo, &block->header), platform::MMSYSERR_NOERROR);
    ASSERT_EQ(platform::WriteWaveBlock(stereo, &block->header), platform::MMSYSERR_NOERROR);
  }
  ASSERT_EQ(platform::PrepareWaveHeader(mono, &eight.header), platform::MMSYSERR_NOERROR);
  ASSERT_EQ(platform::WriteWaveBlock(mono, &eight.header), platform::MMSYSERR_NOERROR);

  // Five frames of sound and two of silence. The mono sample is added to both sides: 256 to 100
  // and -100 gives 356 and 156, and 1280 to 500 and -500 gives 1780 and 780.
  std::vector<std::int16_t> mixed(2 * 7);
  platform::PumpAudio(mixed);
  const std::vector<std::int16_t> expected = {356,  156,  712,  312,  1068, 468,  1424,
                                              624,  1780, 780,  0,    0,    0,    0};
  EXPECT_EQ(mixed, expected);
  EXPECT_EQ(completions.Count(), 3u);
  // Every block has been reported, so the voices close without a reset.
  platform::CloseWaveOut(stereo);
  platform::CloseWaveOut(mono);
}

TEST(SystemSound, TheTickDoesNotCutItselfWithNoStop) {
  ManualOutput output;
  EXPECT_FALSE(platform::PlaySystemSound(u"NoSuchSound", platform::SND_ASYNC));
  EXPECT_TRUE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC | platform::SND_NOSTOP));
  // With SND_NOSTOP a tick still sounding refuses a new one; without the flag, as in the next
  // call, the new one starts anyway.
  EXPECT_FALSE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC | platform::SND_NOSTOP));
  EXPECT_TRUE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC));

  // 50 ms, long enough for the tick to end: the last sample is silent, and a SND_NOSTOP play is
  // accepted again.
  const std::vector<std::int16_t> tick = output.Pump(44100 / 20);
  EXPECT_TRUE(std::any_of(tick.begin(), tick.end(), [](std::int16_t s) { return s != 0; }));
  EXPECT_EQ(tick.back(), 0);
  EXPECT_TRUE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC | platform::SND_NOSTOP));
}

TEST(NoSoundDevice, OpensFailAndNothingPlays) {
  ASSERT_TRUE(platform::UseDeviceAudioOutput());
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string, because the setenv that follows may invalidate the pointer getenv
  // returned.
  const std::string saved = driver ? driver : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

  EXPECT_EQ(platform::WaveOutDeviceCount(), 0u);
  platform::WaveOut* out = nullptr;
  EXPECT_EQ(platform::OpenWaveOut(&out, 0, platform::MakePcmFormat(1, 44100), nullptr, nullptr),
            platform::MMSYSERR_NODRIVER);
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC));

  ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  // Called after the driver name is put back, so that later tests do not inherit the failed one.
  platform::UseDeviceAudioOutput();
}

}  // namespace
