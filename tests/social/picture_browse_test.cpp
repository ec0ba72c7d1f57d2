// The picture browse screen on the real application, headless: which files of the device's
// "\My Documents" are found and which become pictures, paging with selections kept, SET
// adding the pictures to the store and its file, and the picture then on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_store.h"
#include "game/glow_grid.h"
#include "game/main_menu_screen.h"
#include "game/options_screen.h"
#include "graphics/decoded_picture.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "social/picture_browse_screen.h"
#include "social/picture_screens.h"
#include "table/standalone_table_maker.h"
#include "table/table_view_screen.h"
#include "tests/game/running_app.h"
#include "tests/social/grid_taps.h"
#include "tests/support/picture_files.h"

namespace social_tests {
namespace {

namespace fs = std::filesystem;
using game::OptionsScreen;
using social::PictureBrowseScreen;
using test_pictures::Bgr;

// The device path of a file below "\My Documents", given with '/' between names.
std::u16string DevicePath(const std::string& relative) {
  // An empty argument gives the folder itself with no backslash at its end, and
  // "sub/deep/inner.bmp" gives "\My Documents\sub\deep\inner.bmp". Each char is widened on its
  // own, so the names passed here have to be plain ASCII.
  std::u16string device = u"\\My Documents";
  if (!relative.empty()) device += u'\\';
  for (char c : relative) device += c == '/' ? u'\\' : static_cast<char16_t>(c);
  return device;
}

// Goes through the same device path mapping as the application, so the tests write where the
// screen searches. An empty argument is the top folder, which the folder link below points to.
fs::path InDocuments(const std::string& relative) {
  return *platform::MapDevicePath(DevicePath(relative));
}

void WriteFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  const fs::path path = InDocuments(relative);
  // Makes the missing folders in between, such as sub/deep, and does nothing when they already
  // exist.
  fs::create_directories(path.parent_path());
  // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of the
  // statement, so the file is complete before the next step.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Drops bytes from the end of its own copy, so the caller's picture stays whole. The count must
// not exceed the size, because the subtraction is unsigned.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

// A picture of one colour, as a bitmap file or a JPEG of the given size.
test_pictures::Painter Solid(Bgr colour) {
  // The painter is asked for each pixel by its place and ignores it.
  return [colour](int, int) { return colour; };
}
std::vector<std::uint8_t> Jpeg(int width, int height) {
  return test_pictures::JpegFile(width, height, false, Solid({40, 160, 40}));
}

// What is expected of one file: found is the answer of the name rule alone, imported says whether
// the screen lists it. A file can be found by its name and still be left out for its contents, but
// none is imported without being found.
struct PictureFileCase {
  std::string path;
  std::vector<std::uint8_t> bytes;
  bool found;
  bool imported;
};

std::vector<PictureFileCase> PictureFiles() {
  const auto painted = test_pictures::Pattern(8);
  const auto bmp = test_pictures::BmpFile(90, 70, {24}, painted);
  auto huge = bmp;
  // Offsets 18 and 22 of a bitmap file hold the width and the height, low byte first. A0 86 01
  // reads as 0x0186A0, and the fourth byte is already 0. The pixel data stays that of 90 by 70.
  for (std::size_t at : {18u, 22u}) {
    huge[at] = 0xA0;
    huge[at + 1] = 0x86;
    huge[at + 2] = 0x01;  // 100000
  }
  auto zeroWidth = bmp;
  // Clears the four bytes of the width and leaves the height at 70.
  std::fill(zeroWidth.begin() + 18, zeroWidth.begin() + 22, 0);
  // The sizes show where the limit lies: a JPEG is left out when both sides exceed 700. 701x700
  // passes and 701x701 does not, while 10000x50 passes although its 500,000 pixels are more than
  // the 491,401 of 701x701. The names show that the ending may stand inside the name (x.bmp.txt)
  // and may be all small or all capital letters, but not mixed, and that a folder with a leading
  // dot is searched while a file with one is not.
  return {
      {"a.bmp", bmp, true, true},
      {"depth1.bmp", test_pictures::BmpFile(33, 20, {1}, test_pictures::Pattern(2)), true, true},
      {"depth4.bmp", test_pictures::BmpFile(33, 20, {4}, painted), true, true},
      {"depth8.bmp", test_pictures::BmpFile(33, 20, {8}, painted), true, true},
      {"depth16.bmp", test_pictures::BmpFile(33, 20, {16}, painted), true, true},
      {"depth32.bmp", test_pictures::BmpFile(33, 20, {32}, painted), true, true},
      {"topdown.BMP", test_pictures::BmpFile(33, 20, {24, true}, painted), true, true},
      {"baseline.jpg", test_pictures::JpegFile(64, 48, false, painted), true, true},
      {"progressive.JPG", test_pictures::JpegFile(64, 48, true, painted), true, true},
      {"size700x700.jpg", Jpeg(700, 700), true, true},
      {"size701x700.jpg", Jpeg(701, 700), true, true},
      {"size800x600.jpg", Jpeg(800, 600), true, true},
      {"size10000x50.jpg", Jpeg(10000, 50), true, true},
      {"size701x701.jpg", Jpeg(701, 701), true, false},
      {"size800x701.jpg", Jpeg(800, 701), true, false},
      {"x.bmp.txt", bmp, true, true},
      {"sub/deep/inner.bmp", bmp, true, true},
      {".hidden folder/seen.bmp", bmp, true, true},
      {"truncated.bmp", Cut(bmp, 100), true, false},
      {"truncated.jpg", Cut(Jpeg(64, 48), 200), true, false},
      {"huge.bmp", huge, true, false},
      {"zero.bmp", zeroWidth, true, false},
      {"dot.bmp", test_pictures::BmpFile(1, 1, {24}, painted), true, false},
      {"empty.bmp", {}, true, false},
      {"picture.png", test_pictures::PngFile(20, 20, painted), true, false},
      {"PICTURE2.PNG", test_pictures::PngFile(20, 20, painted), true, false},
      {"mixed.Jpg", Jpeg(20, 20), false, false},
      {"long.jpeg", Jpeg(20, 20), false, false},
      {".hidden.bmp", bmp, false, false},
      {"notes.txt", bmp, false, false},
  };
}

// Drives the screen by steps that are queued first and run later, each when the application is
// idle. The steps look the screens up anew, because none of them is open yet while the queue is
// filled.
class PictureBrowseTest : public game_tests::RunningAppTest {
 protected:
  // The base comes first because it provides the application that the picture screens are
  // registered with. The tests then start from an idle main menu, with the splash ended.
  void SetUp() override {
    RunningAppTest::SetUp();
    social::RegisterPictureScreens(*app);
    ASSERT_NE(EndSplash(), nullptr);
    driver.RunUntilIdle();
  }

