/*
 * Buys chips or makes a deposit by sending the club a request and then blocking in a modal wait
 * box. While the box runs, the session's packets reach OnNetMessage, which stores the club's
 * amounts in the user's engine::Player and ends the box with a code for the answer; the code after
 * DoModal then acts on it. waitBox_ is set just while a box runs, and that tells an awaited answer
 * from one that comes later. Because one listener is active at a time, a screen that opened
 * another has to register itself again afterwards.
 */
#include "online/online_bank_screens.h"

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/widget_support.h"
#include "game/game_shell.h"
#include "game/message_box_dialog.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/session_results.h"
#include "online/table_events.h"
#include "online/table_session.h"
#include "platform/resources.h"
#include "table/buy_in_limits.h"
#include "table/table_context.h"

namespace online {
namespace {

constexpr std::int32_t kBuyInBoxId = 7;
constexpr std::int32_t kDepositBoxId = 2;
constexpr int kPleaseWaitString = 7;
constexpr char16_t kCouldNotBuyIn[] = u"Could not buy in.";
constexpr char16_t kChipsAfterHand[] =
    u"Your  new  chips  will  be  available  after  current  game.";

// Null both without a table model and without a player of the user's; the handlers then leave out
// storing the amounts but still finish the wait.
engine::Player* UserAt(table::TableContext& context) {
  engine::GameTable* table = context.GetTableModel();
  return table != nullptr ? table->GetMyPlayer() : nullptr;
}

// The game event of a packet, or nothing when it is no game message.
std::optional<wire::FieldList> GameFields(const Packet& packet) {
  if (packet.GetType() != PACKET_GAME) return std::nullopt;
  return packet.GetBody().ToFields();
}

std::int32_t PassToTable(NetSession* session, const Packet& packet) {
  game::NetListener* table = TableListener();
  return table != nullptr ? table->OnNetMessage(session, packet) : 0;
}

std::int32_t PassStatusToTable(NetSession* session, std::int32_t status) {
  game::NetListener* table = TableListener();
  return table != nullptr ? table->OnConnectionEvent(session, status) : 0;
}

}  // namespace

game::NetListener* TableListener() {
  game::GameShell* shell = game::GetGameShell();
  // dynamic_cast of a null pointer gives null, so a missing shell, a missing table screen and a
  // screen that is no listener all end the same way.
  return dynamic_cast<game::NetListener*>(shell != nullptr ? shell->GetTableScreen() : nullptr);
}

OnlineBuyInScreen::OnlineBuyInScreen(double minimum, double maximum, framework::Form* parent,
                                     table::TableContext& context)
    : BuyInScreen(minimum, maximum, parent, context) {}

OnlineBuyInScreen::~OnlineBuyInScreen() = default;

std::int32_t OnlineBuyInScreen::OnShow(framework::Application* app) {
  ListenToSession(this);
  return BuyInScreen::OnShow(app);
}

// Blocks until the box closes, so each case runs after the club's answer, a cancel or the
// session's end.
void OnlineBuyInScreen::BuyChips(double amount) {
  SendGameMessage({"10", BankAmountField(amount)});
  switch (RunBox(game::kButtonsCancel, platform::LoadString(kPleaseWaitString))) {
    case kBoughtAnswer:
      // OnNetMessage stored the new chips and bank before it ended the box, so the labels are
      // refreshed after the player.
      UpdateBuyInLabels();
      EndModal(kBoughtResult);
      break;
    case kRefusedAnswer:
      // The screen stays open after a refusal, so the user can try another amount.
      RunBox(game::kButtonsOk, kCouldNotBuyIn);
      break;
    case kAfterHandAnswer:
      ShowAfterHandNotice();
      break;
    default:
      // Cancelled, the screen stays; or the session ended, and the screen with it.
      break;
  }
}

void OnlineBuyInScreen::ShowAfterHandNotice() { RunBox(game::kButtonsOk, kChipsAfterHand); }

std::int32_t OnlineBuyInScreen::RunBox(std::int32_t buttons, std::u16string_view text) {
  // The box is a member and not a local because OnNetMessage, called while DoModal runs, has to
  // reach it to end it.
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kBuyInBoxId, buttons, this);
  waitBox_->SetText(text);
  const std::int32_t result = waitBox_->DoModal();
  waitBox_.reset();
  if (EndsSession(result)) EndModal(result);
  // The session results 101 and 102 are returned too; they match none of the answers 1, 4 and 7,
  // so BuyChips takes its default branch.
  return result;
}

void OnlineBuyInScreen::RunCashier() {
  OnlineCashierScreen cashier(table::kCashierMinimumDeposit, table::kCashierBankCeiling, this,
                              Context());
  cashier.DoModal();
  // The cashier made itself the listener in its OnShow. Without this call the session would go on
  // pointing at a local object that is about to be destroyed.
  ListenToSession(this);
}

