// The push-to-talk pop-up on the real application, headless, over the manual wave input and
// output: record, the clock in seconds and tenths, stop, play, the buttons following the
// recorder, and the three-second end that comes by itself.
#include "social/push_to_talk_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "game/app.h"
#include "game/net_session_holder.h"
#include "graphics/skin_bank.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/game/running_app.h"
#include "tests/support/captured_sound.h"
#include "tests/support/club_session.h"
#include "tests/support/step_chain.h"

namespace social_tests {
namespace {

using social::PushToTalkScreen;

class PushToTalkScreenTest : public game_tests::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    ASSERT_NE(EndSplash(), nullptr);
    driver.RunUntilIdle();
    // Effects would wait for an output that only the test drives.
    app->GetSettings().SetSoundOn(false);
    ASSERT_TRUE(platform::UseManualAudioInput());
    ASSERT_TRUE(platform::UseManualAudioOutput());
  }
  void TearDown() override {
    RunningAppTest::TearDown();
    EXPECT_TRUE(platform::UseDeviceAudioInput());
    EXPECT_TRUE(platform::UseDeviceAudioOutput());
  }

  // Steps on the pop-up while it runs, one after the other, each once its condition holds;
  // the clock ticks in between.
  void When(std::function<bool(PushToTalkScreen&)> ready,
            std::function<void(PushToTalkScreen&)> run) {
    steps_.When([this, ready] { return screen_ != nullptr && ready(*screen_); },
                [this, run] { run(*screen_); });
  }
  void Then(std::function<void(PushToTalkScreen&)> run) {
    When([](PushToTalkScreen&) { return true; }, std::move(run));
  }
  void Tap(std::int32_t id) {
    Then([this, id](PushToTalkScreen& ptt) { TapWidget(ptt, id); });
  }
  // Runs the pop-up over the main menu with the steps; the last should end it.
  std::int32_t Run() {
    PushToTalkScreen ptt(app->GetMainMenu(), *app);
    screen_ = &ptt;
    steps_.Start();
    const std::int32_t result = ptt.DoModal();
    screen_ = nullptr;
    EXPECT_TRUE(steps_.Done()) << "some steps never ran";
    return result;
  }

  std::u16string TimeShown(const PushToTalkScreen& ptt) const {
    return static_cast<const framework::Label*>(ptt.FindWidget(PushToTalkScreen::kTimeId))
        ->GetText();
  }
  Bitmap* Status(const PushToTalkScreen& ptt) const {
    return static_cast<const framework::Picture*>(ptt.FindWidget(PushToTalkScreen::kStatusId))
        ->GetBitmap();
  }
  Bitmap* Skin(const char* entry) const { return app->GetUiSkins()->GetSkinBitmap(entry); }
  static bool Enabled(const PushToTalkScreen& ptt, std::int32_t id) {
    return !ptt.FindWidget(id)->IsDisabled();
  }
  // Record, play and SEND as one; stop and BACK apart.
  static std::vector<bool> Buttons(const PushToTalkScreen& ptt) {
    std::vector<bool> enabled;
    for (std::int32_t id :
         {PushToTalkScreen::kRecordId, PushToTalkScreen::kPlayId, PushToTalkScreen::kSendId,
          PushToTalkScreen::kStopId, PushToTalkScreen::kBackId})
      enabled.push_back(Enabled(ptt, id));
    return enabled;
  }

 private:
  test_support::StepChain steps_{driver};
  PushToTalkScreen* screen_ = nullptr;
};

