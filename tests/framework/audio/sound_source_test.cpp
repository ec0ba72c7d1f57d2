/*
 * Checks that sounds loaded from Ogg and WAV files deliver exactly the bytes of a requested time
 * window. The sound tests write an image to a scratch folder, load it, and let ReadWindow pull the
 * window through repeated reads until one comes back empty. The result is compared with a slice of
 * the PCM, taken at byte offsets worked out by hand from the milliseconds. The memory source under
 * the Ogg decoder is also driven directly through its callbacks, with no stream involved. Damaged,
 * missing and empty inputs must leave a sound that has nothing to play.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "framework/audio/ogg_decoder.h"
#include "framework/audio/ogg_memory_source.h"
#include "framework/audio/ogg_sound.h"
#include "framework/audio/wav_sound.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using namespace framework;
using audio_test::Bytes;
using audio_test::DeviceFolder;
using audio_test::Fixture;
using audio_test::Ramp;

// Reads a whole window in reads of size bytes, as the player's worker does.
std::vector<std::uint8_t> ReadWindow(SoundSource& sound, std::uint32_t startMs, std::uint32_t endMs,
                                     std::uint32_t size,
                                     std::vector<std::uint32_t>* reads = nullptr) {
  // An end of 0 stands for the end of the sound. The request's position counts the bytes delivered
  // so far and is moved on here, by the caller; a read of 0 bytes ends the window.
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> buffer(size);
  SoundReadRequest request;
  request.buffer = buffer.data();
  request.startMs = startMs;
  request.endMs = endMs;
  for (;;) {
    request.size = size;
    const std::uint32_t n = sound.Read(request);
    if (reads) reads->push_back(n);
    if (n == 0) return all;
    all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    request.position += n;
  }
}

// Offsets are in bytes, from included and to excluded, so sample numbers are doubled for 16-bit
// mono.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& v, std::size_t from,
                                std::size_t to) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from),
          v.begin() + static_cast<std::ptrdiff_t>(to)};
}

class OggSoundTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder and sound. The empty check makes a fixture that was not
  // generated fail here and not as a puzzling load error.
  void SetUp() override {
    stream_ = Fixture("tones-mono-44100.ogg");
    ASSERT_FALSE(stream_.empty());
    ASSERT_TRUE(sound_.LoadFile(folder_.Write("bank.ogg", stream_)));
  }
  DeviceFolder folder_;
  std::vector<std::uint8_t> stream_;
  OggSound sound_;
};

TEST_F(OggSoundTest, LoadTakesTheStreamsFormatAndDuration) {
  EXPECT_EQ(sound_.GetFormat(), platform::MakePcmFormat(1, 44100));
  EXPECT_EQ(sound_.GetDuration(), 6000u);
}

TEST_F(OggSoundTest, AWindowIsSampleExact) {
  const std::vector<std::uint8_t> all = audio_test::DecodeWhole(stream_);
  ASSERT_EQ(all.size(), 6u * 44100 * 2);
  // 1495 ms is sample 65,929; 2631 ms ends at sample 116,027.
  EXPECT_EQ(ReadWindow(sound_, 1495, 2631, 4096), Slice(all, 65929 * 2, 116027 * 2));
  // Windows in any order, each seeking to its own start.
  EXPECT_EQ(ReadWindow(sound_, 557, 1494, 4096), Slice(all, 24563 * 2, 65885 * 2));
  // Times round down to a sample: 5618 ms is 247,753.8, so the window starts at 247,753 and, with
  // an end of 0, runs to the last byte.
  EXPECT_EQ(ReadWindow(sound_, 5618, 0, 4096), Slice(all, 247753 * 2, all.size()));
  // The 35,720 bytes do not divide by 1000, so this also covers a short last read of 720.
  EXPECT_EQ(ReadWindow(sound_, 0, 405, 1000), Slice(all, 0, 17860 * 2));
}

TEST_F(OggSoundTest, TheReadThatReachesTheEndIsShortAndTheNextIsEmpty) {
  std::vector<std::uint32_t> reads;
  const std::vector<std::uint8_t> window = ReadWindow(sound_, 1000, 1100, 4096, &reads);
  // 100 ms at 44100 Hz are 4410 samples or 8820 bytes, which makes two full reads, one of 628 and
  // the empty one that ends the window.
  ASSERT_EQ(window.size(), 4410u * 2);
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0], 4096u);
  EXPECT_EQ(reads[1], 4096u);
  EXPECT_EQ(reads[2], 4410u * 2 - 8192);
  EXPECT_EQ(reads[3], 0u);
}

TEST(OggSound, AStereoStreamDeliversInterleavedFrames) {
  DeviceFolder folder;
  OggSound sound;
  ASSERT_TRUE(sound.LoadFile(folder.Write("s.ogg", Fixture("tones-stereo-22050.ogg"))));
  EXPECT_EQ(sound.GetFormat(), platform::MakePcmFormat(2, 22050));
  // 100..200 ms: frames 2205..4410 of 4 bytes.
  EXPECT_EQ(ReadWindow(sound, 100, 200, 3000).size(), 2205u * 4);
}

TEST(OggSound, ARejectedStreamLoadsWithNothingToPlay) {
  DeviceFolder folder;
  OggSound sound;
  // Loading succeeds for any bytes that could be read, even when the decoder rejects them. The
  // rejection shows in the zero format and in the empty window.
  EXPECT_TRUE(sound.LoadFile(folder.Write("junk.ogg", std::vector<std::uint8_t>(500, 'x'))));
  EXPECT_EQ(sound.GetFormat(), platform::WaveFormat{});
  EXPECT_EQ(ReadWindow(sound, 0, 0, 1024).size(), 0u);
}

TEST(OggSound, MissingFilesAndResourcesLoadNothing) {
  DeviceFolder folder;
  OggSound sound;
  EXPECT_FALSE(sound.LoadFile(u"\\none.ogg"));
  // An empty file counts as not loaded, unlike the junk above, which has bytes to keep.
  EXPECT_FALSE(sound.LoadFile(folder.Write("empty.ogg", {})));
  EXPECT_FALSE(sound.LoadResource(9999, "SOUND"));
}

TEST(OggMemorySource, SeeksClampToTheBytesAndEndIgnoresItsOffset) {
  const std::uint8_t data[100] = {};
  struct Case {
    long from;
    ogg_int64_t offset;
    int whence;
    long expected;
  };
  // Each case starts at 50 of 100 bytes. A target outside the data is pulled to the nearer edge
  // and still reports success: 50 + 70 gives 100, and 50 - 70 gives 0. From SEEK_END the offset
  // plays no part, so -30 and 999 both land on 100.
  for (const Case& c :
       {Case{50, 20, SEEK_SET, 20}, Case{50, -10, SEEK_CUR, 40}, Case{50, 70, SEEK_CUR, 100},
        Case{50, -70, SEEK_CUR, 0}, Case{50, -30, SEEK_END, 100}, Case{50, 999, SEEK_END, 100},
        Case{50, 500, SEEK_SET, 100}, Case{50, -5, SEEK_SET, 0}}) {
    OggMemorySource* source = OggMemorySource::Create(data, sizeof data);
    source->position = static_cast<std::size_t>(c.from);
    EXPECT_EQ(OggMemorySource::SeekFunc(source, c.offset, c.whence), 0);
    EXPECT_EQ(OggMemorySource::TellFunc(source), c.expected)
        << "offset " << c.offset << " whence " << c.whence;
    OggMemorySource::CloseFunc(source);
  }
  OggMemorySource* source = OggMemorySource::Create(data, sizeof data);
  // An unknown whence is the one seek refused here.
  EXPECT_EQ(OggMemorySource::SeekFunc(source, 0, 7), -1);
  OggMemorySource::CloseFunc(source);
  EXPECT_EQ(OggMemorySource::Create(nullptr, 10), nullptr);
  EXPECT_EQ(OggMemorySource::TellFunc(nullptr), -1);
}

TEST(OggMemorySource, ReadsStopAtTheEnd) {
  std::uint8_t data[10];
  for (int i = 0; i < 10; ++i) data[i] = static_cast<std::uint8_t>(i);
  OggMemorySource* source = OggMemorySource::Create(data, sizeof data);
  std::uint8_t out[8] = {};
  EXPECT_EQ(OggMemorySource::ReadFunc(out, 1, 8, source), 8u);
  // The result counts bytes. Four items of two bytes are asked for and two bytes are left, so it
  // is 2, where fread would report one item.
  EXPECT_EQ(OggMemorySource::ReadFunc(out, 2, 4, source), 2u);
  EXPECT_EQ(out[0], 8);
  EXPECT_EQ(out[1], 9);
  EXPECT_EQ(OggMemorySource::ReadFunc(out, 1, 8, source), 0u);
  EXPECT_EQ(OggMemorySource::ReadFunc(nullptr, 1, 8, source), 0u);
  OggMemorySource::CloseFunc(source);
}

class WavSoundTest : public ::testing::Test {
 protected:
  DeviceFolder folder_;
  WavSound sound_;
};

TEST_F(WavSoundTest, WindowsStartOnWholeFramesAndEndInsideTheData) {
  // One second of 16-bit mono is 88,200 bytes, so each millisecond is 88.2 bytes and most window
  // edges fall inside a sample.
  const std::vector<std::int16_t> samples = Ramp(44100);  // one second
  ASSERT_TRUE(sound_.LoadFile(folder_.Write(
      "a.wav", audio_test::WavImage(platform::MakePcmFormat(1, 44100), Bytes(samples)))));
  EXPECT_EQ(sound_.GetFormat(), platform::MakePcmFormat(1, 44100));
  EXPECT_EQ(sound_.GetDuration(), 1000u);

  const std::vector<std::uint8_t> pcm = Bytes(samples);
  // 5 ms is byte 441, taken up to the frame at byte 442.
  EXPECT_EQ(ReadWindow(sound_, 5, 10, 64), Slice(pcm, 442, 882));
  EXPECT_EQ(ReadWindow(sound_, 990, 0, 64), Slice(pcm, 87318, pcm.size()));
  // An end past the data is cut back to it, while a start past the data, as in the next check,
  // gives an empty window.
  EXPECT_EQ(ReadWindow(sound_, 900, 5000, 64), Slice(pcm, 79380, pcm.size()));
  EXPECT_TRUE(ReadWindow(sound_, 2000, 3000, 64).empty());
}

TEST_F(WavSoundTest, ADamagedImageLoadsNothing) {
  const std::vector<std::uint8_t> good =
      audio_test::WavImage(platform::MakePcmFormat(1, 44100), Bytes(Ramp(100)));
  // Copies the good image and overwrites four bytes at an offset, so that each case differs from a
  // loadable file in one field only.
  auto with = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> image = good;
    std::memcpy(image.data() + at, &value, 4);
    return image;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
  };
  // Thirty bytes end inside the header. The next image keeps its declared data size but lacks the
  // last byte.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
  std::vector<std::uint8_t> shortData(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> noAlign = good;
  // The block align is the two-byte field at offset 32; with() would also overwrite the field
  // after it.
  noAlign[32] = noAlign[33] = 0;
  for (const Case& c :
       {Case{"header only", truncated}, Case{"data past the end", shortData},
        Case{"fmt size past the end", with(16, 0x7FFFFFF0)}, Case{"fmt size small", with(16, 8)},
        Case{"data size huge", with(40, 0xFFFFFFFF)}, Case{"not RIFF", with(0, 0x46464952 + 1)},
        Case{"no block align", noAlign}}) {
    // A fresh sound for each image, so that nothing from an earlier case can hide a failed load
    // that left something behind.
    WavSound sound;
    EXPECT_FALSE(sound.LoadFile(folder_.Write("bad.wav", c.image))) << c.what;
    EXPECT_EQ(sound.GetFormat(), platform::WaveFormat{}) << c.what;
    EXPECT_TRUE(ReadWindow(sound, 0, 0, 64).empty()) << c.what;
  }
}

}  // namespace
