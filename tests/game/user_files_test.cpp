// The real program started over damaged, hostile and unusual versions of the user's files: it
// never hangs or crashes, loses nothing, and tells the user once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/settings.h"
#include "platform/file_problems.h"
#include "platform/registry.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the real program as a child process over a throwaway home and judges it by its exit status,
// its standard error and the files it leaves behind. HostileFiles is a table of cases, and the
// first test takes a case through make, Start, Close and check, with its Home as the one thing
// those steps share. Home supplies the paths and the environment for both tests. The second test
// starts two copies over one home with different runtime folders and follows which of them keeps
// the settings.
constexpr auto kCloseBound = 30s;
// Bytes of one stored picture, 10,200. The picture store cases build their file sizes from it, so
// a change of the picture's dimensions has to be made here too.
constexpr std::size_t kRecordSize = 68 * 50 * 3;

// A file that cannot be opened reads as an empty string, the same as an empty file. Opening a
// named pipe for reading waits for a writer, so the pipe cases look at the file type and do not
// call this.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // An ofstream does not create folders, so the parent has to exist first. The temporary stream
  // closes at the end of its statement, so the bytes are written out before the function returns.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The line of a value in a registry file, as the program wrote it.
std::string ValueLine(const std::string& registryText, const std::string& name) {
  // The quotes belong to the search: without them "Password" would also be found inside
  // "ProtectedPassword".
  const std::size_t at = registryText.find("\"" + name + "\"");
  if (at == std::string::npos) return {};
  // On a last line without a newline, find gives npos; the length is then larger than what is
  // left, and substr stops at the end of the text.
  return registryText.substr(at, registryText.find('\n', at) - at);
}

// The messages the program showed: headless, each is a line "Poker: ..." on standard error.
int MessagesIn(const std::string& errorOutput) {
  int count = 0;
  for (std::size_t at = 0; (at = errorOutput.find("Poker: ", at)) != std::string::npos; ++at) {
    // A match counts at the start of a line, so the same words in the middle of a message do not
    // raise the count.
    if (at == 0 || errorOutput[at - 1] == '\n') ++count;
  }
  return count;
}

// The home of one user, with every folder the program uses at its standard place.
class Home {
 public:
  // A new home has a runtime folder and no config or data folder, so a case decides for itself
  // what stands in their place.
  Home() { fs::create_directories(runtime()); }

  fs::path registry() const { return folder_.path() / "config" / "zentaro-poker" / "registry"; }
  fs::path key() const { return registry().parent_path() / "protect.key"; }
  // Where a refused settings file is expected to be kept: number 1 gives "registry.bad.1" beside
  // the registry.
  fs::path aside(int number) const { return registry().string() + ".bad." + std::to_string(number); }
  fs::path pictures() const {
    return folder_.path() / "data" / "zentaro-poker" / "device" / "My Documents" /
           "PokerAvatar.storage";
  }
  fs::path runtime() const { return folder_.path() / "runtime"; }

