// The poker program: one application object and the framework's start-up around it.
#include "app/close_on_signal.h"
#include "framework/app/win_main.h"
#include "game/app.h"
#include "help/help_screen_maker.h"
#include "online/online_screens.h"
#include "social/online_table_parts.h"
#include "social/picture_screens.h"
#include "table/standalone_table_maker.h"

namespace {

// The program's only global object; the framework finds it as the running application.
game::App theApp;

}  // namespace

int main() {
  CloseOnSignal closeOnSignal;
  table::RegisterStandaloneTable(theApp);
  help::RegisterHelpScreen(theApp);
  social::RegisterPictureScreens(theApp);
  online::RegisterOnlineScreens(theApp);
  social::RegisterOnlineTable(theApp);
  return framework::WinMain(nullptr, nullptr, u"", 0);
}
