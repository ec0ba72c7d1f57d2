#pragma once
// The buy-in and cashier screens at an online table: the chips move through the club. Each
// sends its request, waits for the club's answer in a wait box and takes the new amounts from
// the answer; while open it is the session's listener and hands every message it does not
// take to the table's. A lost session ends them with 101 or 102, never as a buy-in done.
#include <cstdint>
#include <memory>

#include "table/buy_in_screen.h"
#include "table/cashier_screen.h"

namespace game {
class MessageBoxDialog;
}

namespace online {

class OnlineBuyInScreen : public table::BuyInScreen {
 public:
  // The wait box's results that the club's answers give.
  static constexpr std::int32_t kBoughtAnswer = 1;
  static constexpr std::int32_t kRefusedAnswer = 4;
  static constexpr std::int32_t kAfterHandAnswer = 7;

  OnlineBuyInScreen(double minimum, double maximum, framework::Form* parent,
                    table::TableContext& context);
  ~OnlineBuyInScreen() override;

  std::int32_t OnShow(framework::Application* app) override;
  std::int32_t OnNetMessage(NetSession* session, const Packet& packet) override;
  std::int32_t OnConnectionEvent(NetSession* session, std::int32_t status) override;

  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 protected:
  void BuyChips(double amount) override;
  void RunCashier() override;

 private:
  // Runs the box as the screen's wait or message box; a result that ends the session ends
  // the screen with it.
  std::int32_t RunBox(std::int32_t buttons, std::u16string_view text);
  void ShowAfterHandNotice();

  std::unique_ptr<game::MessageBoxDialog> waitBox_;
};

class OnlineCashierScreen : public table::CashierScreen {
 public:
  OnlineCashierScreen(double minimum, double maximum, framework::Form* parent,
                      table::TableContext& context);
  ~OnlineCashierScreen() override;

  std::int32_t OnShow(framework::Application* app) override;
  std::int32_t OnNetMessage(NetSession* session, const Packet& packet) override;
  std::int32_t OnConnectionEvent(NetSession* session, std::int32_t status) override;

  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 protected:
  void DepositChips(double amount) override;

 private:
  std::unique_ptr<game::MessageBoxDialog> waitBox_;
};

// The table's listener, to which the screens over it hand what they do not take; null while
// there is no table screen.
game::NetListener* TableListener();

}  // namespace online
