// The push-to-talk recorder: recording and playing through the real wave input and output,
// fed and pumped by the test or, on SDL's disk driver, from a recording file to an output
// file; its states, limits and safe ending.
#include "social/ptt_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/attachments.h"
#include "online/game_net_client.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "social/received_voice.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/captured_sound.h"
#include "tests/support/club_session.h"

namespace {

using social::PTT_IDLE;
using social::PTT_PLAYING;
using social::PTT_RECORDING;
using social::PttRecorder;

// Keeps the errors instead of showing them.
class TestRecorder : public PttRecorder {
 public:
  // Keeps its own copy of the text, since a view may not outlive the call.
  void ShowError(std::u16string_view text) override { errors.emplace_back(text); }
  // The worker thread and both devices, as the push-to-talk screen opens them.
  bool Open() {
    // Stops at the first part that fails, so a later device is not tried. The test without devices
    // makes the three calls one by one to see each result.
    return StartPttThread() == 1 && OpenInputDevice(nullptr) == 1 && OpenOutputDevice(nullptr) == 1;
  }

  std::vector<std::u16string> errors;
};

using test_sound::Captured;

// Waits in real time until the recorder is in the state, at most two seconds.
bool WaitForState(PttRecorder& recorder, std::int32_t state) {
  // The worker thread changes the state when a recording or a playback runs out, so a test cannot
  // expect it at once. The state is read again after the loop, so a change during the last sleep
  // still counts.
  for (int i = 0; i < 2000 && recorder.GetState() != state; ++i) platform::Sleep(1);
  return recorder.GetState() == state;
}

// Copies the bytes, so the result can still be compared after the recorder has been used again or
// destroyed.
std::vector<std::uint8_t> Recorded(PttRecorder& recorder) {
  const std::uint8_t* buffer = recorder.GetBuffer();
  return {buffer, buffer + recorder.GetRecordedBytes()};
}

// Sound moves here just when a test feeds the input or pumps the output, so the counts of bytes
// and tenths are exact and do not depend on timing.
class ManualAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseManualAudioInput());
    ASSERT_TRUE(platform::UseManualAudioOutput());
  }
  // The manual mode belongs to the whole process, so it is switched back for the tests that
  // follow.
  void TearDown() override {
    EXPECT_TRUE(platform::UseDeviceAudioInput());
    EXPECT_TRUE(platform::UseDeviceAudioOutput());
  }
  // Mixes output frames; the left channel of each.
  static std::vector<std::int16_t> Pump(std::size_t frames) {
    // The mix is stereo with two samples to a frame, left first, so the loop below steps by two.
    std::vector<std::int16_t> mix(frames * 2);
    platform::PumpAudio(mix);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i]);
    return left;
  }
};

