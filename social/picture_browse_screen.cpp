/*
 * Fills a picture grid from the user's files in stages. When the screen is shown, OnMessage sets
 * waitShown_ and repaints; Draw puts up the wait text and posts kStartScan; that message runs
 * OnScan, which walks the folder tree, decodes the usable files and shows page 1. From then on
 * files_ and pictures_ share one index, and the page number decides which slice of them is in the
 * grid. Ticks on the shown page live in the grid, so SaveSelections must copy them to files_
 * before the grid is emptied or SET uses them.
 */
#include "social/picture_browse_screen.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_store.h"
#include "game/glow_grid.h"
#include "game/sound_effect_ids.h"
#include "graphics/canvas.h"
#include "graphics/decoded_picture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"

namespace social {
namespace {

constexpr std::u16string_view kPictureFolder = u"\\My Documents";
constexpr std::u16string_view kPleaseWait = u"Please Wait...";
constexpr std::u16string_view kFolderEmpty = u"Folder is empty!";
// The posted message that starts the search once the wait text is on the display.
constexpr std::uint32_t kStartScan = platform::WM_QUERYOPEN;
constexpr std::uint32_t kWaitPauseMs = 10;

const PicturePageScreen::Layout kLayout{
    .backgroundId = 2,
    .titleBarId = 11,
    .textId = 20,
    .separatorId = 12,
    .pageLabelId = 10,
    .previousPageId = 8,
    .lastPageId = 16,
    .title = u"Browse",
    .text = u"USE THE CAMERA TO TAKE A PICTURE\n AND USE AS YOUR PICTURE.",
    .captionColour = 0,
    .backStartsDisabled = false,
};

bool Contains(std::u16string_view name, std::u16string_view part) {
  return name.find(part) != std::u16string_view::npos;
}

// The whole file, or nothing when it cannot be read, is empty or too large to be a picture.
std::vector<std::uint8_t> ReadWholeFile(const std::u16string& path) {
  const platform::FileHandle file = platform::CreateFile(
      path, platform::GENERIC_READ, 0, platform::OPEN_EXISTING, platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) return {};
  const std::uint32_t size = platform::GetFileSize(file);
  std::vector<std::uint8_t> bytes;
  // The size is judged before the buffer is allocated. 0xFFFFFFFF is the failure value of
  // GetFileSize; the limit works out to 67108864 bytes, and a file of exactly that size is still
  // read.
  if (size != 0 && size != 0xFFFFFFFF && size <= kMaxPictureFileBytes) {
    bytes.resize(size);
    std::uint32_t done = 0;
    // A short read counts as a failure, so the caller has to test only for an empty result.
    if (!platform::ReadFile(file, bytes.data(), size, &done) || done != size) bytes.clear();
  }
  platform::CloseFile(file);
  return bytes;
}

bool IsTooLarge(int width, int height) {
  // Both sides must exceed 700: 701 by 701 is refused, while 3000 by 700 passes.
  return width > kMaxBrowsedSide && height > kMaxBrowsedSide;
}

}  // namespace

bool IsPictureFileName(std::u16string_view name) {
  for (std::u16string_view part : {u".bmp", u".jpg", u".png", u".BMP", u".JPG", u".PNG"}) {
    if (Contains(name, part)) return true;
  }
  return false;
}

int PictureTypeOfName(std::u16string_view name) {
  if (Contains(name, u".bmp") || Contains(name, u".BMP")) return PICTURE_BMP;
  if (Contains(name, u".jpg") || Contains(name, u".JPG")) return PICTURE_JPEG;
  // PNG files are found but never become pictures.
  return 0;
}

PictureBrowseScreen::PictureBrowseScreen(framework::Form* parent, game::App& app)
    : PicturePageScreen(parent, app, kLayout) {
  // One label carries both the wait text and the empty-folder text; ShowMessage finds it again by
  // kMessageId.
  auto* message = new framework::Label(kMessageId, 41, 40, 238, 172, this);
  message->CreateFont(u"Arial", 12, 5, 400, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
  message->SetTextColor(0);
  message->SetFormat(platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  AddWidget(6, message);
}

// The grid's entries were made from raw pointers to pictures that pictures_ owns, and pictures_ is
// destroyed before the base class part of the screen. Emptying the grid here removes the entries
// while their pictures still exist.
PictureBrowseScreen::~PictureBrowseScreen() { grid_->RemoveAll(); }

framework::LRESULT PictureBrowseScreen::OnMessage(framework::Application* app,
                                                  std::uint32_t message, framework::WPARAM wParam,
                                                  framework::LPARAM lParam, std::int32_t* handled) {
  *handled = 0;
  if (message == framework::MSG_NOTIFY) {
    *handled = 1;
    return 0;
  }
  if (message == framework::MSG_SHOWN) {
    waitShown_ = true;
    Repaint();
  } else if (message == kStartScan && scanPending_) {
    OnScan();
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

int PictureBrowseScreen::Draw(Canvas* canvas) {
  Form::Draw(canvas);
  if (waitShown_) {
    canvas->BeginUpdate(nullptr, nullptr);
    ShowMessage(kPleaseWait);
    platform::Sleep(kWaitPauseMs);
    canvas->EndUpdate(nullptr);
  }
  // Posting instead of calling lets this draw finish before the long search begins. Each further
  // draw before the search posts again; OnMessage ignores the surplus because OnScan clears
  // scanPending_.
  if (scanPending_) framework::PostAppMessage(kStartScan, 0, 0);
  return 1;
}

void PictureBrowseScreen::ShowMessage(std::u16string_view text) {
  auto* message = static_cast<framework::Label*>(FindWidget(kMessageId));
  message->SetText(text);
  message->SetVisible(true);
  framework::RedrawOnDisplay(message);
}

void PictureBrowseScreen::OnScan() {
  // Cleared before the walk, which calls Repaint: a Draw with the flag still set would post
  // another search.
  scanPending_ = false;
  // The result can be ignored: a folder that cannot be searched leaves files_ empty and is
  // reported like an empty one.
  ScanPictureFolder(std::u16string(kPictureFolder));
  currentPage_ = 1;
  // Page 0 means that no page is in the grid yet, so the first SaveSelections reads nothing from
  // it.
  shownPage_ = 0;
  pages_ = PagesFor(files_.size());
  waitShown_ = false;
  if (!files_.empty()) {
    grid_->SetDisabled(false);
    ShowPage();
  } else {
    ShowMessage(kFolderEmpty);
    EnableButton(kSetId, false);
    grid_->SetDisabled(true);
  }
  EnableButton(kNextPageId, pages_ >= 2);
  EnableButton(kLayout.lastPageId, pages_ >= 2);
  EnableButton(kBackId, true);
  Repaint();
}

// Folder links are never listed, so the walk cannot go in circles or leave the folder.
bool PictureBrowseScreen::ScanPictureFolder(const std::u16string& folder) {
  platform::FindData entry;
  platform::FindHandle search = platform::FindFirstFile(folder + u"\\*.*", &entry);
  if (search == nullptr) return false;
  do {
    // In a do-while loop, continue still evaluates the condition, so the next entry is fetched.
    // Without this test "." would send the walk into the same folder again and again.
    if (entry.name.empty() || entry.name == u"." || entry.name == u"..") continue;
    const std::u16string path = folder + u"\\" + entry.name;
    if (entry.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) {
      // The subfolder's pictures join the list at this point, and one that cannot be searched is
      // passed over. The hidden and temporary attributes are tested for files only, so hidden
      // folders are walked too.
      ScanPictureFolder(path);
      Repaint();
    } else if ((entry.attributes &
                (platform::FILE_ATTRIBUTE_TEMPORARY | platform::FILE_ATTRIBUTE_HIDDEN)) == 0 &&
               IsPictureFileName(entry.name)) {
      LoadPictureFile({path, entry.name, false});
      Repaint();
    }
  } while (platform::FindNextFile(search, &entry));
  platform::FindClose(search);
  // This runs at the end of each subfolder as well; a Draw made while waitShown_ is still set puts
  // the text back.
  if (framework::Widget* message = FindWidget(kMessageId)) message->SetVisible(false);
  return true;
}

// The tests run from cheap to dear: the name, the file's size, the dimensions read from its data,
// and only then the full decoding.
bool PictureBrowseScreen::LoadPictureFile(const BrowsedFile& file) {
  const int type = PictureTypeOfName(file.name);
  if (type == 0) return false;
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file.path);
  if (bytes.empty()) return false;
  // A picture refused for its size is not decoded at all.
  int width = 0;
  int height = 0;
  if (!DecodedPicture::ReadPictureSize(bytes.data(), bytes.size(), type, width, height) ||
      IsTooLarge(width, height))
    return false;
  DecodedPicture picture;
  if (!picture.DecodePicture(bytes.data(), bytes.size(), type) ||
      IsTooLarge(picture.GetWidth(), picture.GetHeight()))
    return false;
  std::unique_ptr<AvatarPictures> sizes = MakeAvatarPictures(picture, SmallerSizesFrom::kPicture);
  if (sizes == nullptr) return false;
  // Both lists grow together, after the last test that can fail. This keeps their indexes aligned
  // and the entries of pictures_ non-null, which ShowPage and OnSet rely on.
  pictures_.push_back(std::move(sizes));
  files_.push_back({file.path, file.name, false});
  return true;
}

void PictureBrowseScreen::SaveSelections() {
  if (shownPage_ > 0) {
    for (std::size_t i = PageStart(shownPage_); i < PageEnd(shownPage_, files_.size()); ++i)
      files_[i].selected = grid_->IsKeySelected(files_[i].path);
  }
  shownPage_ = currentPage_;
}

void PictureBrowseScreen::ShowPage() {
  SaveSelections();
  grid_->RemoveAll();
  for (std::size_t i = PageStart(currentPage_); i < PageEnd(currentPage_, files_.size()); ++i) {
    // The path is the key because files in different folders may share a name.
    grid_->AddPicture(files_[i].path, files_[i].name, pictures_[i]->medium.get(), 0, -1);
    if (files_[i].selected) grid_->SetKeySelected(files_[i].path, true);
  }
  ShowPaging();
}

void PictureBrowseScreen::GoToPage(std::int32_t page) {
  app_.PlayEffect(game::SFX_CLICK);
  // The inner max keeps the upper bound at 1 when pages_ is 0, as std::clamp needs a range that is
  // not reversed. On page 3 of 3, a request for page 4 shows page 3 again.
  currentPage_ = std::clamp(page, 1, std::max(pages_, 1));
  ShowPage();
}

void PictureBrowseScreen::OnFirstPage() { GoToPage(1); }

void PictureBrowseScreen::OnPreviousPage() {
  waitShown_ = false;
  GoToPage(currentPage_ - 1);
}

void PictureBrowseScreen::OnNextPage() {
  waitShown_ = false;
  GoToPage(currentPage_ + 1);
}

void PictureBrowseScreen::OnLastPage() { GoToPage(pages_); }

void PictureBrowseScreen::OnBack() {
  app_.PlayEffect(game::SFX_CLICK);
  EndModal(kBackResult);
}

void PictureBrowseScreen::OnSet() {
  app_.PlayEffect(game::SFX_CLICK);
  if (!files_.empty()) {
    SaveSelections();
    game::AvatarStore& store = *app_.GetAvatarStore();
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (files_[i].selected) AddCopiesToStore(*pictures_[i], store);
    }
    // The store is written once, after all copies are in, and also when nothing was ticked.
    store.LoadOrSave(true);
  }
  EndModal(kSetResult);
}

}  // namespace social