  // Null when nothing is open over the main menu or when it is another screen, so callers also use
  // it to tell whether the options are open.
  OptionsScreen* Options() const {
    return dynamic_cast<OptionsScreen*>(app->GetMainMenu()->GetActiveChild());
  }
  PictureBrowseScreen* Browse() const {
    OptionsScreen* options = Options();
    return options != nullptr ? dynamic_cast<PictureBrowseScreen*>(options->GetActiveChild())
                              : nullptr;
  }
  // The step is captured by value, since it runs after this call has returned. A failed ASSERT
  // leaves just this one step, and the later ones still run.
  void Then(std::function<void(PictureBrowseScreen&)> step) {
    driver.WhenIdle([this, step] {
      PictureBrowseScreen* browse = Browse();
      ASSERT_NE(browse, nullptr) << "the browse screen is not open";
      step(*browse);
    });
  }
  void Tap(std::int32_t id) {
    Then([this, id](PictureBrowseScreen& browse) { TapWidget(browse, id); });
  }
  // Taps a picture of the grid by its place on the page.
  void TapPicture(int place) {
    // The place counts from 0 along the rows: with five columns, place 6 is the second picture of
    // the second row.
    Then([this, place](PictureBrowseScreen& browse) {
      TapGridPicture(driver, *browse.GetGrid(), place);
    });
  }
  // Opens the options and in them the browse screen, runs the steps that browse queues on
  // it (the last of them ends it), then BACK closes the options.
  void RunBrowse(const std::function<void()>& browse) {
    // This step is first in the queue, so the options are already up and the browse screen opens
    // before the steps of the test.
    driver.WhenIdle([this] {
      ASSERT_NE(Options(), nullptr);
      TapWidget(*Options(), OptionsScreen::kBrowseId);
    });
    // Nothing is tapped here yet: the call puts the test's steps between the opening step and the
    // closing one.
    browse();
    driver.WhenIdle([this] {
      ASSERT_NE(Options(), nullptr);
      // Tells a test whose last step did not end the browse screen, before BACK is tapped on the
      // options below it.
      ASSERT_EQ(Browse(), nullptr) << "the browse screen stayed open";
      TapWidget(*Options(), OptionsScreen::kBackId);
    });
    // Has to come after all the queueing, because this tap sets the chain going. RunUntilIdle then
    // works the queue off, so locals that the steps captured by reference are still alive when
    // they run.
    TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kOptionsId);
    driver.RunUntilIdle();
    EXPECT_EQ(app->GetMainMenu()->GetActiveChild(), nullptr);
  }
};

TEST_F(PictureBrowseTest, FilesAreFoundAndImportedByTheirNamesAndContents) {
  const std::vector<PictureFileCase> cases = PictureFiles();
  for (const PictureFileCase& c : cases) WriteFile(c.path, c.bytes);
  // A folder link back to the top: never followed, so nothing is found twice.
  fs::create_directory_symlink(InDocuments(""), InDocuments("sub/loop"));

  // Filled while the screen is open and checked after it has closed, so it keeps the paths
  // themselves.
  std::vector<std::u16string> imported;
  RunBrowse([&] {
    Then([&](PictureBrowseScreen& browse) {
      for (const social::BrowsedFile& file : browse.GetFiles()) imported.push_back(file.path);
      driver.SaveScreen("PictureBrowseScreen");
    });
    Tap(PictureBrowseScreen::kBackId);
  });

  for (const PictureFileCase& c : cases) {
    // Just the last part of the path is judged, so ".hidden folder/seen.bmp" counts as "seen.bmp"
    // and its folder's dot does not matter.
    const std::u16string name = platform::CodePageToUtf16(fs::path(c.path).filename().string());
    // Dot-files are hidden and never searched.
    EXPECT_EQ(social::IsPictureFileName(name) && name[0] != u'.', c.found) << c.path;
    // Compares with exactly one, so a file listed twice fails as well as a missing one.
    EXPECT_EQ(std::count(imported.begin(), imported.end(), DevicePath(c.path)), c.imported ? 1 : 0)
        << c.path;
  }
  const auto importedCount =
      std::count_if(cases.begin(), cases.end(), [](const auto& c) { return c.imported; });
  // With each expected path present once, an equal total (16 in this table) leaves no room for
  // extra ones, such as a path through sub/loop. It is an ASSERT because front and back need a
  // list that is not empty.
  ASSERT_EQ(imported.size(), static_cast<std::size_t>(importedCount));
  // The walk is in name order, each folder where it is met.
  EXPECT_EQ(imported.front(), u"\\My Documents\\.hidden folder\\seen.bmp");
  // zero.bmp would sort after this one, but it is not imported.
  EXPECT_EQ(imported.back(), u"\\My Documents\\x.bmp.txt");
}

TEST_F(PictureBrowseTest, SelectionsOnTwoPagesAreBothAddedAtSet) {
  // The order in Bgr is blue, green, red, so these are red, green and blue.
  const std::vector<Bgr> colours = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
  // The leading zero makes the name order the number order; without it picture10 would come before
  // picture2. The colour follows from the remainder by 3: picture02 gets the third colour,
  // picture16 the second.
  for (int i = 0; i < 17; ++i) {
    const Bgr colour = colours[i % 3];
    WriteFile("picture" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bmp",
              test_pictures::BmpFile(68, 50, {24}, Solid(colour)));
  }
  game::AvatarStore& store = *app->GetAvatarStore();
  // The store starts with twelve pictures, so those added by the test get the indices 12 and 13.
  ASSERT_EQ(store.GetCount(), 12);

  RunBrowse([&] {
    Then([](PictureBrowseScreen& browse) {
      // Two rows of five: each picture has its name under it.
      EXPECT_EQ(browse.GetPicturesPerPage(), 10);
      // 17 pictures at ten a page leave seven for the second page.
      EXPECT_EQ(browse.GetPageCount(), 2);
      EXPECT_EQ(browse.GetCurrentPage(), 1);
      EXPECT_TRUE(browse.FindWidget(PictureBrowseScreen::kSetId)->IsDisabled());
      EXPECT_TRUE(browse.FindWidget(PictureBrowseScreen::kFirstPageId)->IsDisabled());
      EXPECT_FALSE(browse.FindWidget(PictureBrowseScreen::kNextPageId)->IsDisabled());
    });
    // On the first page the place is the number in the file name.
    TapPicture(2);  // picture02: blue
    Then([this](PictureBrowseScreen& browse) {
      EXPECT_FALSE(browse.FindWidget(PictureBrowseScreen::kSetId)->IsDisabled());
      driver.SaveScreen("PictureBrowseScreen.Selected");
    });
    Tap(PictureBrowseScreen::kNextPageId);
    Then([](PictureBrowseScreen& browse) {
      EXPECT_EQ(browse.GetCurrentPage(), 2);
      EXPECT_EQ(browse.GetGrid()->GetItemCount(), 7);
      EXPECT_TRUE(browse.FindWidget(PictureBrowseScreen::kNextPageId)->IsDisabled());
      // The choice on the first page still counts.
      EXPECT_FALSE(browse.FindWidget(PictureBrowseScreen::kSetId)->IsDisabled());
    });
    // The second page starts at picture10, so place 6 is picture16.
    TapPicture(6);  // picture16: green
    Then([this](PictureBrowseScreen&) { driver.SaveScreen("PictureBrowseScreen.Page2"); });
    // SET closes the browse screen itself, so no BACK step follows.
    Tap(PictureBrowseScreen::kSetId);
  });

  ASSERT_EQ(store.GetCount(), 14);
  // The pictures were added in the order of the list: blue from page one, then green from page
  // two.
  EXPECT_EQ(store.GetLarge(12)->GetPixel(30, 20), MakeColour(0, 0, 255));
  EXPECT_EQ(store.GetLarge(13)->GetPixel(30, 20), MakeColour(0, 255, 0));
  // The file holds just the two added pictures, not the twelve the store started with.
  EXPECT_EQ(fs::file_size(*platform::MapDevicePath(game::kAvatarStoragePath)), 2u * 10200u);
  // The carousel chose the newest picture, and BACK kept that choice.
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 13);
}

