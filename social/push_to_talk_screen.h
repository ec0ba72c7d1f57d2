#pragma once
// The push-to-talk pop-up of the online table: record a voice message of up to three
// seconds, listen to it, and send it to the whole table. A time box shows the seconds and
// tenths recorded or played. It ends with 1 after SEND and 2 after BACK; the table screen
// stays the session's listener while it runs.
#include <cstdint>
#include <memory>

#include "game/screen_base.h"
#include "social/ptt_recorder.h"

namespace game {
class App;
}

namespace social {

class PushToTalkScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kTimerBoxId = 2;
  static constexpr std::int32_t kTimeId = 3;
  static constexpr std::int32_t kPlayId = 4;
  static constexpr std::int32_t kStopId = 5;
  static constexpr std::int32_t kRecordId = 6;
  static constexpr std::int32_t kSendId = 7;
  static constexpr std::int32_t kBackId = 8;
  static constexpr std::int32_t kBoxId = 9;
  static constexpr std::int32_t kStatusId = 10;
  static constexpr std::int32_t kSentResult = 1;
  static constexpr std::int32_t kBackResult = 2;
  // Widget timers: the playing and the recording clock.
  static constexpr std::uint32_t kPlayTimer = 1;
  static constexpr std::uint32_t kRecordTimer = 2;
  static constexpr std::uint32_t kClockPeriodMs = 100;

  PushToTalkScreen(framework::Form* parent, game::App& app);
  ~PushToTalkScreen() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  int Draw(Canvas* canvas) override;

  void OnRecord();
  void OnPlay();
  void OnStop();
  void OnSend();
  void OnBack();

  PttRecorder& GetRecorder() { return *recorder_; }
  std::int32_t GetTimeShown() const { return timeShown_; }

 private:
  void AddPicture(std::int32_t id, const char* entry, std::uint32_t layer);
  void AddTransportButton(std::int32_t id, const char* name, std::uint32_t layer, bool enabled);
  void AddCaptionButton(std::int32_t id, const char* name, std::u16string_view caption);
  // Record, play and SEND follow idle (enabled) or busy (only stop).
  void ShowBusy(bool busy);
  void SetStatus(const char* entry);
  void ShowTime(std::int32_t tenths);
  void OnClock(std::uint32_t timer);
  void RequestRepaint();

  static std::uint8_t OnWidget(void* screen, framework::Application* app, framework::Widget* widget,
                               std::uint16_t code);

  game::App& app_;
  std::unique_ptr<PttRecorder> recorder_;
  std::int32_t timeShown_ = 0;
};

}  // namespace social
