#pragma once
// The running game's network session as an online table and the screens over it use it, and
// the end of the table.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace framework {
class Form;
}

namespace game {
class App;
class NetListener;
}

namespace online {

// The listener becomes the session's; nothing without a session.
void ListenToSession(game::NetListener* listener);
// Closes the session and lets it go; nothing without one.
void EndTableSession();

// A game message (type 222, channel 2) of text fields; false without a session.
bool SendGameMessage(std::initializer_list<std::string_view> fields);
// A bet or blind amount ("%.2f") and a buy-in or deposit amount ("%.10f") as they travel.
std::string BetAmountField(double amount);
std::string BankAmountField(double amount);

// A new table of that game type with its chat log and its screen (not yet shown) in the
// application; the user sits at seat 0 when they made the table, else watches.
void OpenTable(game::App& app, std::int32_t gameType, bool creator);

// The table screen, its model and its chat log leave the application (the screen is deleted
// once its handlers have returned); then the main menu, or the lobby, shows.
void EndTableAndShowMainMenu(framework::Form& tableScreen);
void EndTableAndShowLobby(framework::Form& tableScreen);

}  // namespace online
