/*
 * Ties an online table to the running application, from opening it to taking it apart. OpenTable
 * puts a chat log, a model and a screen into the application; EndTable takes the same three out,
 * after which the caller picks the screen that follows. Messages and listeners go through the
 * session, which is fetched anew on each call because it may be gone.
 */
#include "online/table_session.h"

#include <memory>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "game/app.h"
#include "game/chat_log.h"
#include "online/game_net_client.h"
#include "online/lobby_screen.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "platform/format.h"
#include "platform/text_codec.h"

namespace online {
namespace {

// Null both when there is no application and when it is of another class.
game::App* RunningGame() { return dynamic_cast<game::App*>(framework::GetApplication()); }

std::string AmountField(std::u16string_view format, double amount) {
  return platform::Utf16ToUtf8(platform::Format(format, amount));
}

// The table and everything that belongs to it leaves the application.
game::App* EndTable(framework::Form& tableScreen) {
  // Null tells the caller that nothing was ended, so it shows no other screen.
  game::App* app = RunningGame();
  if (app == nullptr) return nullptr;
  // The screen object lives on until its handlers return, while the model and chat log are let go
  // here; a handler that ends the table must not use them afterwards.
  app->RetireScreen(&tableScreen);
  app->SetTableModel(nullptr);
  app->SetChatLog(nullptr);
  return app;
}

}  // namespace

void OpenTable(game::App& app, std::int32_t gameType, bool creator) {
  auto table = std::make_unique<engine::GameTable>(engine::kSeatCount, gameType, true);
  if (creator) {
    const game::Settings& settings = app.GetSettings();
    auto user = std::make_unique<engine::Player>();
    user->SetName(settings.GetNickname());
    user->SetStatsIndex(0);
    user->SetPictureIndex(settings.GetAvatarIndex());
    // The table takes the player over, so name, statistics index and picture have to be set before
    // this.
    table->SitPlayer(0, std::move(user));
    table->SetMySeat(0);
  } else {
    // A watcher has no seat, which -1 stands for.
    table->SetMySeat(-1);
  }
  app.SetChatLog(std::make_unique<game::ChatLog>(game::kChatLogCapacity));
  // The old screen goes before its model is replaced, and the new one is made last, when the model
  // and chat log are already in the application.
  app.SetTableScreen(nullptr);
  app.SetTableModel(std::move(table));
  app.SetTableScreen(app.MakeOnlineTable());
}

void ListenToSession(game::NetListener* listener) {
  if (GameNetClient* session = AppNetClient()) session->SetListener(listener);
}

void EndTableSession() {
  if (game::App* app = RunningGame()) app->GetNetSession().End(0);
}

// Fields travel in the order given. False can also mean that the session did not send the packet.
bool SendGameMessage(std::initializer_list<std::string_view> fields) {
  GameNetClient* session = AppNetClient();
  if (session == nullptr) return false;
  Packet packet(PACKET_GAME, CHANNEL_GAME);
  for (std::string_view field : fields) packet.GetBody().AppendText(field);
  return session->SendPacket(packet);
}

// 2.5 travels as "2.50" here, and as "2.5000000000" from BankAmountField.
std::string BetAmountField(double amount) { return AmountField(u"%.2f", amount); }

std::string BankAmountField(double amount) { return AmountField(u"%.10f", amount); }

void EndTableAndShowMainMenu(framework::Form& tableScreen) {
  if (game::App* app = EndTable(tableScreen)) app->ShowMainMenu();
}

void EndTableAndShowLobby(framework::Form& tableScreen) {
  game::App* app = EndTable(tableScreen);
  if (app == nullptr) return;
  // The lobby let itself go when the table was entered: a new one lists the tables again.
  if (app->GetLobby() == nullptr) app->SetLobby(std::make_unique<LobbyScreen>(*app));
  app->GetLobby()->Show();
}

}  // namespace online
