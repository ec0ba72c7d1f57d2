#pragma once
// A test fixture: the application running headless with one probe form as its screen.
#include <gtest/gtest.h>

#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probes.h"

namespace test_support {

class ProbeScreenTest : public ::testing::Test {
 public:
  static constexpr std::int32_t kScreen = 1;

 protected:
  // Starts the application and takes the first input, which counts as one after a long
  // pause and repaints; the log starts empty.
  void SetUp() override;
  // Adds a probe to layer 10 of the form, leaving its MSG_ADDED out of the log.
  ProbeWidget* AddProbe(framework::Form* form, std::int32_t id, int x, int y, int width,
                        int height);

  MessageLog log;
  ProbeForm* screen = nullptr;
  FormApp app{[this] { return screen = new ProbeForm(kScreen, 0, 0, 320, 240, nullptr, &log); }};
  HeadlessDriver driver;
};

}  // namespace test_support
