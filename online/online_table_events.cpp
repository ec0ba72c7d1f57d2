// The online table's listener: the club's game events (type 222) and the table's chat lines,
// pictures and voice. Every event is read and checked whole before any of it is applied, and
// one that names a seat without a player changes nothing.
#include <algorithm>
#include <cstring>

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "engine/history_text.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/widget_support.h"
#include "game/chat_log.h"
#include "game/message_box_dialog.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "online/attachments.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/hand_names.h"
#include "online/online_table_screen.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/table_chat_line.h"
#include "online/table_session.h"
#include "online/table_social.h"
#include "platform/format.h"
#include "table/action_labels.h"
#include "table/table_animations.h"

namespace online {
namespace {

// Valid indices therefore run from 0 to 11.
constexpr int kBuiltInPictures = 12;
constexpr int kStoredPictureWidth = 68;
constexpr int kStoredPictureHeight = 50;

// The received picture at the size the table keeps pictures in; null for a broken one.
std::unique_ptr<Bitmap> StoredPicture(const ReceivedPicture& received) {
  auto picture = std::make_unique<Bitmap>();
  const int width = static_cast<int>(received.width);
  const int height = static_cast<int>(received.height);
  if (picture->Create(width, height, 3, ROT_NONE, false) == nullptr) return nullptr;
  // The length comes from the received data, so the reader must deliver no more bytes than a
  // bitmap of this width and height holds.
  std::memcpy(picture->GetPixels(), received.pixels.data(), received.pixels.size());
  if (width == kStoredPictureWidth && height == kStoredPictureHeight) return picture;
  auto stored = std::make_unique<Bitmap>();
  if (stored->Create(kStoredPictureWidth, kStoredPictureHeight, 3, ROT_NONE, false) == nullptr)
    return nullptr;
  // The whole picture is stretched to fit without keeping its proportions: 136 by 100 is halved
  // each way, while 100 by 100 comes out flattened to 68 by 50.
  stored->StretchBlit(0, 0, kStoredPictureWidth, kStoredPictureHeight, picture.get(), 0, 0, width,
                      height);
  return stored;
}

}  // namespace

// Returns 1 for what the table takes. Every case that breaks out of the switch, including a social
// or binary kind not listed here, ends at the base screen.
std::int32_t OnlineTableScreen::OnNetMessage(NetSession* session, const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  switch (packet.GetType()) {
    case PACKET_SOCIAL:
      switch (FieldInt(body, 1)) {
        case SOCIAL_CHAT_LINE:
          OnChatLine(packet);
          return 1;
        case SOCIAL_PICTURE_INDEX:
          OnPictureIndex(packet);
          return 1;
        case SOCIAL_PICTURE_REQUEST:
          OnPictureRequest(packet);
          return 1;
        default:
          break;
      }
      break;
    case PACKET_BINARY: {
      const std::uint32_t kind = AttachmentKind(FieldBytes(body, 2));
      if (kind == ATTACHMENT_PICTURE || kind == ATTACHMENT_VOICE) {
        OnBinary(packet);
        return 1;
      }
      break;
    }
    case PACKET_JOIN_TABLE:
      // Somebody started watching.
      if (FieldInt(body, 0) == 3) {
        Table()->SetWatchers(Table()->GetWatchers() + 1);
        return 1;
      }
      break;
    case PACKET_GAME:
      // Zero means a kind of event OnGameMessage does not know, which the base screen may still
      // take.
      if (OnGameMessage(packet) != 0) return 1;
      break;
    default:
      break;
  }
  return ScreenBase::OnNetMessage(session, packet);
}

std::int32_t OnlineTableScreen::OnGameMessage(const Packet& packet) {
  const wire::FieldList fields = packet.GetBody().ToFields();
  // Each reader refuses a broken message whole; it is then dropped here.
  auto apply = [](auto event, auto handler) {
    if (event) handler(*event);
    return 1;
  };
  switch (EventKind(fields)) {
    case GAME_NEW_HAND:
      return apply(ReadNewHand(fields), [this](const NewHandEvent& e) { OnNewGameMessage(e); });
    case GAME_BLINDS:
      return apply(ReadBlind(fields), [this](const BlindEvent& e) { OnBlindsMessage(e); });
    case GAME_TURN:
      return apply(ReadTurn(fields), [this](const TurnEvent& e) { OnTurnMessage(e); });
    case GAME_DEAL:
      return apply(ReadDeal(fields), [this](const DealEvent& e) { OnDealMessage(e); });
    case GAME_ACTION_DONE:
      return apply(ReadAction(fields), [this](const ActionEvent& e) { OnActionMessage(e); });
    case GAME_POTS:
      return apply(ReadPots(fields), [this](const PotsEvent& e) { OnPotsMessage(e); });
    case GAME_HAND_OVER:
      // This event carries nothing the handler needs, so no reader stands before it.
      OnHandOverMessage();
      return 1;
    case GAME_CARDS_SHOWN:
      return apply(ReadCardsShown(fields),
                   [this](const CardsShownEvent& e) { OnShowdownMessage(e); });
    case GAME_WINNERS:
      return apply(ReadWinners(fields), [this](const WinnersEvent& e) { OnWinnersMessage(e); });
    case GAME_BUY_IN_ANSWER:
      return apply(ReadBuyIn(fields), [this](const BuyInEvent& e) { OnTableBuyInMessage(e); });
    case GAME_BANK:
      return apply(ReadBank(fields), [this](double bank) { OnBankMessage(bank); });
    case GAME_SNAPSHOT:
      return apply(ReadSnapshot(fields), [this](const SnapshotEvent& e) { OnSnapshotMessage(e); });
    case GAME_SEAT:
      return apply(ReadSeat(fields), [this](const SeatEvent& e) { OnSeatMessage(e); });
    case GAME_PLAYER_LEFT:
      return apply(ReadPlayerLeft(fields),
                   [this](const PlayerLeftEvent& e) { OnPlayerLeftMessage(e); });
    case GAME_WAITING:
      Table()->SetState(engine::TABLE_WAITING);
      return 1;
    case GAME_CHIPS:
      return apply(ReadChips(fields), [this](const ChipsEvent& e) { OnChipsMessage(e); });
    case GAME_KEEP_ALIVE:
      // Keep-alive does not go through apply; its handler runs with whatever the reader returns.
      OnKeepAliveMessage(ReadKeepAlive(fields));
      return 1;
    case GAME_TABLE_INFO:
      return apply(ReadTableInfo(fields),
                   [this](const TableInfoEvent& e) { OnTableInfoMessage(e); });
    default:
      return 0;
  }
}

// A null result is how the handlers below find out that a packet names a seat nobody sits in; they
// then drop it before changing anything.
engine::Player* OnlineTableScreen::PlayerAt(int seat) const {
  return Table() != nullptr ? Table()->GetPlayer(seat) : nullptr;
}

// The values are the state after the move and not differences. A player with 100 chips who bets 20
// arrives here as 80 chips and a round bet of 20, so nothing is subtracted.
void OnlineTableScreen::ApplySeatAfterMove(engine::Player& player, const SeatAfterMove& after) {
  player.SetStatus(after.status);
  player.SetChips(after.chips);
  player.SetRoundBet(after.roundBet);
}

void OnlineTableScreen::AddHistoryLine(const std::u16string& line) {
  if (!line.empty()) Table()->GetHandState().CurrentHandLog().AddLogLine(line);
}

// A line that comes while the option is off is dropped, not kept for when it is switched on.
void OnlineTableScreen::AddDealerInfoLine(const std::u16string& line, unsigned colour) {
  const game::Settings* settings = Context().GetTableSettings();
  if (settings != nullptr && settings->IsDealerInfoOn()) AddTableChatLine(line, colour, false);
}

// Passes the turn to the next seat, or to nobody for kNoSeat. If the user's seat 4 is next, the
// action form brings up the buttons and starts the countdown, and the other form prompts for the
// blind. For anybody else's seat both forms just start that seat's timer. The blind amount matters
// in the prompt alone.
void OnlineTableScreen::HandTurnOver(int actingSeat, int next, HandOverForm form, double blind) {
  if (next == kNoSeat) {
    // Nobody is to act until the club says who is next.
    ShowTurnMarker(actingSeat, false);
    StopTurnTimer();
    Repaint();
    return;
  }
  Table()->GetHandState().SetSeatToAct(next);
  ShowTurnMarker(next, true);
  // A matching seat number is not enough; the user must also be seated to get buttons or a prompt.
  const bool mine = next == Table()->GetMySeat() && UserIsSeated();
  if (form == HandOverForm::kAction) {
    if (mine) UpdateActionButtons(false);
    StartTurnTimer(next, mine, false);
  } else if (mine) {
    PromptBlind(blind);
  } else {
    StartTurnTimer(next, false, false);
  }
  Repaint();
}

void OnlineTableScreen::OnChatLine(const Packet& packet) {
  const std::optional<TableChatLine> line = ReadTableChatLine(packet);
  // kNoSeat is let through, so a line that belongs to no seat is still accepted; one that names an
  // empty seat is dropped.
  if (!line || (line->seat != kNoSeat && PlayerAt(line->seat) == nullptr)) return;
  // The log gets the line even with chat switched off; the setting below decides just whether it
  // appears on the table.
  if (game::ChatLog* log = Context().GetChatLog())
    log->AddChatEntry(line->nick, line->seat, line->text);
  const game::Settings* settings = Context().GetTableSettings();
  if (settings != nullptr && settings->IsChatOn()) {
    AddTableChatLine(platform::Format(u"%s// %s", line->nick, line->text),
                     SeatTextColour(line->seat), IsShowing());
  }
}

void OnlineTableScreen::OnPictureIndex(const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  // Seats arrive counted from 1 and are kept from 0, so seat 3 in the packet is index 2 here.
  const int seat = FieldInt(body, 0) - 1;
  engine::Player* player = PlayerAt(seat);
  if (player == nullptr) return;
  // Only the built-in pictures are known by index; another index would show one of the
  // user's own pictures.
  const int index = FieldInt(body, 2);
  // 11 is kept, while 12 or -1 falls back to picture 0.
  player->SetPictureIndex(index >= 0 && index < kBuiltInPictures ? index : 0);
  UpdateSeat(seat, IsShowing());
  ClearSeatPictures(seat);
}

void OnlineTableScreen::OnPictureRequest(const Packet& packet) {
  const int addressee = FieldInt(packet.GetBody(), 0);
  // The number is passed on as it came, without taking off 1, so the upper bound is included: with
  // nine seats 9 would be answered and 10 dropped. Zero is let through as well.
  if (addressee < 0 || addressee > table::kSeatCount) return;
  if (GameNetClient* session = AppNetClient()) session->SendAvatar(addressee);
}

void OnlineTableScreen::OnBinary(const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  const std::span<const std::uint8_t> attachment = FieldBytes(body, 2);
  // OnNetMessage lets just voice and pictures through to here, so whatever is not voice is a
  // picture.
  if (AttachmentKind(attachment) == ATTACHMENT_VOICE) {
    OnVoice(attachment);
  } else {
    OnPicture(FieldInt(body, 0) - 1, attachment);
  }
}

void OnlineTableScreen::OnPicture(int seat, std::span<const std::uint8_t> attachment) {
  engine::Player* player = PlayerAt(seat);
  const std::optional<ReceivedPicture> received = ReadPictureAttachment(attachment);
  // Player, attachment and conversion are all checked before the old picture is cleared, so a bad
  // packet leaves the seat as it was.
  if (player == nullptr || !received) return;
  std::unique_ptr<Bitmap> picture = StoredPicture(*received);
  if (picture == nullptr) return;
  ClearSeatPictures(seat);
  // The bitmap's ownership moves to the table here.
  SetSeatPicture(std::move(picture), seat);
  // -1 lies outside the built-in range of 0 to 11, so the player no longer names one of those
  // pictures.
  player->SetPictureIndex(-1);
  UpdateSeat(seat, IsShowing());
}

void OnlineTableScreen::OnVoice(std::span<const std::uint8_t> attachment) {
  const game::Settings* settings = Context().GetTableSettings();
  // With voice sharing off the message is dropped before it is read, so it cannot be replayed
  // later either.
  if (settings == nullptr || !settings->IsVoiceShared() || voice_ == nullptr) return;
  const auto samples = ReadVoiceAttachment(attachment);
  if (!samples) return;
  // A new message replaces the one being played; if that one cannot be stopped, the new one is
  // dropped and the old samples stay.
  if (voice_->IsPlaying() && !StopVoicePlayback()) return;
  // The samples are loaded before playback starts and can be played again through
  // PlayVoiceMessage.
  if (!voice_->Load(*samples) || !voice_->StartPlayback()) return;
  // The timer starts after playback has begun, so a failed start leaves neither a running timer
  // nor a disabled button.
  framework::StartWidgetTimer(this, kVoiceTimer, kVoicePollMs);
  if (framework::Widget* button = WidgetOf(kPushToTalkId)) {
    button->SetDisabled(true);
    if (IsShowing()) framework::RedrawOnDisplay(button);
  }
}

}  // namespace online
