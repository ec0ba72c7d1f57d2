/*
 * Runs the life of a form: showing, closing, modal loops, and the routing of messages and pen
 * capture. A message goes down the chain of active children first, then to the form's own widgets
 * and last to OnMessage; painting, erasing and timer messages skip the children. A modal call
 * blocks inside its own message loop until modalRunning_ is no longer 1, so handlers end a loop by
 * changing that flag and returning. Loops nest on the stack, and an outer one resumes only when
 * the inner one has returned.
 */
#include "framework/ui/form.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "platform/clock.h"

namespace framework {
namespace {

// One time stamp of the last pen or key input serves every form.
std::uint32_t lastInputTick = 0;
constexpr std::uint32_t kPauseBeforeRepaint = 9999;

// Hot keys count as input, so an active child form keeps them from its parent too.
bool IsInputMessage(std::uint32_t message) {
  return platform::IsPenMessage(message) || platform::IsKeyMessage(message) ||
         message == platform::WM_HOTKEY;
}

// Modal loops nest on the one GUI thread.
int modalLoopsRunning = 0;

// Counts by scope, so every early return from RunModalLoop lowers the count again.
class ModalLoopCount {
 public:
  ModalLoopCount() { ++modalLoopsRunning; }
  ~ModalLoopCount() { --modalLoopsRunning; }
  ModalLoopCount(const ModalLoopCount&) = delete;
  ModalLoopCount& operator=(const ModalLoopCount&) = delete;
};

}  // namespace

Form::Form(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
           Form* parent)
    : UiObject(id, parent) {
  // The derived part does not exist yet, so an override of SetBounds in a subclass does not run
  // here.
  Form::SetBounds(x, y, width, height);
}

Form::~Form() {
  // The application must never route pen input to a form that is gone.
  Application* app = GetApplication();
  if (app != nullptr && app->GetCaptureForm() == this) {
    // Cleared directly instead of through ReleaseCapture, so no widget is called back during
    // destruction.
    capture_ = nullptr;
    app->ReleaseCaptureForm();
  }
}

bool Form::IsVisible() const { return visible_ && shown_; }

void Form::SetRect(const RECT& rect) { rect_ = rect; }

void Form::SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  SetRect(BoxRect(x, y, width, height));
}

void Form::SetCapture(Widget* widget) {
  if (capture_ == widget) return;
  capture_ = widget;
  if (Application* app = GetApplication()) app->SetCaptureForm(this);
}

Widget* Form::GetCapture() const { return capture_; }

void Form::ReleaseCapture() {
  Widget* widget = capture_;
  // Cleared before the widget is told: its release may call this method again, and a pointer still
  // set would send the two round in circles.
  capture_ = nullptr;
  // A container still holding a child's capture lets go of it first; its release climbs
  // back here and finds nothing left to do.
  if (widget != nullptr && widget->GetCapture() != nullptr) widget->ReleaseCapture();
  if (Application* app = GetApplication()) app->ReleaseCaptureForm();
}

// The cast holds because the constructor accepts only a Form as parent.
Form* Form::ParentForm() const { return static_cast<Form*>(parent_); }

void Form::DetachFromParent() {
  if (Form* parent = ParentForm()) parent->SetActiveChild(nullptr);
}

void Form::AddWidget(std::uint32_t layerNumber, Widget* widget) {
  widgets_.AddWidget(layerNumber, widget);
}

WidgetLayer* Form::FindLayer(std::uint32_t number) const { return widgets_.FindLayer(number); }

WidgetLayer* Form::CreateLayer(std::uint32_t number) { return widgets_.CreateLayer(number); }

Widget* Form::FindWidget(std::int32_t id) const { return widgets_.FindWidget(id); }

Widget* Form::RemoveWidget(Widget* widget) {
  if (widget == nullptr || widget->GetLayer() == nullptr) return nullptr;
  return widget->GetLayer()->Remove(widget->GetId());
}

Widget* Form::HitTest(const POINT& point) const { return widgets_.HitTest(point); }

int Form::MoveFocus(Widget* newFocus, Widget* oldFocus) {
  return widgets_.MoveFocus(newFocus, oldFocus);
}

// Shows without a modal loop. A child form becomes its parent's active child; a form without a
// parent replaces the current screen, which is told to hide first, and needs an existing
// application. MSG_SHOW arrives while shown_ may still be false, MSG_SHOWN once it is true.
int Form::Show() {
  Application* app = GetApplication();
  Form* parent = ParentForm();
  if (parent != nullptr) {
    parent->SetActiveChild(this);
  } else if (Form* current = app->GetCurrentScreen()) {
    SendUiMessage(current, MSG_HIDE, 0, 0, nullptr);
  }
  modalRunning_ = 0;
  if (parent == nullptr) app->SetCurrentScreen(this);
  SendUiMessage(this, MSG_SHOW, 0, reinterpret_cast<LPARAM>(parent), nullptr);
  shown_ = true;
  SendUiMessage(this, MSG_SHOWN, 0, reinterpret_cast<LPARAM>(parent), nullptr);
  SendAppMessage(platform::WM_PAINT, 0, 0);
  return 1;
}

// Clearing modalRunning_ also ends a modal loop of this form that is still on the stack. The
// parent lets go of the form before MSG_HIDE is sent, so messages sent meanwhile no longer route
// to it.
int Form::Close() {
  modalRunning_ = 0;
  shown_ = false;
  if (capture_ != nullptr) ReleaseCapture();
  if (Form* parent = ParentForm()) {
    parent->SetActiveChild(nullptr);
    SendUiMessage(this, MSG_HIDE, 0, 0, nullptr);
    SendUiMessage(parent, MSG_CHILD_CLOSED, 0, 0, nullptr);
    SendAppMessage(platform::WM_PAINT, 0, 0);
  } else {
    GetApplication()->SetCurrentScreen(nullptr);
    SendUiMessage(this, MSG_HIDE, 0, 0, nullptr);
  }
  return 1;
}