TEST_F(ManualAudioTest, ARecordingKeepsTheConvertedCaptureAndStopsAfterThreeSecondsByItself) {
  TestRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  EXPECT_EQ(recorder.GetState(), PTT_IDLE);
  ASSERT_TRUE(recorder.StartRecording());
  EXPECT_EQ(recorder.GetState(), PTT_RECORDING);
  // Four seconds at 44,100 frames each, one more than a recording can hold.
  const std::vector<std::int16_t> frames = Captured(4 * 44100);
  // The first second alone, to read the running time while the recording still goes on.
  platform::FeedAudioInput(std::span(frames).first(44100));
  EXPECT_EQ(recorder.GetRecordTenths(), 10);
  platform::FeedAudioInput(std::span(frames).subspan(44100));
  // Nobody stops this recording: the full buffer ends it through the worker thread, so the test
  // has to wait.
  ASSERT_TRUE(WaitForState(recorder, PTT_IDLE));
  EXPECT_EQ(recorder.GetRecordedBytes(), social::kVoiceBufferBytes);
  EXPECT_EQ(recorder.GetRecordedTenths(), 30);
  // Four captured frames make one byte, so the four seconds would give 44,100 bytes. The recording
  // must equal the beginning of that, and what came after the full buffer is dropped.
  const std::vector<std::uint8_t> voice = test_sound::EightBitQuarterRate(frames);
  EXPECT_EQ(Recorded(recorder),
            std::vector<std::uint8_t>(voice.begin(), voice.begin() + social::kVoiceBufferBytes));
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(ManualAudioTest, AStoppedRecordingPlaysBackExactlyItsBytes) {
  TestRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  ASSERT_TRUE(recorder.StartRecording());
  // 1.59 s: shown as 1 second and 5 tenths.
  const std::vector<std::int16_t> frames = Captured(70119);
  // 70,119 frames divided by 4 make 17,529 whole bytes, and the three frames left over give none.
  platform::FeedAudioInput(frames);
  ASSERT_TRUE(recorder.StopRecording());
  // A stop by the caller takes effect before it returns, so no wait is needed here.
  EXPECT_EQ(recorder.GetState(), PTT_IDLE);
  EXPECT_TRUE(recorder.StopRecording());  // a second stop is harmless
  EXPECT_EQ(recorder.GetRecordedBytes(), 17529u);
  // 17,529 bytes at 11,025 a second are 1.589 seconds, and the tenths are cut off, not rounded.
  EXPECT_EQ(recorder.GetRecordedTenths(), 15);
  const std::vector<std::uint8_t> voice = test_sound::EightBitQuarterRate(frames);
  // Must hold before the loop below, which goes by the size of voice.
  ASSERT_EQ(Recorded(recorder), voice);

  ASSERT_TRUE(recorder.StartPlayback());
  EXPECT_EQ(recorder.GetState(), PTT_PLAYING);
  // Each voice byte lasts four output frames, so this is exactly one second of the message.
  std::vector<std::int16_t> played = Pump(4 * 11025);
  EXPECT_EQ(recorder.GetPlayTenths(), 10);
  // The rest of the message and 100 frames beyond it, so the last value is the silence after the
  // end.
  const std::vector<std::int16_t> rest = Pump(4 * (voice.size() - 11025) + 100);
  played.insert(played.end(), rest.begin(), rest.end());
  // Looks at the first of the four frames of each byte. The byte is unsigned with its middle at
  // 128: 128 becomes 0, 255 becomes 32,512 and 0 becomes -32,768.
  for (std::size_t k = 0; k < voice.size(); ++k)
    ASSERT_EQ(played[4 * k], (voice[k] - 128) * 256) << k;
  EXPECT_EQ(played.back(), 0);
  ASSERT_TRUE(WaitForState(recorder, PTT_IDLE));
  // Played again from the start.
  ASSERT_TRUE(recorder.StartPlayback());
  // A single frame is enough to show that the second playback starts at the first byte and not
  // where the last one ended.
  EXPECT_EQ(Pump(1)[0], (voice[0] - 128) * 256);
  EXPECT_EQ(recorder.StopPlayback(), 1);
  EXPECT_EQ(recorder.GetState(), PTT_IDLE);
}

TEST_F(ManualAudioTest, RecordAndPlayRefuseWhileBusy) {
  TestRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  ASSERT_TRUE(recorder.StartRecording());
  EXPECT_FALSE(recorder.StartRecording());
  EXPECT_FALSE(recorder.StartPlayback());
  const std::uint8_t message[] = {1, 2, 3};
  // Loading would overwrite the buffer being recorded into, so it is refused. A message that
  // arrives during playback is accepted instead, as a later test shows.
  EXPECT_EQ(recorder.LoadVoiceData(message, 3), 0);
  // The refused calls must leave the running recording as it was.
  EXPECT_EQ(recorder.GetState(), PTT_RECORDING);
  ASSERT_TRUE(recorder.StopRecording());
}

TEST_F(ManualAudioTest, ANoticeOfAnEarlierRecordingNeverStopsTheNextOne) {
  TestRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  // 400 frames give 100 bytes, far too few to fill the buffer, so a recording in this test can end
  // by the stop alone.
  const std::vector<std::int16_t> frames = Captured(400);
  // Whether the notice arrives late depends on how the threads run, so the sequence is repeated to
  // give it many chances.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(recorder.StartRecording());
    platform::FeedAudioInput(frames);
    // The stop hands the buffer back, and its notice reaches the worker after this.
    ASSERT_TRUE(recorder.StopRecording());
    // Started at once, while the notice of the recording before may still be on its way.
    ASSERT_TRUE(recorder.StartRecording());
    platform::FeedAudioInput(frames);
    // Gives the worker time to handle the old notice. If it took the notice for the new recording,
    // the state would be idle afterwards.
    platform::Sleep(2);
    ASSERT_EQ(recorder.GetState(), PTT_RECORDING) << round;
    ASSERT_TRUE(recorder.StopRecording());
    // The same for playback: stopped and started again at once, with the notice of the first still
    // possible.
    ASSERT_TRUE(recorder.StartPlayback());
    ASSERT_EQ(recorder.StopPlayback(), 1);
    ASSERT_TRUE(recorder.StartPlayback());
    platform::Sleep(2);
    ASSERT_EQ(recorder.GetState(), PTT_PLAYING) << round;
    ASSERT_EQ(recorder.StopPlayback(), 1);
  }
}