TEST_F(PushToTalkScreenTest, RecordsStopsAndPlaysWithTheClockInSecondsAndTenths) {
  const std::vector<bool> idleFirst = {true, false, false, false, true};
  const std::vector<bool> busy = {false, false, false, true, true};
  const std::vector<bool> idle = {true, true, true, false, true};
  Then([&](PushToTalkScreen& ptt) {
    EXPECT_EQ(Buttons(ptt), idleFirst);
    EXPECT_EQ(TimeShown(ptt), u"00:0");
    EXPECT_EQ(Status(ptt), Skin("wndPttStatusStop"));
  });
  Tap(PushToTalkScreen::kRecordId);
  // 1.55 s of sound: the clock shows one second and five tenths, rounded down.
  const std::vector<std::int16_t> sound = test_sound::Captured(68355);
  Then([&](PushToTalkScreen& ptt) {
    EXPECT_EQ(ptt.GetRecorder().GetState(), social::PTT_RECORDING);
    EXPECT_EQ(Buttons(ptt), busy);
    EXPECT_EQ(Status(ptt), Skin("wndPttStatusRecord"));
    platform::FeedAudioInput(sound);
  });
  When([](PushToTalkScreen& ptt) { return ptt.GetTimeShown() == 15; },
       [this](PushToTalkScreen& ptt) {
         EXPECT_EQ(TimeShown(ptt), u"01:5");
         driver.SaveScreen("PushToTalkScreen.Recording");
       });
  Tap(PushToTalkScreen::kStopId);
  Then([&](PushToTalkScreen& ptt) {
    EXPECT_EQ(ptt.GetRecorder().GetState(), social::PTT_IDLE);
    EXPECT_EQ(Buttons(ptt), idle);
    EXPECT_EQ(Status(ptt), Skin("wndPttStatusStop"));
    EXPECT_EQ(ptt.GetRecorder().GetRecordedBytes(), 17088u);
  });
  Tap(PushToTalkScreen::kPlayId);
  Then([&](PushToTalkScreen& ptt) {
    EXPECT_EQ(ptt.GetRecorder().GetState(), social::PTT_PLAYING);
    EXPECT_EQ(Buttons(ptt), busy);
    EXPECT_EQ(Status(ptt), Skin("wndPttStatusPlay"));
    // The whole message, as the sound device would take it.
    std::vector<std::int16_t> mix(2 * 4 * 17088 + 200);
    platform::PumpAudio(mix);
  });
  // The end of the message comes by itself: the clock shows the whole message again.
  When(
      [](PushToTalkScreen& ptt) {
        return !ptt.FindWidget(PushToTalkScreen::kRecordId)->IsDisabled();
      },
      [&](PushToTalkScreen& ptt) {
        EXPECT_EQ(Buttons(ptt), idle);
        EXPECT_EQ(TimeShown(ptt), u"01:5");
        driver.SaveScreen("PushToTalkScreen.Recorded");
      });
  Tap(PushToTalkScreen::kBackId);
  EXPECT_EQ(Run(), PushToTalkScreen::kBackResult);
}

TEST_F(PushToTalkScreenTest, ARecordingEndsByItselfAfterThreeSeconds) {
  Tap(PushToTalkScreen::kRecordId);
  Then([](PushToTalkScreen&) { platform::FeedAudioInput(test_sound::Captured(4 * 44100)); });
  When(
      [](PushToTalkScreen& ptt) {
        return !ptt.FindWidget(PushToTalkScreen::kRecordId)->IsDisabled();
      },
      [this](PushToTalkScreen& ptt) {
        EXPECT_EQ(TimeShown(ptt), u"03:0");
        EXPECT_EQ(ptt.GetRecorder().GetRecordedBytes(), social::kVoiceBufferBytes);
        EXPECT_EQ(Status(ptt), Skin("wndPttStatusStop"));
      });
  // Without a session SEND sends nothing, and still ends the pop-up as sent.
  Tap(PushToTalkScreen::kSendId);
  EXPECT_EQ(Run(), PushToTalkScreen::kSentResult);
}

TEST_F(PushToTalkScreenTest, SendGivesTheTableExactlyTheRecordedBytes) {
  test_support::ScriptedClubServer club;
  std::unique_ptr<online::GameNetClient> session = test_support::LoggedInSession(club, nullptr);
  ASSERT_NE(session, nullptr);
  app->GetNetSession().Set(std::move(session));
  const std::vector<std::int16_t> sound = test_sound::Captured(4 * 1000 + 2);
  Tap(PushToTalkScreen::kRecordId);
  Then([&](PushToTalkScreen&) { platform::FeedAudioInput(sound); });
  Tap(PushToTalkScreen::kStopId);
  Tap(PushToTalkScreen::kSendId);
  EXPECT_EQ(Run(), PushToTalkScreen::kSentResult);

  const std::vector<wire::Packet> packets = test_support::ArrivedPackets(club, 1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].type, 10);
  ASSERT_EQ(packets[0].fields.size(), 2u);
  const std::vector<std::uint8_t> voice = test_sound::EightBitQuarterRate(sound);
  ASSERT_EQ(voice.size(), 1000u);
  const wire::Bytes& attachment = packets[0].fields[1];
  EXPECT_EQ(std::vector<std::uint8_t>(attachment.begin() + 16, attachment.end()), voice);
  app->GetNetSession().Reset();
}

TEST_F(PushToTalkScreenTest, BackWhileRecordingEndsThePopUpSafely) {
  Tap(PushToTalkScreen::kRecordId);
  Then([](PushToTalkScreen&) { platform::FeedAudioInput(test_sound::Captured(4000)); });
  Tap(PushToTalkScreen::kBackId);
  EXPECT_EQ(Run(), PushToTalkScreen::kBackResult);
  // The recorder went with the pop-up: nothing records any more.
  platform::FeedAudioInput(test_sound::Captured(4000));
}

}  // namespace
}  // namespace social_tests