  // The runtime folder is a parameter so that two copies can share settings and pictures without
  // sharing it. The two SDL drivers let the program run without a screen or a sound device.
  std::map<std::string, std::string> Environment(const fs::path& runtimeFolder) const {
    return {{"HOME", folder_.path().string()},
            {"XDG_CONFIG_HOME", (folder_.path() / "config").string()},
            {"XDG_DATA_HOME", (folder_.path() / "data").string()},
            {"XDG_RUNTIME_DIR", runtimeFolder.string()},
            {"POKER_REGISTRY", ""},
            {"POKER_DEVICE_ROOT", ""},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"}};
  }

  std::unique_ptr<test_support::RunningProgram> Start(const fs::path& runtimeFolder) const {
    return std::make_unique<test_support::RunningProgram>(POKER_PROGRAM,
                                                          Environment(runtimeFolder));
  }

  // Settings as the program saves them, with a sealed password.
  void SaveSettings() const {
    // This runs the settings code in the test process, not in the child. The variable has to name
    // this home's file before the reload, and the reload has to come before the load and save.
    setenv("POKER_REGISTRY", registry().c_str(), 1);
    platform::ReloadRegistry();
    game::Settings settings;
    settings.LoadSaveSettings(game::SETTINGS_LOAD);
    settings.SetChips(1234.5);
    // Saving a password is what gives the later cases a ProtectedPassword line and a key file to
    // damage.
    settings.SetPassword(u"Secr3t");
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
    // The variable, the registry and the noted file problems belong to the whole test process, so
    // they are put back before another case uses them.
    unsetenv("POKER_REGISTRY");
    platform::ReloadRegistry();
    platform::ResetFileProblems();
  }

 private:
  TempFolder folder_;
};

// One row of the table: make prepares a fresh home before the start, and check looks at the same
// home after the close. The told words are searched for as a substring of standard error, so a
// distinctive piece of the message is enough.
struct HostileFile {
  const char* name;
  std::function<void(const Home&)> make;
  const char* told;  // words of the one message the user must see; null when none
  std::function<void(const Home&)> check;  // what must hold once the program has closed
};

// Builds one section whose key path has the given depth: 2 gives [HKLM\k\k]. The first and last
// lines are well formed, so the depth is what makes the file unusual.
std::string Deep(int levels) {
  std::string text = "zentaro-poker registry 2\n[HKLM";
  for (int level = 0; level < levels; ++level) text += "\\k";
  return text + "]\nend of zentaro-poker registry\n";
}

std::vector<HostileFile> HostileFiles() {
  // Static because the lambdas below use it without a capture and run after this function has
  // returned.
  static const std::string deep = Deep(8000);
  return {
      {"settings file is a folder",
       [](const Home& h) { fs::create_directories(h.registry()); }, "is a folder",
       [](const Home& h) {
         // Both halves matter: the folder is kept under the first aside name, and an ordinary
         // settings file now stands in its place.
         EXPECT_TRUE(fs::is_regular_file(h.registry()));
         EXPECT_TRUE(fs::is_directory(h.aside(1)));
       }},
      {"settings file is a pipe",
       [](const Home& h) {
         fs::create_directories(h.registry().parent_path());
         // No one writes to this pipe, so a plain blocking open for reading would never return and
         // the program would hang at its start.
         mkfifo(h.registry().c_str(), 0600);
       },
       "not an ordinary file",
       [](const Home& h) {
         EXPECT_TRUE(fs::is_regular_file(h.registry()));
         EXPECT_EQ(fs::status(h.aside(1)).type(), fs::file_type::fifo);
       }},
      {"settings nested 8000 keys deep", [](const Home& h) { WriteFile(h.registry(), deep); },
       "names a key",
       [](const Home& h) {
         // Guards against output that grows with the depth: a header with the full path for each
         // of 8000 levels would need about 64 million bytes.
         EXPECT_LT(fs::file_size(h.registry()), 64u * 1024u);
         EXPECT_EQ(ReadFile(h.aside(1)), deep);
       }},
      {"settings cut short",
       [](const Home& h) {
         h.SaveSettings();
         const std::string whole = ReadFile(h.registry());
         // Keeps the text up to the closing line, so the end mark is what the file lacks.
         WriteFile(h.registry(), whole.substr(0, whole.find("end of")));
       },
       "cut short",
       [](const Home& h) {
         EXPECT_NE(ReadFile(h.aside(1)).find("\"Options\""), std::string::npos);
         EXPECT_NE(ReadFile(h.registry()).find("end of zentaro-poker registry"),
                   std::string::npos);
       }},
      {"settings damaged again, with an earlier one set aside",
       [](const Home& h) {
         WriteFile(h.aside(1), "the first damaged file");
         WriteFile(h.registry(), "the second damaged file");
       },
       "not a settings file",
       [](const Home& h) {
         // The first aside name is taken, so the new damaged file has to go to number 2 and leave
         // number 1 as it was.
         EXPECT_EQ(ReadFile(h.aside(1)), "the first damaged file");
         EXPECT_EQ(ReadFile(h.aside(2)), "the second damaged file");
       }},
      {"settings with a byte-order mark",
       [](const Home& h) {
         h.SaveSettings();
         // The old contents are read in full as an argument before WriteFile truncates the same
         // file.
         WriteFile(h.registry(), "\xEF\xBB\xBF" + ReadFile(h.registry()));
       },
       nullptr,
       [](const Home& h) {
         // The mark alone is no damage: nothing is set aside and the saved values are still there.
         EXPECT_FALSE(fs::exists(h.aside(1)));
         EXPECT_NE(ValueLine(ReadFile(h.registry()), "Options"), "");
       }},
      {"settings folder that cannot be written",
       [](const Home& h) { WriteFile(h.registry().parent_path(), "a file in the folder's place"); },
       "cannot be saved", [](const Home&) {}},
      {"key file is a pipe",
       [](const Home& h) {
         h.SaveSettings();
         // mkfifo fails on a name that exists, so the saved key has to go first.
         fs::remove(h.key());
         mkfifo(h.key().c_str(), 0600);
       },
       "saved password",
       [](const Home& h) {
         // The password cannot be unsealed without its key, yet its sealed line has to survive the
         // program's run, and the pipe must not be replaced.
         EXPECT_NE(ValueLine(ReadFile(h.registry()), "ProtectedPassword"), "");
         EXPECT_EQ(fs::status(h.key()).type(), fs::file_type::fifo);
       }},
      {"key file readable by others",
       [](const Home& h) {
         h.SaveSettings();
         chmod(h.key().c_str(), 0644);
         // The make and check steps share no variables, so the state before the run is kept as a
         // file in the home.
         WriteFile(h.runtime() / "before", ValueLine(ReadFile(h.registry()), "ProtectedPassword") +
                                               ReadFile(h.key()));
       },
       "others may read",
       [](const Home& h) {
         // Neither the sealed password nor its key is lost.
         EXPECT_EQ(ValueLine(ReadFile(h.registry()), "ProtectedPassword") + ReadFile(h.key()),
                   ReadFile(h.runtime() / "before"));
       }},
      {"picture store is a pipe",
       [](const Home& h) {
         fs::create_directories(h.pictures().parent_path());
         mkfifo(h.pictures().c_str(), 0600);
       },
       "picture store",
       [](const Home& h) { EXPECT_EQ(fs::status(h.pictures()).type(), fs::file_type::fifo); }},
      {"picture store larger than the game holds",
       [](const Home& h) {
         WriteFile(h.pictures(), "");
         // Extends the empty file with zero bytes to 10,210,200 without building that much data in
         // the test.
         fs::resize_file(h.pictures(), 1001 * kRecordSize);
       },
       "picture store",
       [](const Home& h) { EXPECT_EQ(fs::file_size(h.pictures()), 1001 * kRecordSize); }},
      {"picture store of two pictures and a part",
       [](const Home& h) { WriteFile(h.pictures(), std::string(2 * kRecordSize + 100, '\x7f')); },
       nullptr,
       [](const Home& h) {
         // The part is kept as a whole picture, black where it was cut.
         std::string expected(2 * kRecordSize + 100, '\x7f');
         // Two pictures and 100 bytes are 20,500 bytes; the third picture is filled up with 10,100
         // zero bytes to 30,600.
         expected.resize(3 * kRecordSize, '\0');
         EXPECT_EQ(ReadFile(h.pictures()), expected);
       }},
  };
}

TEST(UserFiles, ProgramStartsOverEveryHostileFileAndTellsTheUserOnce) {
  const std::vector<HostileFile> files = HostileFiles();
  std::vector<std::unique_ptr<Home>> homes;
  // Declared after the homes, so on leaving the test the programs are destroyed first, while their
  // homes still exist.
  std::vector<std::unique_ptr<test_support::RunningProgram>> programs;
  // All start at once, so that the slow starts of a sanitised build overlap.
  for (const HostileFile& file : files) {
    homes.push_back(std::make_unique<Home>());
    file.make(*homes.back());
    programs.push_back(homes.back()->Start(homes.back()->runtime()));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].name);
    const test_support::ProgramEnd end = programs[i]->Close(kCloseBound);
    if (!end.closed) {
      ADD_FAILURE() << "the program hung and was killed\n" << end.errorOutput;
      // After a kill the files may be in any state, so the check is skipped. The failure is not
      // fatal, and the remaining cases still run.
      continue;
    }
    EXPECT_EQ(end.signal, 0) << end.errorOutput;
    EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
    // The exact count is what proves "once": a second message fails the case just as a missing one
    // does.
    EXPECT_EQ(MessagesIn(end.errorOutput), files[i].told != nullptr ? 1 : 0) << end.errorOutput;
    if (files[i].told != nullptr) {
      EXPECT_NE(end.errorOutput.find(files[i].told), std::string::npos) << end.errorOutput;
    }
    files[i].check(*homes[i]);
  }
}