// Dark caption pixels in the strip under a cell's picture.
int CaptionInk(const test_support::Picture& screen, const game::GlowGrid& grid, int place) {
  const framework::POINT corner = GridCellCorner(grid, place);
  // The picture, 28 pixels high, and the 13 below it are centred together in the cell. In a cell
  // 61 high the space above is (61 - 41) / 2 = 10, so the picture ends at 38 and rows 38 to 60 are
  // searched.
  const int pictureBottom = corner.y + (grid.GetCellHeight() - 28 - 13) / 2 + 28;
  int ink = 0;
  for (int y = pictureBottom; y < corner.y + grid.GetCellHeight(); ++y) {
    for (int x = corner.x; x < corner.x + grid.GetCellWidth(); ++x) {
      const std::uint16_t pixel = screen.At(x, y);
      // The screen has 16-bit pixels with six bits of green in the middle, 0 to 63. Pure red or
      // blue has no green and would count as dark too, so the search must start below the picture.
      const int green = (pixel >> 5) & 0x3F;
      if (green < 24) ++ink;
    }
  }
  return ink;
}

TEST_F(PictureBrowseTest, EachPictureHasItsFileNameUnderItAndTheExplanationIsClearOfTheTitle) {
  // Both files hold the same red picture, so a difference between the cells comes from the
  // captions.
  const auto bmp = test_pictures::BmpFile(68, 50, {24}, Solid({0, 0, 255}));
  WriteFile("a.bmp", bmp);
  WriteFile("b summer holiday at the lake.bmp", bmp);
  RunBrowse([&] {
    Then([this](PictureBrowseScreen& browse) {
      // One copy of the screen serves all the counts, so they compare the same moment.
      const test_support::Picture screen = driver.Screen();
      driver.SaveScreen("PictureBrowseScreen.Captions");
      const game::GlowGrid& grid = *browse.GetGrid();
      EXPECT_GT(CaptionInk(screen, grid, 0), 10) << "no caption under the first picture";
      EXPECT_GT(CaptionInk(screen, grid, 1), CaptionInk(screen, grid, 0))
          << "the long name is shorter than a.bmp";
      // The long name ends inside its own cell.
      EXPECT_EQ(CaptionInk(screen, grid, 2), 0);
      // The explanation's first line is not under the title bar.
      const framework::Widget* title = browse.FindWidget(11);
      const framework::Widget* text = browse.FindWidget(20);
      EXPECT_GE(text->GetRect()->top, title->GetRect()->bottom);
      EXPECT_LE(text->GetRect()->bottom, grid.GetRect()->top);
    });
    Tap(PictureBrowseScreen::kBackId);
  });
}

