/*
 * Runs an Xvfb server as a child process and works with one window on it. VirtualDisplay polls the
 * server's output for the display number and makes it the name that later connections use.
 * DisplayWindow::Find gets the window's id from xdotool and its size from Xlib; the size is kept
 * and fixes the scale between window pixels and game points. Capture reads pixels over a
 * short-lived Xlib connection, while clicks and key presses each start an xdotool process.
 */
#include "tests/app/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace app_tests {
namespace {

constexpr Milliseconds kServerStartLimit{10000};
constexpr Milliseconds kToolLimit{10000};
constexpr Milliseconds kPollInterval{100};

std::vector<std::string> ToolEnvironment(const std::string& display) {
  const char* path = std::getenv("PATH");
  return {"DISPLAY=" + display, std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin")};
}

// The line that Xvfb writes on its descriptor once it accepts clients: the display number.
std::string DisplayNumberIn(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // Error messages share the pipe with the number, so a line counts only if it is digits
    // throughout. The unsigned char matters because isdigit is undefined for negative values.
    if (!line.empty() && std::all_of(line.begin(), line.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; }))
      return line;
  }
  return {};
}

// A connection for one request; closed when it goes.
struct Connection {
  // display is null when the server cannot be reached, so users check it before any Xlib call.
  explicit Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display;
};

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  // For 1024 by 768 this is "1024x768x24"; the depth of 24 bits gives Capture its eight bits per
  // colour.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Descriptor 1 is the pipe the child's output is gathered from.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                               "tcp", "-noreset"},
      ToolEnvironment(""));
  if (!server_->Started()) return;
  const auto end = std::chrono::steady_clock::now() + kServerStartLimit;
  while (std::chrono::steady_clock::now() < end) {
    const std::string number = DisplayNumberIn(server_->Output());
    if (!number.empty()) {
      name_ = ":" + number;
      return;
    }
    // Serves as the pause between two looks at the output, and gives up early, with name_ empty,
    // if the server has ended.
    if (server_->WaitForExit(kPollInterval)) return;
  }
}

// Destroying server_ ends Xvfb.
VirtualDisplay::~VirtualDisplay() = default;

DisplayWindow::DisplayWindow(std::string display, std::string id, int width, int height)
    : display_(std::move(display)), id_(std::move(id)), width_(width), height_(height) {}

std::optional<DisplayWindow> DisplayWindow::Find(const std::string& display,
                                                 const std::string& title, Milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // xdotool takes the title as a regular expression; the anchors keep out windows that merely
    // contain it. A search that finds nothing yields empty output, and the loop tries again.
    std::istringstream ids(RunForOutput({"xdotool", "search", "--name", "^" + title + "$"},
                                        ToolEnvironment(display), kToolLimit));
    std::string id;
    if (ids >> id) {
      Connection connection(display);
      XWindowAttributes attributes{};
      // A window can be found by name before it is mapped, so it is accepted only once it is
      // viewable.
      if (connection.display != nullptr &&
          XGetWindowAttributes(connection.display, std::stoul(id), &attributes) != 0 &&
          attributes.map_state == IsViewable)
        return DisplayWindow(display, id, attributes.width, attributes.height);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return std::nullopt;
}

WindowPicture DisplayWindow::Capture() const {
  WindowPicture picture;
  const int scale = Scale();
  Connection connection(display_);
  // A window narrower than 320 has scale 0 and could not be sampled, so the picture stays empty.
  if (connection.display == nullptr || scale < 1) return picture;
  XImage* image = XGetImage(connection.display, std::stoul(id_), 0, 0,
                            static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.points.resize(WindowPicture::kWidth * WindowPicture::kHeight);
  // The middle of each enlarged point.
  for (int y = 0; y < WindowPicture::kHeight; ++y) {
    // At scale 3, point 5 covers pixels 15 to 17 and is read at 5 * 3 + 1 = 16. The mask leaves
    // the 24 colour bits.
    for (int x = 0; x < WindowPicture::kWidth; ++x)
      picture.points[y * WindowPicture::kWidth + x] =
          XGetPixel(image, x * scale + scale / 2, y * scale + scale / 2) & 0xFFFFFF;
  }
  XDestroyImage(image);
  return picture;
}

bool DisplayWindow::Xdotool(std::vector<std::string> arguments) const {
  // ChildProcess looks up the program by the first argument, so the tool's name goes in front.
  arguments.insert(arguments.begin(), "xdotool");
  ChildProcess tool(arguments, ToolEnvironment(display_));
  const std::optional<int> status = tool.WaitForExit(kToolLimit);
  // A tool that timed out, was killed by a signal or returned an error counts as failure alike.
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool DisplayWindow::Click(int x, int y) const {
  const int scale = Scale();
  // Aims at the same middle pixel that Capture samples: at scale 3, point (10, 20) is clicked at
  // (31, 61) within the window.
  return Xdotool({"mousemove", "--window", id_, std::to_string(x * scale + scale / 2),
                  std::to_string(y * scale + scale / 2), "click", "1"});
}

bool DisplayWindow::PressKey(const std::string& keyName) const {
  // Sent through the keyboard itself: events sent to a window are refused by many programs.
  return Xdotool({"key", keyName});
}

}  // namespace app_tests