TEST_F(ManualAudioTest, AReceivedMessageIsCutToThreeSecondsAndStopsWhatPlays) {
  TestRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  // 500 bytes more than the buffer takes.
  std::vector<std::uint8_t> message(social::kVoiceBufferBytes + 500);
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i * 13);
  ASSERT_EQ(recorder.LoadVoiceData(message.data(), message.size()), 1);
  EXPECT_EQ(recorder.GetRecordedBytes(), social::kVoiceBufferBytes);
  ASSERT_TRUE(recorder.StartPlayback());
  // 100 frames play 25 bytes, so the message is well under way when the next one comes.
  Pump(100);
  const std::uint8_t next[] = {200, 201, 202, 203};
  // Loading during playback first stops it, which the idle state then shows, and the old message
  // must not be heard again.
  ASSERT_EQ(recorder.LoadVoiceData(next, std::size(next)), 1);
  EXPECT_EQ(recorder.GetState(), PTT_IDLE);
  ASSERT_TRUE(recorder.StartPlayback());
  // Four bytes fill frames 0 to 15, and frame 16 is the first one after the message.
  const std::vector<std::int16_t> played = Pump(20);
  for (std::size_t k = 0; k < std::size(next); ++k) EXPECT_EQ(played[4 * k], (next[k] - 128) * 256);
  EXPECT_EQ(played[16], 0);
  ASSERT_TRUE(WaitForState(recorder, PTT_IDLE));
}

TEST_F(ManualAudioTest, TwoRecordersRecordAtOnce) {
  TestRecorder first;
  TestRecorder second;
  ASSERT_TRUE(first.Open());
  ASSERT_TRUE(second.Open());
  ASSERT_TRUE(first.StartRecording());
  ASSERT_TRUE(second.StartRecording());
  const std::vector<std::int16_t> frames = Captured(4000);
  // Fed once, the same frames have to reach both recorders; neither takes them away from the
  // other.
  platform::FeedAudioInput(frames);
  ASSERT_TRUE(first.StopRecording());
  ASSERT_TRUE(second.StopRecording());
  EXPECT_EQ(Recorded(first), test_sound::EightBitQuarterRate(frames));
  EXPECT_EQ(Recorded(second), test_sound::EightBitQuarterRate(frames));
}

TEST_F(ManualAudioTest, DestroyedWhileTheDevicesRunItLeavesNothingBehind) {
  // Atomic because the test writes it while the device thread reads it.
  std::atomic<bool> running = true;
  std::thread device([&] {
    const std::vector<std::int16_t> frames = Captured(256);
    // 512 samples are 256 stereo frames, as many as are fed in one turn.
    std::vector<std::int16_t> mix(512);
    // Feeds and pumps without a pause, so that a recorder is often destroyed in the middle of a
    // call for its sound.
    while (running) {
      platform::FeedAudioInput(frames);
      platform::PumpAudio(mix);
    }
  });
  for (int round = 0; round < 20; ++round) {
    auto recording = std::make_unique<TestRecorder>();
    ASSERT_TRUE(recording->Open());
    ASSERT_TRUE(recording->StartRecording());
    auto playing = std::make_unique<TestRecorder>();
    ASSERT_TRUE(playing->Open());
    // 20,000 bytes need 80,000 output frames, more than 300 turns of the device thread.
    const std::vector<std::uint8_t> message(20000, 0x90);
    playing->LoadVoiceData(message.data(), message.size());
    ASSERT_TRUE(playing->StartPlayback());
    platform::Sleep(1);
    // Destroyed without a stop before it: the recorder has to end its recording and take itself
    // off the device while the other thread goes on.
    recording.reset();
    playing.reset();
  }
  // The thread leaves its loop at the next turn and is joined before the locals it refers to go
  // away.
  running = false;
  device.join();
}