TEST(UserFiles, SecondCopyOverTheSameSettingsSaysSoAndLeavesThemToTheFirst) {
  Home home;
  home.SaveSettings();
  auto first = home.Start(home.runtime());
  // The first copy holds its locks once its start-up has read the settings.
  std::this_thread::sleep_for(1500ms);
  TempFolder otherRuntime;
  // Both copies have the same config and data folders but different runtime folders, so what stops
  // the second must come from the files they share.
  auto second = home.Start(otherRuntime.path());
  // The second copy has to end by itself, so the test waits here and does not ask it to close.
  const test_support::ProgramEnd secondEnd = second->WaitForEnd(kCloseBound);
  ASSERT_TRUE(secondEnd.closed) << "the second copy did not stop";
  EXPECT_EQ(secondEnd.exitCode, 0);
  EXPECT_NE(secondEnd.errorOutput.find("already running"), std::string::npos)
      << secondEnd.errorOutput;

  // The first copy closes after the second has ended, so the settings read below show whether the
  // second run spoiled them or the first copy's save.
  const test_support::ProgramEnd firstEnd = first->Close(kCloseBound);
  ASSERT_TRUE(firstEnd.closed);
  EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.errorOutput;
  EXPECT_EQ(MessagesIn(firstEnd.errorOutput), 0) << firstEnd.errorOutput;
  const std::string settings = ReadFile(home.registry());
  EXPECT_NE(ValueLine(settings, "ProtectedPassword"), "");
  EXPECT_NE(settings.find("end of zentaro-poker registry"), std::string::npos);
}

}  // namespace
