#include "online/online_screens.h"

#include <memory>

#include "game/app.h"
#include "online/login_screen.h"
#include "table/app_table_context.h"
#include "table/table_view_screen.h"

namespace online {
namespace {

constexpr std::int32_t kOnlineTableScreenId = 2;

}  // namespace

void RegisterOnlineScreens(game::App& app) {
  app.SetLoginScreenMaker([](game::App& shown) -> std::unique_ptr<framework::Form> {
    return std::make_unique<LoginScreen>(shown, nullptr);
  });
  // The table as the table view shows it, until the online table screen takes its place.
  auto context = std::make_shared<table::AppTableContext>(app);
  app.SetOnlineTableMaker([context](game::App&) -> std::unique_ptr<framework::Form> {
    return std::make_unique<table::TableViewScreen>(kOnlineTableScreenId, *context);
  });
}

}  // namespace online
