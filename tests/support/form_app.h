#pragma once
// A minimal application for screen tests: a display canvas and one form as its screen.
#include <functional>

#include "framework/app/application.h"
#include "framework/ui/form.h"

namespace test_support {

class FormApp : public framework::Application {
 public:
  // Builds the screen once the display is open; the application shows it and deletes it at
  // exit.
  using ScreenBuilder = std::function<framework::Form*()>;
  explicit FormApp(ScreenBuilder builder) : builder_(std::move(builder)) {}

  void GetWindowInfo(framework::WindowConfig& config) override;
  void OnInit(GXDisplayProperties* display) override;
  void OnExit() override;

  int initCount = 0;
  int exitCount = 0;

 private:
  ScreenBuilder builder_;
};

}  // namespace test_support
