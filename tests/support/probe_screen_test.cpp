/*
 * Brings up the headless screen and adds logging widgets, trimming the log so that set-up messages
 * stay out of a test's checks.
 */
#include "tests/support/probe_screen_test.h"

namespace test_support {

void ProbeScreenTest::SetUp() {
  ASSERT_TRUE(driver.Start(app));
  driver.Tap(319, 239);
  log.clear();
}

ProbeWidget* ProbeScreenTest::AddProbe(framework::Form* form, std::int32_t id, int x, int y,
                                       int width, int height) {
  auto* widget = new ProbeWidget(id, x, y, width, height, &log);
  form->AddWidget(10, widget);
  log.pop_back();
  return widget;
}

}  // namespace test_support