TEST_F(PictureBrowseTest, AnEmptyFolderSaysSoAndNothingCanBeSet) {
  // The test writes no file, so the search has nothing to find.
  RunBrowse([&] {
    Then([this](PictureBrowseScreen& browse) {
      EXPECT_TRUE(browse.GetFiles().empty());
      auto* message =
          static_cast<framework::Label*>(browse.FindWidget(PictureBrowseScreen::kMessageId));
      // The screen stays open with a message instead of closing, and BACK is still there to leave
      // it.
      EXPECT_EQ(message->GetText(), u"Folder is empty!");
      EXPECT_TRUE(message->IsVisible());
      EXPECT_TRUE(browse.FindWidget(PictureBrowseScreen::kSetId)->IsDisabled());
      EXPECT_TRUE(browse.GetGrid()->IsDisabled());
      EXPECT_FALSE(browse.FindWidget(PictureBrowseScreen::kBackId)->IsDisabled());
      driver.SaveScreen("PictureBrowseScreen.Empty");
    });
    Tap(PictureBrowseScreen::kBackId);
  });
  EXPECT_EQ(app->GetAvatarStore()->GetCount(), 12);
}

TEST_F(PictureBrowseTest, AnImportedPictureShowsOnTheTable) {
  // The table is not among the screens that SetUp registers, and the tap on the menu below needs
  // it.
  table::RegisterStandaloneTable(*app);
  // Blue 20, green 40, red 230; the check at the table names the same colour in the order red,
  // green, blue.
  WriteFile("me.bmp", test_pictures::BmpFile(120, 90, {24}, Solid({20, 40, 230})));
  RunBrowse([this] {
    TapPicture(0);
    Tap(PictureBrowseScreen::kSetId);
  });
  // The first added picture follows the twelve at the start and becomes the user's choice.
  ASSERT_EQ(app->GetSettings().GetAvatarIndex(), 12);

  // The table asks for the first buy-in over itself; the user's seat shows by then.
  driver.WhenIdle([this] {
    framework::Form* table = app->GetTableScreen();
    ASSERT_NE(table, nullptr);
    auto* seat = dynamic_cast<framework::Picture*>(table->FindWidget(table::ids::kSeatPicture));
    ASSERT_NE(seat, nullptr);
    // Compares pointers: the seat shows the store's own small bitmap, not a copy with the same
    // look.
    EXPECT_EQ(seat->GetBitmap(), app->GetAvatarStore()->GetSmall(12));
    EXPECT_EQ(seat->GetBitmap()->GetPixel(10, 10), MakeColour(230, 40, 20));
    driver.SaveScreen("PictureBrowseScreen.OnTheTable");
    // The buy-in is ended here because it lies over the table and no other step answers it.
    if (framework::Form* buyIn = table->GetActiveChild()) buyIn->EndModal(2);
  });
  // Tapped after the step above is queued, so that step finds the table open.
  TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kStandaloneId);
  driver.RunUntilIdle();
}

}  // namespace
}  // namespace social_tests
