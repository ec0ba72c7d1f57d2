#pragma once
// "Browse": makes the user's picture files into player pictures. It searches "\My Documents"
// and its subfolders once, after it has appeared with a wait text, makes every bitmap and
// JPEG file it can read into the three picture sizes, and offers them page by page with the
// file names as captions; SET adds every selected one to the picture store and writes the
// store's file. It ends with 1 after SET and 2 after BACK.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "social/avatar_pictures.h"
#include "social/picture_page_screen.h"

namespace social {

// One picture file found.
struct BrowsedFile {
  std::u16string path;    // folder, "\" and name: the picture's key in the grid
  std::u16string name;    // the caption
  bool selected = false;  // as it was when its page was last left
};

// Files larger than this are left unread: no picture the decoders take needs more.
inline constexpr std::uint32_t kMaxPictureFileBytes = 64u * 1024 * 1024;
// Pictures larger than this both ways are refused.
inline constexpr int kMaxBrowsedSide = 700;

class PictureBrowseScreen : public PicturePageScreen {
 public:
  static constexpr std::int32_t kMessageId = 18;

  PictureBrowseScreen(framework::Form* parent, game::App& app);
  ~PictureBrowseScreen() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  int Draw(Canvas* canvas) override;

  // Searches the folder and its subfolders; false when it cannot be searched.
  bool ScanPictureFolder(const std::u16string& folder);
  // True when the file became a picture (then it is kept).
  bool LoadPictureFile(const BrowsedFile& file);
  void ShowPage();
  void SaveSelections();

  const std::vector<BrowsedFile>& GetFiles() const { return files_; }

 protected:
  void OnFirstPage() override;
  void OnPreviousPage() override;
  void OnNextPage() override;
  void OnLastPage() override;
  void OnBack() override;
  void OnSet() override;

 private:
  void OnScan();
  void GoToPage(std::int32_t page);
  void ShowMessage(std::u16string_view text);

  std::vector<BrowsedFile> files_;
  std::vector<std::unique_ptr<AvatarPictures>> pictures_;  // index-aligned with files_
  bool scanPending_ = true;
  bool waitShown_ = false;
};

// Whether a file name is one the search takes, and which decoder reads it (0: none).
bool IsPictureFileName(std::u16string_view name);
int PictureTypeOfName(std::u16string_view name);

}  // namespace social
