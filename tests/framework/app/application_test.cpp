/*
 * Runs the application object on a headless driver with virtual time and checks its handling of
 * rotation, timers, queued input, pen capture, focus, start-up and closing. In the fixture's tests
 * the screen and its probes write the messages they receive to one log, which the tests clear
 * before the part they measure. Messages sent are handled at once, while posted ones wait until
 * the driver or a message loop runs. Tests outside the fixture create their own driver before they
 * touch the registry or start an application.
 */
#include "framework/app/application.h"

#include <gtest/gtest.h>

#include "framework/app/win_main.h"
#include "framework/ui/messages.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probe_screen_test.h"
#include "tests/support/probes.h"
#include "tests/platform/temp_folder.h"

namespace {

using framework::MSG_TIMER;
using test_support::CountOf;
using test_support::MessageLog;
using test_support::MessagesOf;
using test_support::ProbeForm;
using test_support::ProbePopup;
using test_support::ProbeWidget;

constexpr std::int32_t kScreen = test_support::ProbeScreenTest::kScreen;

// Changes the registry alone: a running application takes the angle in at a later settings
// message, focus gain or SetOrientation. It returns void because ASSERT_EQ needs that, and a
// failed assertion leaves this helper but not the calling test.
void SetAngle(std::uint32_t angle) {
  platform::RegKey key = 0;
  ASSERT_EQ(
      platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", &key),
      platform::ERROR_SUCCESS);
  platform::RegSetDword(key, u"Angle", angle);
  platform::RegCloseKey(key);
}

class ApplicationTest : public test_support::ProbeScreenTest {
 protected:
  ProbeWidget* AddProbe(std::int32_t id, int x, int y, int w, int h) {
    return ProbeScreenTest::AddProbe(screen, id, x, y, w, h);
  }
};

// The object id sits in bits 16 to 30 and the timer number below it: object 14 is 0x0E, so its
// timer 1 becomes 0x800E0001.
TEST(WidgetTimerIds, CarryTheObjectIdWithBit31AndTheNumber) {
  EXPECT_EQ(framework::WidgetTimerId(1, 3), 0x80010003u);
  EXPECT_EQ(framework::WidgetTimerId(14, 1), 0x800E0001u);
  EXPECT_EQ(framework::WidgetTimerId(6, 1), 0x80060001u);
}

TEST(DisplayRotationCodes, ComeFromTheRegistryAngle) {
  test_support::HeadlessDriver driver;  // a private registry
  const struct {
    // Only 90 and 270 have codes of their own; 180 and an odd angle such as 45 count as unrotated.
    std::uint32_t angle;
    std::int32_t code;
  } cases[] = {{0, 0}, {90, 1}, {180, 0}, {270, 2}, {45, 0}};
  for (const auto& c : cases) {
    SetAngle(c.angle);
    EXPECT_EQ(framework::ReadDisplayRotation(), c.code) << c.angle;
  }
}

TEST_F(ApplicationTest, InputRotationFollowsSystemAngleAndOrientation) {
  // Orientations 0, 1 and 2 stand for 0, 90 and 270 degrees, and the result is that less the
  // system angle, modulo 360. Orientation 1 at angle 270 gives 90 - 270 = -180, so 180;
  // orientation 0 at angle 90 gives 270.
  const struct {
    std::uint32_t angle;
    std::int32_t orientation;
    std::int32_t rotation;
  } cases[] = {{90, 1, 0}, {270, 1, 180}, {0, 1, 90}, {0, 2, 270}, {90, 0, 270}, {0, 0, 0}};
  for (const auto& c : cases) {
    SetAngle(c.angle);
    // Called after the angle is written, as this call brings the input rotation up to date.
    app.SetOrientation(c.orientation);
    EXPECT_EQ(app.GetInputRotation(), c.rotation) << c.angle << " " << c.orientation;
  }
  SetAngle(90);
  app.SetOrientation(1);
}

TEST_F(ApplicationTest, RotatedInputTurnsPenPointsAndArrows) {
  // A quarter turn swaps the axes, so the results lie on a 240 x 320 screen. For 90 degrees (10,
  // 20) becomes (239 - 20, 10) = (219, 10), for 270 it becomes (20, 319 - 10) = (20, 309), and for
  // 180 both coordinates are mirrored.
  const struct {
    std::uint32_t angle;
    std::int32_t orientation;
    std::uint32_t arrow;
    std::uint32_t turnedArrow;
    framework::LPARAM turnedPoint;  // of a tap at (10, 20) on the 320 x 240 screen
  } cases[] = {
      {0, 1, platform::VK_UP, platform::VK_RIGHT, platform::MakePointParam(219, 10)},
      {0, 2, platform::VK_LEFT, platform::VK_DOWN, platform::MakePointParam(20, 309)},
      {270, 1, platform::VK_LEFT, platform::VK_RIGHT, platform::MakePointParam(309, 219)},
      {90, 1, platform::VK_UP, platform::VK_UP, platform::MakePointParam(10, 20)},
  };
  for (const auto& c : cases) {
    SetAngle(c.angle);
    app.SetOrientation(c.orientation);
    std::uint32_t message = platform::WM_KEYDOWN;
    framework::WPARAM key = c.arrow;
    framework::LPARAM unused = 0;
    // RotateInput changes its arguments in place: the arrow is in the second one for a key
    // message, the point in the third for a pen message.
    app.RotateInput(&message, &key, &unused);
    EXPECT_EQ(key, c.turnedArrow);
    message = platform::WM_LBUTTONDOWN;
    framework::WPARAM flags = platform::MK_LBUTTON;
    framework::LPARAM point = platform::MakePointParam(10, 20);
    app.RotateInput(&message, &flags, &point);
    EXPECT_EQ(point, c.turnedPoint) << c.angle << " " << c.orientation;
  }
  SetAngle(90);
  app.SetOrientation(1);
}

TEST_F(ApplicationTest, RotationChangeReportedBySettingsSendsRotationThenRepaint) {
  SetAngle(270);
  framework::SendAppMessage(platform::WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(MessagesOf(log, kScreen),
            (std::vector<std::uint32_t>{framework::MSG_ROTATION, platform::WM_PAINT,
                                        platform::WM_SETTINGCHANGE}));
  // The message carries the rotation code, 2 for 270 degrees, not the angle.
  EXPECT_EQ(log[0].wParam, 2u);
  log.clear();
  framework::SendAppMessage(platform::WM_SETTINGCHANGE, 0, 0);  // no change this time
  EXPECT_EQ(MessagesOf(log, kScreen), std::vector<std::uint32_t>{platform::WM_SETTINGCHANGE});
  // The angle is put back together with a settings message, so that the application takes in the
  // old rotation too.
  SetAngle(90);
  framework::SendAppMessage(platform::WM_SETTINGCHANGE, 0, 0);
}

TEST_F(ApplicationTest, WidgetTimerTicksReachTheObjectWithNumberAndTick) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  log.clear();
  ASSERT_TRUE(framework::StartWidgetTimer(widget, 2, 100));
  driver.RunFor(99);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 0u);
  driver.RunFor(1);
  ASSERT_EQ(CountOf(log, 5, MSG_TIMER), 1u);
  EXPECT_EQ(log.back().wParam, 2u);
  // Exact equality holds because virtual time stands still while the tick is delivered.
  EXPECT_EQ(static_cast<std::uint32_t>(log.back().lParam), platform::GetTickCount());
  // Brings the time since the start to 350, past the ticks due at 200 and 300 but short of 400.
  driver.RunFor(250);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 3u);
}

