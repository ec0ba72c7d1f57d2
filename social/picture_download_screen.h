#pragma once
// "Download": takes player pictures from the club's collection. It makes sure a session to
// the club exists (the login screen runs over it when there is none), asks once for the list
// of picture names, fetches the pictures of the page shown one after the other under a wait
// box, and offers them page by page with their names as captions; SET adds the selected ones
// to the picture store and writes the store's file. It ends with 1 after SET, and with 2
// after BACK, a login given up or a lost connection.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/avatar_pictures.h"
#include "social/picture_page_screen.h"

namespace game {
class MessageBoxDialog;
}

namespace social {

// One name of the club's list.
struct RevoPictureName {
  std::string name;  // in the device's code page
  bool selected = false;
  bool downloaded = false;
};

class PictureDownloadScreen : public PicturePageScreen {
 public:
  static constexpr std::int32_t kWaitDialogId = 12;
  // Wait-box results besides the page done (1) and CANCEL (2).
  static constexpr std::int32_t kConnectionLost = 100;
  static constexpr std::int32_t kSignedInElsewhere = 200;
  static constexpr std::int32_t kTableConnectionEvent = 300;
  // Past this many fetched pages, paging on frees the pictures it leaves behind.
  static constexpr std::int32_t kPagesKept = 3;

  PictureDownloadScreen(framework::Form* parent, game::App& app);
  ~PictureDownloadScreen() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  int Draw(Canvas* canvas) override;

  std::int32_t OnNetMessage(online::NetSession* session, const online::Packet& packet) override;
  std::int32_t OnConnectionEvent(online::NetSession* session, std::int32_t status) override;

  void EnsureSession();
  void RequestPicturePage();
  void ShowPage();
  void SaveSelections();

  const std::vector<RevoPictureName>& GetNames() const { return names_; }
  bool IsListKnown() const { return listKnown_; }
  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 protected:
  void OnFirstPage() override;
  void OnPreviousPage() override;
  void OnNextPage() override;
  void OnLastPage() override;
  void OnBack() override;
  void OnSet() override;

 private:
  bool AtOnlineTable() const;
  game::NetListener* TableListener() const;
  void OnNameList(const online::Packet& packet);
  std::int32_t OnPicture(const online::Packet& packet);
  // The next picture of the page, or the end of the page's wait.
  void FetchNextOrFinish();
  void EndWait(std::int32_t result);
  void RunWaitBox();
  void ShowNotice(std::u16string_view text);
  // Frees the pictures of the names from first to the page's end, to be fetched again.
  void ForgetPage(std::int32_t page);
  void GoToPage(std::int32_t page);

  bool drawingSuppressed_ = false;
  std::unique_ptr<framework::Form> loginScreen_;
  std::vector<RevoPictureName> names_;
  std::vector<std::unique_ptr<AvatarPictures>> pictures_;  // index-aligned with names_
  bool listKnown_ = false;
  std::unique_ptr<game::MessageBoxDialog> waitBox_;
  std::size_t fetchIndex_ = 0;
  std::int32_t fetchedPages_ = 0;
  std::size_t fetchedCount_ = 0;
};

}  // namespace social
