/*
 * Fetches a collection of pictures over the game session and offers it page by page. EnsureSession
 * logs in if there is no client, then RequestPicturePage asks for the name list or for the page's
 * first picture and blocks in RunWaitBox. While that box is up, OnNetMessage receives the answers:
 * the list leads to the first picture request, and each picture leads to the next until the page
 * ends. EndWait then closes the box with a result code, and RunWaitBox decides from it whether to
 * show the page or leave. names_ and pictures_ share one index, and a null picture marks an entry
 * with nothing to show.
 */
#include "social/picture_download_screen.h"

#include <algorithm>

#include "engine/game_table.h"
#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_store.h"
#include "game/glow_grid.h"
#include "game/message_box_dialog.h"
#include "game/net_listener.h"
#include "game/net_session_holder.h"
#include "game/sound_effect_ids.h"
#include "graphics/decoded_picture.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/login_screen.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "platform/format.h"
#include "platform/text_codec.h"

namespace social {
namespace {

constexpr std::u16string_view kDownloading = u"Downloading pictures";
constexpr std::u16string_view kConnectionLostText =
    u"Connection lost and unable to restore. Please try again later.";
constexpr std::u16string_view kSignedInElsewhereText = u"You have signed in on another device.";

// The banner's font has capitals only, so the club's name is written in them.
const PicturePageScreen::Layout kLayout{
    .backgroundId = 2,
    .titleBarId = 13,
    .textId = 15,
    .separatorId = 14,
    .pageLabelId = 11,
    .previousPageId = 10,
    .lastPageId = 8,
    .title = u"Download",
    .text = u"DOWNLOAD PICTURES FROM REVO ZENTARO\n AND USE AS YOUR PICTURE.",
    .captionColour = 0xC00000,
    .backStartsDisabled = true,
};

// Connection statuses of the session.
constexpr std::int32_t kStatusLost = 2;
constexpr std::int32_t kStatusSignedInElsewhere = 4;
constexpr std::int32_t kStatusCouldNotConnect = 11;

// Looked up anew at each use, since there may be no client before the login or after the session
// has ended; callers test for null.
online::GameNetClient* Client() { return online::AppNetClient(); }

}  // namespace

PictureDownloadScreen::PictureDownloadScreen(framework::Form* parent, game::App& app)
    : PicturePageScreen(parent, app, kLayout) {}

PictureDownloadScreen::~PictureDownloadScreen() {
  // The grid's entries were made from raw pointers to pictures owned by pictures_, so they are
  // removed while those pictures still exist.
  grid_->RemoveAll();
  game::NetSessionHolder& sessions = app_.GetNetSession();
  if (online::GameNetClient* client = Client()) {
    if (AtOnlineTable()) {
      // RequestPicturePage made this screen the listener. The table gets its place back here, or
      // the client would keep pointing to a destroyed screen.
      client->SetListener(TableListener());
    } else {
      // The session was opened for the download alone.
      sessions.End(1);
    }
  }
}

bool PictureDownloadScreen::AtOnlineTable() const {
  return app_.GetTableScreen() != nullptr && app_.GetTableModel() != nullptr &&
         app_.GetTableModel()->IsOnline();
}

game::NetListener* PictureDownloadScreen::TableListener() const {
  // The cast gives null when there is no table screen or when it is not a listener, so callers
  // must test the result.
  return dynamic_cast<game::NetListener*>(app_.GetTableScreen());
}

framework::LRESULT PictureDownloadScreen::OnMessage(framework::Application* app,
                                                    std::uint32_t message, framework::WPARAM wParam,
                                                    framework::LPARAM lParam,
                                                    std::int32_t* handled) {
  *handled = 0;
  if (message == platform::WM_KEYDOWN || message == platform::WM_KEYUP ||
      framework::IsPenDown(message) || framework::IsPenUp(message)) {
    EnableSetFromGrid();
    *handled = 1;
    return 0;
  }
  if (message == framework::MSG_NOTIFY) {
    *handled = 1;
    return 0;
  }
  // EnsureSession runs the login and the wait box modally, so OnScreenEvent sees this message only
  // after both are over.
  if (message == framework::MSG_SHOWN) EnsureSession();
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

// While the login runs over this screen only the login is drawn, and after BACK nothing.
int PictureDownloadScreen::Draw(Canvas* canvas) {
  if (!drawingSuppressed_) return Form::Draw(canvas);
  if (framework::Form* child = GetActiveChild()) return child->Draw(canvas);
  return 0;
}

void PictureDownloadScreen::EnsureSession() {
  drawingSuppressed_ = false;
  if (Client() == nullptr) {
    loginScreen_ = std::make_unique<online::LoginScreen>(app_, this);
    drawingSuppressed_ = true;
    const std::int32_t result = loginScreen_->DoModal();
    loginScreen_.reset();
    drawingSuppressed_ = false;
    // The client is checked again because the login can end without leaving one, whatever its
    // result.
    if (result == 2 || Client() == nullptr) {
      EndModal(kBackResult);
      return;
    }
  }
  currentPage_ = 1;
  shownPage_ = 0;
  RequestPicturePage();
}

void PictureDownloadScreen::RequestPicturePage() {
  online::GameNetClient* client = Client();
  if (client == nullptr) return;
  // Must come before the requests below, so that their answers arrive at this screen.
  client->SetListener(this);
  EnableButton(kSetId, false);
  EnableButton(kBackId, false);
  if (listKnown_) {
    // An index past the end occurs with an empty collection: 0 >= 0 takes the branch that shows
    // the page without asking for anything.
    fetchIndex_ = PageStart(currentPage_);
    // A page fetched before is shown as it is.
    if (fetchIndex_ >= names_.size() || names_[fetchIndex_].downloaded) {
      EnableButton(kBackId, true);
      ShowPage();
      return;
    }
    client->RequestPicture(names_[fetchIndex_].name);
  } else {
    // Only the list is asked for here; OnNameList sends the first picture request once the names
    // are known.
    client->RequestPictureList();
    Repaint();
  }
  // The count starts at the page's first index, not at 0, and OnPicture adds to it while the wait
  // box runs. It therefore has to be set before RunWaitBox blocks.
  fetchedCount_ = PageStart(currentPage_);
  RunWaitBox();
}

void PictureDownloadScreen::RunWaitBox() {
  // A non-null waitBox_ also tells OnPicture, EndWait and OnConnectionEvent that a download is
  // being waited for.
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kWaitDialogId, game::kButtonsCancel, this);
  waitBox_->SetText(kDownloading);
  waitBox_->ShowGreenProgress();
  const std::int32_t result = waitBox_->DoModal();
  // Gone before the result is handled, so an event that arrives during a notice finds no wait to
  // end.
  waitBox_.reset();
  switch (result) {
    case kConnectionLost:
      ShowNotice(kConnectionLostText);
      EndModal(kBackResult);
      break;
    case kSignedInElsewhere:
      ShowNotice(kSignedInElsewhereText);
      EndModal(kBackResult);
      break;
    case kTableConnectionEvent:
      // The screen has already been ended.
      break;
    // Reached when the page is complete and also when the user cancels; in the second case the
    // pictures that have arrived so far are shown.
    default:
      EnableButton(kBackId, true);
      ShowPage();
      break;
  }
}

void PictureDownloadScreen::ShowNotice(std::u16string_view text) {
  game::RunMessageBox(kWaitDialogId, game::kButtonsOk, this, text);
}

// Does nothing when no wait is running. The box is only told to end here; RunWaitBox destroys it
// after DoModal has returned, so callers further up may still be using it.
void PictureDownloadScreen::EndWait(std::int32_t result) {
  if (waitBox_ == nullptr) return;
  waitBox_->StopProgress();
  waitBox_->EndModal(result);
}

std::int32_t PictureDownloadScreen::OnNetMessage(online::NetSession* session,
                                                 const online::Packet& packet) {
  if (packet.GetType() != online::PACKET_PICTURES) {
    // This screen has taken the table's place as listener, so packets that are not about pictures
    // are handed on to keep the table's game up to date.
    game::NetListener* table = TableListener();
    return table != nullptr ? table->OnNetMessage(session, packet) : 1;
  }
  switch (online::FieldInt(packet.GetBody(), 0)) {
    case online::PICTURES_LIST:
      // A repeated list is ignored, because OnNameList would drop the pictures and selections
      // gathered so far.
      if (!listKnown_) OnNameList(packet);
      return 1;
    case online::PICTURES_ONE:
      return OnPicture(packet);
    default:
      return 1;
  }
}

void PictureDownloadScreen::OnNameList(const online::Packet& packet) {
  Repaint();
  const online::ChunkList& body = packet.GetBody();
  names_.clear();
  // Field 0 holds the kind of message, so names start at field 1: a body of 4 fields gives 3
  // names.
  for (std::uint32_t field = 1; field < body.Count(); ++field)
    names_.push_back({online::FieldText(body, field), false, false});
  listKnown_ = true;
  // Every name has its place for its pictures from now on.
  pictures_.clear();
  // Each entry starts as null, since the list was emptied just before.
  pictures_.resize(names_.size());
  fetchedPages_ = 0;
  pages_ = PagesFor(names_.size());
  fetchedCount_ = PageStart(currentPage_);
  fetchIndex_ = PageStart(currentPage_);
  if (fetchIndex_ >= names_.size()) {
    // An empty collection: the page is done at once.
    EndWait(1);
    return;
  }
  if (online::GameNetClient* client = Client()) client->RequestPicture(names_[fetchIndex_].name);
}

std::int32_t PictureDownloadScreen::OnPicture(const online::Packet& packet) {
  // A picture that comes in after the user has cancelled finds no wait box and is dropped.
  if (!listKnown_ || waitBox_ == nullptr || fetchIndex_ >= names_.size()) return 0;
  const online::ChunkList& body = packet.GetBody();
  // The number counts from 1 through the whole collection, not within the page: index 9 reads
  // "picture 10".
  waitBox_->SetText(
      platform::Format(u"Downloading \n picture %d", static_cast<int>(fetchIndex_ + 1)));
  Repaint();
  // The answer to the picture asked for, and to no other.
  if (online::FieldText(body, 1) != names_[fetchIndex_].name) return 0;
  const std::span<const std::uint8_t> file = online::FieldBytes(body, 3);
  DecodedPicture picture;
  std::unique_ptr<AvatarPictures> sizes;
  if (picture.DecodePicture(file.data(), file.size(), PICTURE_BMP))
    sizes = MakeAvatarPictures(picture, SmallerSizesFrom::kLargeSize);
  // A picture that does not decode is left out, and the page goes on without it.
  pictures_[fetchIndex_] = std::move(sizes);
  // Set even when decoding failed. RequestPicturePage looks at the page's first entry, and a page
  // starting with a broken picture would otherwise be fetched again on every visit.
  names_[fetchIndex_].downloaded = true;
  names_[fetchIndex_].selected = false;
  ++fetchedCount_;
  FetchNextOrFinish();
  return 1;
}

// Pictures are requested strictly one after another. If the page ends before index 9, the answer
// for index 7 leads to a request for 8, and the answer for 8 ends the wait.
void PictureDownloadScreen::FetchNextOrFinish() {
  const std::size_t pageEnd = PageEnd(currentPage_, names_.size());
  if (fetchIndex_ + 1 < pageEnd) {
    ++fetchIndex_;
    if (online::GameNetClient* client = Client()) client->RequestPicture(names_[fetchIndex_].name);
    return;
  }
  // Counts only pages fetched to their end; a cancelled one does not get here.
  ++fetchedPages_;
  EndWait(1);
}

void PictureDownloadScreen::SaveSelections() {
  if (shownPage_ > 0) {
    for (std::size_t i = PageStart(shownPage_); i < PageEnd(shownPage_, names_.size()); ++i) {
      // Entries without a picture were never put in the grid, so there is no tick to read. This
      // also covers a page that OnLastPage has just forgotten. The key must be converted exactly
      // as in ShowPage.
      if (pictures_[i] != nullptr)
        names_[i].selected = grid_->IsKeySelected(platform::CodePageToUtf16(names_[i].name));
    }
  }
  shownPage_ = currentPage_;
}

// Selections made earlier on the page are shown again, as on the browse screen.
void PictureDownloadScreen::ShowPage() {
  SaveSelections();
  // With a count of 0, as for an empty collection, the grid is left alone.
  if (fetchedCount_ != 0) {
    grid_->RemoveAll();
    for (std::size_t i = PageStart(currentPage_); i < PageEnd(currentPage_, names_.size()); ++i) {
      if (pictures_[i] == nullptr) continue;
      const std::u16string key = platform::CodePageToUtf16(names_[i].name);
      grid_->AddPicture(key, key, pictures_[i]->medium.get(), 0, -1);
      if (names_[i].selected) grid_->SetKeySelected(key, true);
    }
  }
  EnableSetFromGrid();
  ShowPaging();
}

// Returns the page to its state before fetching, so the next visit requests it again; ticks made
// on it are lost and SET will not add its pictures.
void PictureDownloadScreen::ForgetPage(std::int32_t page) {
  for (std::size_t i = PageStart(page); i < PageEnd(page, names_.size()); ++i) {
    pictures_[i].reset();
    names_[i].downloaded = false;
    names_[i].selected = false;
  }
  --fetchedPages_;
}

void PictureDownloadScreen::GoToPage(std::int32_t page) {
  currentPage_ = std::clamp(page, 1, std::max(pages_, 1));
  RequestPicturePage();
}

void PictureDownloadScreen::OnFirstPage() {
  app_.PlayEffect(game::SFX_CLICK);
  GoToPage(1);
}

void PictureDownloadScreen::OnPreviousPage() {
  app_.PlayEffect(game::SFX_CLICK);
  GoToPage(currentPage_ - 1);
}

// Only a few pages of pictures are kept: going on frees the page after the current one.
void PictureDownloadScreen::OnNextPage() {
  app_.PlayEffect(game::SFX_CLICK);
  if (fetchedPages_ > kPagesKept) ForgetPage(currentPage_ + 1);
  GoToPage(currentPage_ + 1);
}

void PictureDownloadScreen::OnLastPage() {
  app_.PlayEffect(game::SFX_CLICK);
  if (fetchedPages_ > kPagesKept) {
    // The current page is the one in the grid, so the grid is emptied as well; its entries were
    // made from the pictures freed here.
    ForgetPage(currentPage_);
    grid_->RemoveAll();
  }
  GoToPage(pages_);
}

void PictureDownloadScreen::OnBack() {
  app_.PlayEffect(game::SFX_CLICK);
  drawingSuppressed_ = true;
  EndModal(kBackResult);
}

void PictureDownloadScreen::OnSet() {
  app_.PlayEffect(game::SFX_CLICK);
  if (listKnown_) {
    SaveSelections();
    game::AvatarStore& store = *app_.GetAvatarStore();
    for (std::size_t i = 0; i < names_.size(); ++i) {
      // Covers all pages, not just the shown one; the null test leaves out entries whose pictures
      // failed to decode.
      if (names_[i].selected && pictures_[i] != nullptr) AddCopiesToStore(*pictures_[i], store);
    }
    store.LoadOrSave(true);
  }
  EndModal(kSetResult);
}

std::int32_t PictureDownloadScreen::OnConnectionEvent(online::NetSession* session,
                                                      std::int32_t status) {
  if (AtOnlineTable()) {
    // Its own code keeps RunWaitBox from showing a notice or ending the screen a second time. The
    // table then receives the event and reacts to it itself.
    EndWait(kTableConnectionEvent);
    EndModal(kBackResult);
    game::NetListener* table = TableListener();
    return table != nullptr ? table->OnConnectionEvent(session, status) : 0;
  }
  if (status == kStatusLost || status == kStatusCouldNotConnect) {
    // With the box up, only the wait is ended, and RunWaitBox shows the notice once the box is
    // gone. Without it, the notice is shown here directly.
    if (waitBox_ != nullptr) {
      EndWait(kConnectionLost);
    } else {
      ShowNotice(kConnectionLostText);
      EndModal(kBackResult);
    }
  } else if (status == kStatusSignedInElsewhere) {
    app_.GetNetSession().End(0);
    if (waitBox_ != nullptr) {
      EndWait(kSignedInElsewhere);
    } else {
      ShowNotice(kSignedInElsewhereText);
      EndModal(kBackResult);
    }
  }
  return 0;
}

}  // namespace social
