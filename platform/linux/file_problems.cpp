/*
 * Gathers texts about file problems from different threads and shows each one to the user once.
 * ReportFileProblem queues a text, and TellFileProblems empties the queue, into a message box the
 * first time and to stderr after that. One mutex guards the shared state.
 */
#include "platform/file_problems.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

struct FileProblems {
  std::mutex mutex;
  std::set<std::u16string> reported;  // every text of the run, so none is told twice
  std::vector<std::u16string> untold;
  bool boxShown = false;
};

FileProblems& Problems() {
  static FileProblems problems;
  return problems;
}

}  // namespace

void ReportFileProblem(std::u16string_view text) {
  FileProblems& problems = Problems();
  std::lock_guard lock(problems.mutex);
  // The set keeps texts that were already told, so a repeated report is not queued again.
  if (problems.reported.emplace(text).second) problems.untold.emplace_back(text);
}

void TellFileProblems(std::u16string_view caption) {
  FileProblems& problems = Problems();
  std::u16string text;
  bool inBox = false;
  {
    std::lock_guard lock(problems.mutex);
    for (const std::u16string& problem : problems.untold) {
      if (!text.empty()) text += u"\r\n\r\n";
      text += problem;
    }
    problems.untold.clear();
    // The choice is made under the lock so that two threads cannot both take the box. An empty
    // queue does not use it up.
    inBox = !problems.boxShown;
    if (!text.empty()) problems.boxShown = true;
  }
  if (text.empty()) return;
  // The box waits for the user, so it is shown without the lock held.
  if (inBox) {
    ShowMessageBox(text, caption, MB_ICONWARNING);
  } else {
    std::string message = Utf16ToUtf8(text);
    std::erase(message, '\r');
    std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption).c_str(), message.c_str());
  }
}

std::vector<std::u16string> ResetFileProblems() {
  FileProblems& problems = Problems();
  std::lock_guard lock(problems.mutex);
  // Forgetting the reported texts lets the same problem be queued again.
  problems.reported.clear();
  problems.boxShown = false;
  return std::exchange(problems.untold, {});
}

}  // namespace platform
