#include "table/standalone_table_maker.h"

#include <memory>

#include "table/app_table_context.h"
#include "table/standalone_table_screen.h"

namespace table {

void RegisterStandaloneTable(game::App& app) {
  // The maker keeps the context for as long as the application keeps the maker, which
  // outlives every screen it makes.
  auto context = std::make_shared<AppTableContext>(app);
  app.SetStandaloneTableMaker([context](game::App&) -> std::unique_ptr<framework::Form> {
    return std::make_unique<StandaloneTableScreen>(*context);
  });
}

}  // namespace table
