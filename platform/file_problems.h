#pragma once
// Problems with the user's own files (settings, keys, pictures) that the user must hear of:
// a damaged file set aside, a folder that cannot be written, a file left alone because it
// could not be read. Whoever meets one reports it, from any thread; the program tells them
// at a moment of its choosing, in one system message box per run at most.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A problem in the user's words. The same text is told once per run, however often it comes.
void ReportFileProblem(std::u16string_view text);

// Tells what was reported since the last call: the first time in the run in the system
// message box (standard error when headless), afterwards on standard error only. Does nothing
// when nothing was reported. GUI thread only.
void TellFileProblems(std::u16string_view caption);

// Forgets everything reported and told, and returns what was still to be told. For tests.
std::vector<std::u16string> ResetFileProblems();

}  // namespace platform