TEST_F(ApplicationTest, SettingATimerAgainKeepsOneTimerWithTheLatestPeriod) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  log.clear();
  framework::StartWidgetTimer(widget, 1, 100);
  // Replaces the first timer and counts its 300 from now; a surviving first timer would tick at
  // 100 and 200.
  framework::StartWidgetTimer(widget, 1, 300);
  driver.RunFor(299);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 0u);
  driver.RunFor(1);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 1u);
}

TEST_F(ApplicationTest, KillingTimersStopsTicksAndAnUnsetTimerCannotBeKilled) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  EXPECT_FALSE(framework::StopWidgetTimer(widget, 1));
  framework::StartWidgetTimer(widget, 1, 100);
  EXPECT_TRUE(framework::StopWidgetTimer(widget, 1));
  EXPECT_FALSE(framework::StopWidgetTimer(widget, 1));
  log.clear();
  driver.RunFor(500);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 0u);
}

TEST_F(ApplicationTest, TickOfATimerNoLongerRegisteredReachesNoObjectAndKillsIt) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  const std::uint32_t id = framework::WidgetTimerId(5, 1);
  framework::StartWidgetTimer(widget, 1, 100);
  framework::StopWidgetTimer(widget, 1);
  // Sets the platform timer directly, past the application's own register, to produce a tick whose
  // id is no longer known there. TimerProc has to drop the tick and kill the timer.
  platform::SetTimer(framework::GetMainWindow(), id, 100, &framework::Application::TimerProc);
  log.clear();
  driver.RunFor(100);
  EXPECT_EQ(CountOf(log, 5, MSG_TIMER), 0u);
  // UINT32_MAX means that no timer is pending.
  EXPECT_EQ(platform::MillisecondsToNextTimer(), UINT32_MAX);
}

