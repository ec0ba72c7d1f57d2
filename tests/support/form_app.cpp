/*
 * Installs a canvas and shows the built form at start-up, then deletes the form at exit.
 */
#include "tests/support/form_app.h"

#include "graphics/screen_canvas.h"

namespace test_support {

void FormApp::GetWindowInfo(framework::WindowConfig& config) {
  config.title = u"Poker";
  config.className = u"Poker Screen Test";
  config.orientation = 1;
  // Test programs run side by side.
  config.allowMultipleInstances = 1;
}

void FormApp::OnInit(GXDisplayProperties* display) {
  ++initCount;
  // Setting a canvas hands back the one it replaces, which is deleted here.
  delete SetDisplayCanvas(new ScreenCanvas(*display, *this));
  if (builder_) {
    if (framework::Form* screen = builder_()) screen->Show();
  }
}

void FormApp::OnExit() {
  ++exitCount;
  delete SetCurrentScreen(nullptr);
}

}  // namespace test_support
