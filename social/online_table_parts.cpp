#include "social/online_table_parts.h"

#include "game/app.h"
#include "online/online_table_screen.h"
#include "online/table_chat_line.h"
#include "social/chat_screen.h"
#include "social/ptt_recorder.h"
#include "social/push_to_talk_screen.h"
#include "table/app_table_context.h"

namespace social {
namespace {

// The table's recorder only plays the messages that arrive; a missing microphone is no
// matter there, so its device errors are not shown at every table (the push-to-talk screen,
// which records, shows its own).
class TableVoicePlayer : public online::VoicePlayer {
 public:
  TableVoicePlayer() {
    recorder_.StartPttThread();
    recorder_.OpenInputDevice(nullptr);
    recorder_.OpenOutputDevice(nullptr);
  }

  bool HasSamples() override { return recorder_.GetRecordedBytes() > 0; }
  bool IsPlaying() override { return recorder_.GetState() == PTT_PLAYING; }
  bool Load(std::span<const std::uint8_t> samples) override {
    return recorder_.LoadVoiceData(samples.data(), samples.size()) != 0;
  }
  bool StartPlayback() override { return recorder_.StartPlayback(); }
  bool StopPlayback() override { return recorder_.StopPlayback() != 0; }

 private:
  class QuietRecorder : public PttRecorder {
   public:
    void ShowError(std::u16string_view) override {}
  };
  QuietRecorder recorder_;
};

}  // namespace

std::int32_t OnlineTableParts::RunChatScreen(online::OnlineTableScreen& table) {
  ChatScreen chat(table, context_);
  return chat.DoModal();
}

std::int32_t OnlineTableParts::RunPushToTalkScreen(online::OnlineTableScreen& table) {
  PushToTalkScreen talk(&table, app_);
  return talk.DoModal();
}

std::unique_ptr<online::VoicePlayer> OnlineTableParts::MakeVoicePlayer() {
  return std::make_unique<TableVoicePlayer>();
}

void RegisterOnlineTable(game::App& app) {
  // Chat lines that reach a screen other than the table's go to the table's log too.
  app.SetChatPacketReader([](const online::Packet& packet) -> std::optional<game::ChatLine> {
    const std::optional<online::TableChatLine> line = online::ReadTableChatLine(packet);
    if (!line || line->seat < 0) return std::nullopt;
    return game::ChatLine{line->seat, line->text};
  });
  // The maker keeps the context and the parts for as long as the application keeps the
  // maker, which outlives every screen it makes.
  auto context = std::make_shared<table::AppTableContext>(app);
  auto parts = std::make_shared<OnlineTableParts>(app, *context);
  app.SetOnlineTableMaker([context, parts](game::App&) -> std::unique_ptr<framework::Form> {
    return std::make_unique<online::OnlineTableScreen>(*context, *parts);
  });
}

}  // namespace social