TEST_F(ApplicationTest, DestroyedObjectsTimersAreKilled) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  framework::StartWidgetTimer(widget, 1, 100);
  framework::StartWidgetTimer(widget, 2, 100);
  // RemoveWidget hands the widget back to the caller, who has to delete it.
  delete screen->RemoveWidget(widget);
  EXPECT_FALSE(app.HasWidgetTimer(framework::WidgetTimerId(5, 1)));
  EXPECT_FALSE(app.HasWidgetTimer(framework::WidgetTimerId(5, 2)));
  EXPECT_EQ(platform::MillisecondsToNextTimer(), UINT32_MAX);
  driver.RunFor(300);  // would reach freed memory under the sanitizer
}

// Timer ids are made from the object id, so both widgets use 0x80050001 and the second start takes
// the timer over. Deleting the first widget must then leave it running.
TEST_F(ApplicationTest, ObjectsSharingAnIdShareTheTimerAndTheLatestOwnsIt) {
  auto* first = AddProbe(5, 0, 0, 10, 10);
  auto* second = AddProbe(5, 20, 0, 10, 10);
  framework::StartWidgetTimer(first, 1, 100);
  framework::StartWidgetTimer(second, 1, 100);
  delete screen->RemoveWidget(first);
  log.clear();
  driver.RunFor(100);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, MSG_TIMER);
}

TEST_F(ApplicationTest, TimerTicksWaitForQueuedMessagesAndAreNeverCaughtUp) {
  auto* widget = AddProbe(5, 0, 0, 10, 10);
  framework::StartWidgetTimer(widget, 1, 100);
  int ticks = 0;
  widget->onMessage = [&](std::uint32_t message) {
    // A long handler: five periods pass inside the first tick.
    if (message == MSG_TIMER && ++ticks == 1) platform::AdvanceVirtualTime(500);
  };
  // Makes the timer due without running the queue. The message posted afterwards still comes out
  // first, as timer messages are handed out only when nothing else waits.
  platform::AdvanceVirtualTime(100);
  framework::PostAppMessage(framework::MSG_NET_EVENT, 0, 0);
  platform::Message message;
  ASSERT_TRUE(platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE));
  EXPECT_EQ(message.message, framework::MSG_NET_EVENT);
  ASSERT_TRUE(platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE));
  EXPECT_EQ(message.message, platform::WM_TIMER);
  platform::DispatchMessage(&message);
  // The five periods missed inside the handler give one tick, not five.
  driver.RunUntilIdle();
  EXPECT_EQ(ticks, 2);
  // The next period runs from the late tick, not from the original schedule, so a full 100 has to
  // pass again.
  driver.RunFor(99);
  EXPECT_EQ(ticks, 2);
  driver.RunFor(1);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ApplicationTest, NewScreenDropsInputQueuedForTheOldOne) {
  auto* widget = AddProbe(5, 0, 0, 50, 50);
  driver.PenDown(5, 5);
  driver.PenUp(5, 5);
  driver.KeyDown(SDLK_LEFT);
  framework::PostAppMessage(framework::MSG_NET_EVENT, 0, 0);
  // Until a peek the pen and key events are not yet in the message queue, and the screen change
  // would have nothing to drop. PM_NOREMOVE leaves them waiting there.
  platform::PeekMessage(nullptr, nullptr, 0, 0, platform::PM_NOREMOVE);  // takes in the events
  // Setting the same screen again counts as a new screen. Pen and key messages are dropped, but
  // the network event is not input and has to survive.
  app.SetCurrentScreen(screen);
  driver.RunUntilIdle();
  EXPECT_TRUE(MessagesOf(log, widget->GetId()).empty());
  EXPECT_EQ(MessagesOf(log, kScreen), std::vector<std::uint32_t>{framework::MSG_NET_EVENT});
}