// Blocks until the loop ends, then puts back the screen that was current before, or clears the
// parent's active child. The parent receives MSG_CHILD_CLOSED with 1 here and with 0 from Close.
std::int32_t Form::DoModal() {
  Application* app = GetApplication();
  Form* parent = ParentForm();
  Form* previousScreen = nullptr;
  if (parent != nullptr)
    parent->SetActiveChild(this);
  else
    previousScreen = app->SetCurrentScreen(this);

  modalRunning_ = 1;
  SendUiMessage(this, MSG_SHOW, 0, 0, nullptr);
  shown_ = true;
  if (parent != nullptr)
    SendUiMessage(this, MSG_SHOWN, 0, reinterpret_cast<LPARAM>(parent), nullptr);
  // Stays 0 when the loop ends by a close request or a quit instead of EndModal.
  modalResult_ = 0;
  // Posted, so that the loop below picks it up as one of its first messages.
  PostAppMessage(platform::WM_PAINT, 0, 0);

  RunModalLoop();

  shown_ = false;
  if (parent != nullptr)
    parent->SetActiveChild(nullptr);
  else
    app->SetCurrentScreen(previousScreen);
  if (capture_ != nullptr) ReleaseCapture();
  if (parent != nullptr) SendUiMessage(parent, MSG_CHILD_CLOSED, 1, 0, nullptr);
  SendAppMessage(platform::WM_PAINT, 0, 0);
  return modalResult_;
}

bool IsModalLoopRunning() { return modalLoopsRunning > 0; }

// Each round first sends MSG_IDLE with a rising count while the queue is empty and the handler
// asks for more, then blocks in GetMessage and drains the queue. The flag is tested after every
// handler, since any of them may have ended the loop.
void Form::RunModalLoop() {
  const ModalLoopCount counted;
  while (modalRunning_ == 1) {
    std::uint32_t idleCount = 0;
    bool more = true;
    while (more && !platform::PeekMessage(nullptr, nullptr, 0, 0, platform::PM_NOREMOVE)) {
      more = SendAppMessage(MSG_IDLE, idleCount, 0) != 0;
      ++idleCount;
      if (modalRunning_ != 1) return;
    }
    do {
      platform::Message message;
      const int got = platform::GetMessage(&message, GetMainWindow(), 0, 0);
      // Zero means quit and -1 an error; neither leaves a message to dispatch. The break leaves
      // only the inner loop, and the outer condition decides whether to go on.
      if (got == 0 || got == -1) {
        // The program is quitting: this loop and every one around it must end.
        if (platform::IsQuitPosted()) modalRunning_ = 0;
        break;
      }
      platform::TranslateMessage(&message);
      platform::DispatchMessage(&message);
      if (modalRunning_ != 1) return;
    } while (platform::PeekMessage(nullptr, nullptr, 0, 0, platform::PM_NOREMOVE));
  }
}

std::int32_t Form::EndModal(std::int32_t result) {
  modalResult_ = result;
  // The child's loop sits above this one on the stack, so DoModal here could not return before it.
  // Only the direct child is stopped.
  if (activeChild_ != nullptr && activeChild_->modalRunning_ == 1) activeChild_->modalRunning_ = 0;
  modalRunning_ = 0;
  PostAppMessage(platform::WM_PAINT, 0, 0);
  return result;
}

// Closes one level per message. With a pop-up over a screen, the first MSG_CLOSE detaches the
// pop-up and posts another, which then reaches the screen and destroys the window. Posting lets a
// modal loop unwind before the next level is asked.
void Form::HandleCloseRequest() {
  if (modalRunning_ == 1) {
    modalRunning_ = 0;
    DetachFromParent();
    PostAppMessage(MSG_CLOSE, 0, 0);
  } else if (ParentForm() != nullptr) {
    DetachFromParent();
    PostAppMessage(MSG_CLOSE, 0, 0);
  } else {
    platform::DestroyWindow(GetMainWindow());
  }
}

LRESULT Form::Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                       std::int32_t* handled) {
  *handled = 0;
  const bool pen = platform::IsPenMessage(message);
  // Converted before the child sees it, so nested forms each apply their own offset in turn.
  if (pen) lParam = OffsetPenPoint(lParam, rect_);

  if (activeChild_ != nullptr && message != platform::WM_PAINT &&
      message != platform::WM_ERASEBKGND && message != MSG_TIMER) {
    const LRESULT result = activeChild_->Dispatch(app, message, wParam, lParam, handled);
    // Input never falls through a child form to the form below it.
    if (*handled == 1 || IsInputMessage(message)) return result;
  }

  if (message == MSG_CLOSE) {
    HandleCloseRequest();
    *handled = 1;
  }

  if (IsInputMessage(message)) {
    const std::uint32_t now = platform::GetTickCount();
    // The unsigned difference survives the wrap of the tick count: from 4294967290 to 10 gives 16.
    if (now - lastInputTick > kPauseBeforeRepaint) SendAppMessage(platform::WM_PAINT, 0, 0);
    lastInputTick = now;
  }

  LRESULT result = 0;
  if (widgets_.RouteToWidget(app, capture_, message, wParam, lParam, handled, result)) return result;
  return OnMessage(app, message, wParam, lParam, handled);
}

int Form::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  if (IsVisible()) {
    widgets_.Draw(canvas);
  }
  // Drawn last to lie on top, and drawn even when this form itself is not visible.
  if (activeChild_ != nullptr) activeChild_->Draw(canvas);
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace framework