TEST(PttRecorderWithoutDevices, OpensFailWithTheirMessagesAndNothingRecordsOrPlays) {
  // The sound system goes first, so that it starts again with the driver asked for.
  ASSERT_TRUE(platform::UseManualAudioOutput());
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Choosing the devices succeeds even with a driver that does not exist; the failure shows when a
  // device is opened.
  ASSERT_TRUE(platform::UseDeviceAudioInput());
  ASSERT_TRUE(platform::UseDeviceAudioOutput());
  TestRecorder recorder;
  // The worker thread needs no device, so it starts all the same.
  EXPECT_EQ(recorder.StartPttThread(), 1);
  EXPECT_EQ(recorder.OpenInputDevice(nullptr), 0);
  EXPECT_EQ(recorder.OpenOutputDevice(nullptr), 0);
  // One message for each failed open, in the order of the calls. The refused calls below add no
  // state to check but a buffer that was never made.
  EXPECT_EQ(recorder.errors, (std::vector<std::u16string>{u"Cannot open input device.",
                                                          u"Cannot open output device."}));
  EXPECT_FALSE(recorder.StartRecording());
  EXPECT_FALSE(recorder.StartPlayback());
  const std::uint8_t message[] = {1, 2, 3};
  EXPECT_EQ(recorder.LoadVoiceData(message, 3), 0);
  EXPECT_EQ(recorder.GetBuffer(), nullptr);
  EXPECT_EQ(recorder.GetRecordedBytes(), 0u);
  EXPECT_EQ(recorder.GetRecordedTenths(), 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Gives an empty vector when the file is missing or cannot be opened.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL's disk driver reads the capture from one file and writes the mix to another, each
// buffer a few milliseconds apart, so three seconds take well under one.
class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", (folder_.path() / "capture.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (folder_.path() / "output.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    // The sound system goes first, so that it starts again with the disk driver.
    ASSERT_TRUE(platform::UseManualAudioOutput());
    // The variables above have to be set by now, because the driver reads them when the sound
    // system starts.
    ASSERT_TRUE(platform::UseDeviceAudioInput());
    ASSERT_TRUE(platform::UseDeviceAudioOutput());
  }
  void TearDown() override {
    // ExpectPlayed leaves the output in manual mode, so it is switched back here.
    EXPECT_TRUE(platform::UseDeviceAudioOutput());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The recording the capture device gives: 16-bit mono at 44.1 kHz.
  void WriteCapture(const std::vector<std::int16_t>& frames) {
    // Call this before the recorder opens the input, which reads the file. The stream closes at
    // the end of the function, so all the samples are written by then.
    std::ofstream in(folder_.path() / "capture.raw", std::ios::binary);
    in.write(reinterpret_cast<const char*>(frames.data()),
             static_cast<std::streamsize>(frames.size() * 2));
  }
  static bool WaitForIdle(PttRecorder& recorder) {
    // Allows up to five thousand sleeps, more than WaitForState, because here the devices set the
    // pace and a whole message has to run through.
    for (int i = 0; i < 5000 && recorder.GetState() != PTT_IDLE; ++i) platform::Sleep(1);
    return recorder.GetState() == PTT_IDLE;
  }
  // Closes the device, which finishes the output file, and checks that it played the voice
  // sound: the mix takes each 11,025 Hz sample four times over at 44.1 kHz.
  void ExpectPlayed(const std::vector<std::uint8_t>& voice) {
    // The recorder must be gone or idle by now, since nothing more reaches the file after this.
    ASSERT_TRUE(platform::UseManualAudioOutput());
    const std::vector<std::uint8_t> bytes = ReadFile(folder_.path() / "output.raw");
    std::vector<std::int16_t> left;
    // A frame is four bytes, left then right, low byte first. The bytes 00 48 at its start are
    // 0x4800 = 18,432, which is voice byte 200. An incomplete frame at the end is ignored.
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
      left.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    // The device writes silence before the playback begins, and its length varies. Skipping the
    // zeros finds the start, provided that the voice does not itself begin with the silent value
    // 128.
    std::size_t start = 0;
    while (start < left.size() && left[start] == 0) ++start;
    // Checked first so that the loop below stays inside the file's samples.
    ASSERT_GE(left.size(), start + 4 * voice.size());
    for (std::size_t k = 0; k < voice.size(); ++k)
      ASSERT_EQ(left[start + 4 * k], (voice[k] - 128) * 256) << k;
  }

  TempFolder folder_;
};

TEST_F(SoundDeviceTest, TheCaptureFileIsRecordedConvertedPlayedAndSentToTheTable) {
  const std::vector<std::int16_t> capture = Captured(44100);
  WriteCapture(capture);
  test_support::ScriptedClubServer club;
  std::unique_ptr<online::GameNetClient> session = test_support::LoggedInSession(club, nullptr);
  ASSERT_NE(session, nullptr);
  std::vector<std::uint8_t> recorded;
  {
    // The recorder lives in a block of its own, so it has let go of the devices before
    // ExpectPlayed closes the output.
    TestRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    ASSERT_TRUE(recorder.StartRecording());
    // No stop here: the recording ends when the buffer is full, as it does with the manual input.
    ASSERT_TRUE(WaitForIdle(recorder));
    recorded = Recorded(recorder);
    // One second of the file, then the silence the driver gives after its end.
    std::vector<std::uint8_t> expected = test_sound::EightBitQuarterRate(capture);
    // One second gives 11,025 bytes, and the rest up to the full buffer is 0x80, the silence of
    // unsigned 8-bit sound.
    expected.resize(social::kVoiceBufferBytes, 0x80);
    ASSERT_EQ(recorded, expected);

    // What SEND does: the recorded bytes to the whole table.
    ASSERT_TRUE(session->SendVoiceMessage(0, recorder.GetBuffer(), recorder.GetRecordedBytes()));
    ASSERT_TRUE(recorder.StartPlayback());
    ASSERT_TRUE(WaitForIdle(recorder));
    EXPECT_TRUE(recorder.errors.empty());
  }
  ExpectPlayed(recorded);

  const std::vector<wire::Packet> packets = test_support::ArrivedPackets(club, 1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].type, 10);
  EXPECT_EQ(packets[0].channel, 1);
  ASSERT_EQ(packets[0].fields.size(), 2u);
  EXPECT_EQ(packets[0].fields[0], wire::Bytes{0});  // "" for everybody
  const wire::Bytes& attachment = packets[0].fields[1];
  // 16 bytes stand before the voice, which follows unchanged to the end of the attachment.
  ASSERT_EQ(attachment.size(), 16 + recorded.size());
  EXPECT_EQ(online::AttachmentKind(attachment), 2u);
  EXPECT_EQ(wire::Bytes(attachment.begin() + 16, attachment.end()), recorded);
}

TEST_F(SoundDeviceTest, AReceivedVoiceMessagePlaysWhenVoiceIsShared) {
  // Open wants the input device too, so its file has to exist although nothing is recorded.
  WriteCapture({});
  std::vector<std::uint8_t> voice(5000);
  // The values run from 30 to 229 and start over. The first is not 128, so ExpectPlayed finds the
  // beginning.
  for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = static_cast<std::uint8_t>(30 + i % 200);
  const std::vector<std::uint8_t> attachment = online::BuildVoiceAttachment(voice);
  {
    TestRecorder table;
    ASSERT_TRUE(table.Open());
    // With sharing switched off, even a good message is refused and nothing starts.
    EXPECT_FALSE(social::PlayReceivedVoice(table, attachment, false));
    EXPECT_EQ(table.GetState(), PTT_IDLE);
    // A count that runs past the attachment is no message at all.
    std::vector<std::uint8_t> forged = attachment;
    // Changed in a copy, so the original attachment is still good for the call that must succeed.
    forged[8] = 0xFF;
    forged[9] = 0xFF;
    EXPECT_FALSE(social::PlayReceivedVoice(table, forged, true));
    // Ten bytes are fewer than the 16 that stand before the voice.
    EXPECT_FALSE(social::PlayReceivedVoice(table, std::span(attachment).first(10), true));
    ASSERT_TRUE(social::PlayReceivedVoice(table, attachment, true));
    // The recorder plays from the buffer it loaded, and the state has changed by the time the call
    // returns.
    EXPECT_EQ(table.GetState(), PTT_PLAYING);
    ASSERT_TRUE(WaitForIdle(table));
  }
  ExpectPlayed(voice);
}

}  // namespace