TEST_F(ApplicationTest, StaleCaptureFormIsDroppedAndInputRoutedNormally) {
  MessageLog strayLog;
  ProbeForm stray(9, 0, 0, 100, 100, nullptr, &strayLog);
  // The stray form has its own log, so a pen message wrongly sent to it would show there. The next
  // pen input finds that the form is not in the chain, clears the capture and goes to the widget
  // under the point.
  app.SetCaptureForm(&stray);  // not in the screen's chain
  auto* widget = AddProbe(5, 0, 0, 50, 50);
  driver.Tap(5, 5);
  EXPECT_TRUE(strayLog.empty());
  EXPECT_EQ(CountOf(log, widget->GetId(), platform::WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(app.GetCaptureForm(), nullptr);
}

TEST_F(ApplicationTest, CancelModeReleasesTheCapture) {
  auto* widget = AddProbe(5, 0, 0, 50, 50);
  widget->capturesPen = true;
  driver.PenDown(5, 5);
  driver.RunUntilIdle();
  // The capture is held at three levels: the application's form, the form's widget and the
  // platform window. Cancelling has to clear them all, or later pen input would still go to the
  // old holder.
  ASSERT_EQ(app.GetCaptureForm(), screen);
  framework::SendAppMessage(platform::WM_CANCELMODE, 0, 0);
  EXPECT_EQ(app.GetCaptureForm(), nullptr);
  EXPECT_EQ(screen->GetCapture(), nullptr);
  EXPECT_EQ(platform::GetCapture(), nullptr);
}

TEST_F(ApplicationTest, FocusLossSuspendsOnceAndFocusGainResumes) {
  framework::SendAppMessage(platform::WM_KILLFOCUS, 0, 0);
  // A repeated loss of focus must not send the screen a second MSG_FOCUS_OUT.
  framework::SendAppMessage(platform::WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(app.IsSuspended());
  EXPECT_FALSE(app.IsDisplayActive());
  EXPECT_EQ(CountOf(log, kScreen, framework::MSG_FOCUS_OUT), 1u);
  EXPECT_EQ(platform::GetForegroundWindow(), nullptr);
  framework::SendAppMessage(platform::WM_SETFOCUS, 0, 0);
  EXPECT_FALSE(app.IsSuspended());
  EXPECT_TRUE(app.IsDisplayActive());
  EXPECT_EQ(CountOf(log, kScreen, framework::MSG_FOCUS_IN), 1u);
  EXPECT_EQ(platform::GetForegroundWindow(), framework::GetMainWindow());
}

TEST_F(ApplicationTest, RotationNoticedOnResumeIsReportedWithoutRepaint) {
  framework::SendAppMessage(platform::WM_KILLFOCUS, 0, 0);
  // Changed while suspended, so no settings message announces it and the application has to notice
  // it when focus returns. The rotation then comes before MSG_FOCUS_IN, so the screen knows it
  // when it resumes.
  SetAngle(270);
  log.clear();
  framework::SendAppMessage(platform::WM_SETFOCUS, 0, 0);
  EXPECT_EQ(MessagesOf(log, kScreen),
            (std::vector<std::uint32_t>{framework::MSG_ROTATION, framework::MSG_FOCUS_IN}));
  SetAngle(90);
  framework::SendAppMessage(platform::WM_SETTINGCHANGE, 0, 0);
}

TEST_F(ApplicationTest, SystemCloseDestroysTheWindowAndEndsTheLoop) {
  framework::PostAppMessage(platform::WM_CLOSE, 0, 0);
  app.RunMessageLoop();  // returns at the quit message
  EXPECT_FALSE(platform::IsWindow(framework::GetMainWindow()));
  // Leaving the loop does not run the exit step; that comes with the driver's Quit.
  EXPECT_EQ(app.exitCount, 0);
  driver.Quit();
  EXPECT_EQ(app.exitCount, 1);
}

struct LockedApp : test_support::FormApp {
  using FormApp::FormApp;
  void GetWindowInfo(framework::WindowConfig& config) override {
    // The base fills in the config first; called last, it could overwrite the class name and the
    // flag set here.
    FormApp::GetWindowInfo(config);
    config.className = u"Poker Single Instance Test";
    config.allowMultipleInstances = 0;
  }
};

TEST(SingleInstance, SecondStartWithTheSameClassSaysSoAndStopsBeforeInit) {
  test_support::HeadlessDriver driver;  // a private settings folder
  // Stands in for a first running instance by holding the lock under the class name that LockedApp
  // uses.
  platform::InstanceLock held;
  ASSERT_EQ(platform::AcquireInstanceLock(u"Poker Single Instance Test", &held),
            platform::InstanceLockResult::kAcquired);
  {
    LockedApp second(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(driver.Start(second));
    EXPECT_EQ(second.initCount, 0);
    // WinMain takes no application argument and works on the one constructed above. A refused
    // start still returns 0, so the message on stderr is what tells the user.
    EXPECT_EQ(framework::WinMain(nullptr, nullptr, u"", 0), 0);
    EXPECT_EQ(second.initCount, 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Poker: Poker is already running"), std::string::npos) << told;
  }
  // With the lock free the same class starts normally, which shows that the lock alone caused the
  // refusals.
  platform::ReleaseInstanceLock(&held);
  LockedApp first(nullptr);
  EXPECT_TRUE(driver.Start(first));
  EXPECT_EQ(first.initCount, 1);
  driver.Quit();
}

TEST(SingleInstance, SecondStartOverTheSameSettingsFolderStopsWhateverItsRuntimeFolder) {
  test_support::HeadlessDriver driver;
  TempFolder firstRuntime;
  TempFolder secondRuntime;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string ownRuntime = runtime != nullptr ? runtime : "";
  setenv("XDG_RUNTIME_DIR", firstRuntime.path().c_str(), 1);
  platform::InstanceLock held;
  ASSERT_EQ(platform::AcquireInstanceLock(u"Poker Single Instance Test", &held),
            platform::InstanceLockResult::kAcquired);
  // The lock was taken under the other runtime folder, so the refusal below has to come from the
  // settings folder that both starts share.
  setenv("XDG_RUNTIME_DIR", secondRuntime.path().c_str(), 1);
  LockedApp second(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(driver.Start(second));
  // Ends the capture; the text itself is not needed here.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(second.initCount, 0);
  platform::ReleaseInstanceLock(&held);
  if (ownRuntime.empty()) {
    unsetenv("XDG_RUNTIME_DIR");
  } else {
    setenv("XDG_RUNTIME_DIR", ownRuntime.c_str(), 1);
  }
}

TEST_F(ApplicationTest, ConfigTextsAreKeptWithTheLogNamedAfterTheTitle) {
  const framework::WindowConfig& config = app.GetConfig();
  EXPECT_EQ(std::u16string(config.title), u"Poker");
  EXPECT_EQ(std::u16string(config.className), u"Poker Screen Test");
  EXPECT_EQ(std::u16string(config.logPath), u"\\Poker.log");
  EXPECT_EQ(config.width, 320);
  EXPECT_EQ(config.height, 240);
  EXPECT_EQ(config.style, platform::WS_VISIBLE);
}

TEST(StartUp, InitThatClosesTheWindowStillEndsWithExit) {
  struct ClosingApp : test_support::FormApp {
    using FormApp::FormApp;
    void OnInit(GXDisplayProperties* display) override {
      FormApp::OnInit(display);
      platform::DestroyWindow(GetWindow());  // as the game does when memory is short
    }
  };
  test_support::HeadlessDriver driver;  // a private registry
  ClosingApp app(nullptr);
  // OnInit has already destroyed the window, yet WinMain must return normally and run the exit
  // step exactly once.
  EXPECT_EQ(framework::WinMain(nullptr, nullptr, u"", 0), 0);
  EXPECT_EQ(app.initCount, 1);
  EXPECT_EQ(app.exitCount, 1);
}

TEST(DeviceSerialNumber, IsTheKeptDeviceIdWithinTheRecord) {
  test_support::HeadlessDriver driver;
  char16_t buffer[200] = {};
  ASSERT_TRUE(framework::GetDeviceSerialNumber(buffer, 200));
  const std::u16string first(buffer);
  EXPECT_FALSE(first.empty());
  EXPECT_LT(first.size(), 90u);
  // A second call must give the same id, not a newly made one.
  ASSERT_TRUE(framework::GetDeviceSerialNumber(buffer, 200));
  EXPECT_EQ(std::u16string(buffer), first);
  // A short buffer gets a shortened id, not a failure: three characters and the terminator. The x
  // filling ensures that the terminator was written by the call.
  char16_t tiny[4] = {u'x', u'x', u'x', u'x'};
  ASSERT_TRUE(framework::GetDeviceSerialNumber(tiny, 4));
  EXPECT_EQ(std::u16string(tiny).size(), 3u);
}

}  // namespace