std::int32_t OnlineBuyInScreen::OnNetMessage(NetSession* session, const Packet& packet) {
  const std::optional<wire::FieldList> fields = GameFields(packet);
  if (!fields) return PassToTable(session, packet);
  switch (EventKind(*fields)) {
    case GAME_BUY_IN_ANSWER: {
      const std::optional<BuyInEvent> answer = ReadBuyIn(*fields);
      // A broken answer counts as taken but changes nothing; the wait box stays up and can still
      // be cancelled.
      if (!answer) return 1;
      switch (answer->kind) {
        case BUY_IN_DONE:
          if (engine::Player* user = UserAt(Context())) {
            // Both amounts are the club's totals and replace the old ones; nothing is added up
            // here.
            user->SetChips(answer->chips);
            user->SetAvailable(answer->bank);
          }
          if (waitBox_ != nullptr) {
            waitBox_->EndModal(kBoughtAnswer);
          } else {
            // Cancelling the wait sends nothing to the club, so the purchase can still come
            // through afterwards. The screen then shows the new amounts and stays open.
            UpdateBuyInLabels();
            framework::RedrawOnDisplay(this);
          }
          return 1;
        case BUY_IN_REFUSED:
          if (waitBox_ != nullptr) waitBox_->EndModal(kRefusedAnswer);
          return 1;
        case BUY_IN_AFTER_HAND:
          if (waitBox_ != nullptr) {
            waitBox_->EndModal(kAfterHandAnswer);
          } else {
            ShowAfterHandNotice();
          }
          return 1;
        default:
          return PassToTable(session, packet);
      }
    }
    case GAME_BANK:
      // A bank amount is not the answer to a buy-in, so it refreshes the labels and leaves a wait
      // box running.
      if (const std::optional<double> bank = ReadBank(*fields)) {
        if (engine::Player* user = UserAt(Context())) user->SetAvailable(*bank);
        UpdateBuyInLabels();
        framework::RedrawOnDisplay(this);
      }
      return 1;
    default:
      return PassToTable(session, packet);
  }
}

std::int32_t OnlineBuyInScreen::OnConnectionEvent(NetSession* session, std::int32_t status) {
  const std::int32_t result = SessionEndResult(status);
  if (result == 0) return 0;
  // The wait ends as the session does, never as an answer of the club.
  if (framework::Form* child = GetActiveChild()) child->EndModal(result);
  // The table ends the form lying over it, which closes this screen even when it had no box open.
  return PassStatusToTable(session, status);
}

OnlineCashierScreen::OnlineCashierScreen(double minimum, double maximum, framework::Form* parent,
                                         table::TableContext& context)
    : CashierScreen(minimum, maximum, parent, context) {}

OnlineCashierScreen::~OnlineCashierScreen() = default;

std::int32_t OnlineCashierScreen::OnShow(framework::Application* app) {
  ListenToSession(this);
  return CashierScreen::OnShow(app);
}

void OnlineCashierScreen::DepositChips(double amount) {
  SendGameMessage({"11", BankAmountField(amount)});
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kDepositBoxId, game::kButtonsCancel, this);
  waitBox_->SetText(platform::LoadString(kPleaseWaitString));
  // Any result but a cancel refreshes the labels; the bank amount was stored before the box ended.
  if (waitBox_->DoModal() != game::IDCANCEL) UpdateCashierLabels();
  waitBox_.reset();
}

std::int32_t OnlineCashierScreen::OnNetMessage(NetSession* session, const Packet& packet) {
  const std::optional<wire::FieldList> fields = GameFields(packet);
  // A buy-in answer that arrives while the cashier is open goes to the table as well, since the
  // cashier takes nothing but the bank amount.
  if (!fields || EventKind(*fields) != GAME_BANK) return PassToTable(session, packet);
  if (const std::optional<double> bank = ReadBank(*fields)) {
    if (engine::Player* user = UserAt(Context())) user->SetAvailable(*bank);
    if (waitBox_ != nullptr) {
      waitBox_->EndModal(game::IDOK);
    } else {
      UpdateCashierLabels();
      framework::RedrawOnDisplay(this);
    }
  }
  return 1;
}

std::int32_t OnlineCashierScreen::OnConnectionEvent(NetSession* session, std::int32_t status) {
  if (SessionEndResult(status) == 0) return 0;
  // The cashier closes with its ordinary result. The session's own result reaches the form under
  // it through the table, which is told next.
  EndModal(kClosedResult);
  return PassStatusToTable(session, status);
}

}  // namespace online
