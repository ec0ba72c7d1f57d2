// The login screen's update offer: the question, the download chunk by chunk with its
// progress, and the installer's start once the file is complete.
#include "framework/app/application.h"
#include "game/app.h"
#include "game/message_box_dialog.h"
#include "online/app_session.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/login_screen.h"
#include "online/update_downloader.h"
#include "online/update_file_name.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/resources.h"

namespace online {
namespace {

constexpr int kProgramNameString = 1;
constexpr int kOfferString = 23;
constexpr int kMandatoryOfferString = 28;
constexpr int kCannotDownloadString = 32;
constexpr int kCompleteString = 33;
constexpr int kProgressString = 34;
constexpr std::u16string_view kAccountDownloadText = u"Downloading ...";
constexpr std::u16string_view kWriteFailedText = u"Could not write to file. Please try again.";
constexpr std::uint32_t kWriteFailedPauseMs = 1500;
constexpr std::size_t kMaxFileId = 99;
constexpr std::size_t kMaxFileName = 259;

std::u16string Progress(std::int32_t percent) {
  return platform::Format(platform::LoadString(kProgressString), percent);
}

}  // namespace

// Fields are read by position, 2 to 8, and the two names are cut to 99 and 259 characters. Nothing
// is judged here; DownloadUpdate checks the count and the size before it starts a download.
void LoginScreen::KeepAnnouncement(const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  updateFileId_ = FieldText(body, 2).substr(0, kMaxFileId);
  latestVersion_ = FieldInt(body, 3);
  updateFileName_ = FieldText(body, 4).substr(0, kMaxFileName);
  updateSize_ = FieldInt(body, 5);
  minVersion_ = FieldInt(body, 6);
  chunkCount_ = FieldInt(body, 7);
  updateSignature_ = FieldText(body, 8);
}

// A positive chunkCount_ also keeps the division in ShowProgress defined.
bool LoginScreen::AnnouncementIsSound() const {
  return chunkCount_ > 0 && updateSize_ > 0 && updateSize_ <= kMaxUpdateSize;
}

LoginScreen::Outcome LoginScreen::OfferUpdate() {
  const std::int32_t promo = WaitForPromo();
  waitBox_.reset();
  // The promotion is fetched first, over the session that is still open, so a lost or refused
  // connection ends the offer before any question is asked.
  if (promo == kLoginLost || promo == kLoginRefused) {
    EndSession();
    return ConnectionNotAvailable(true);
  }
  // With minVersion_ 120, version 119 must update, while version 120 may decline and still go on
  // logged in.
  const bool mandatory = OwnVersion() < minVersion_;
  // The size is shown in units of 1024 bytes, so 2097152 bytes reach the text as 2048.0.
  const std::u16string question = platform::Format(
      platform::LoadString(mandatory ? kMandatoryOfferString : kOfferString),
      platform::LoadString(kProgramNameString), static_cast<double>(updateSize_) / 1024.0);
  if (game::RunMessageBox(kWaitDialogId, game::kButtonsYesNo, this, question) == game::IDYES) {
    return DownloadUpdate();
  }
  if (!mandatory) return Outcome::kLoggedIn;
  EndSession();
  FocusOutEdits();
  return Outcome::kLeave;
}

LoginScreen::Outcome LoginScreen::DownloadUpdate() {
  auto box = std::make_unique<game::MessageBoxDialog>(kWaitDialogId, game::kButtonsCancel, this);
  box->SetText(guest_ ? Progress(0) : std::u16string(kAccountDownloadText));
  // The session is looked up at each request instead of being captured, so a request made when
  // there is none is simply dropped.
  downloader_ = std::make_unique<UpdateDownloader>([this](std::int32_t chunk) {
    if (GameNetClient* session = Session()) session->RequestUpdateChunk(updateFileId_, chunk);
  });
  downloader_->SetTotalSize(updateSize_);
  downloader_->SetSignature(updateSignature_);

  bool downloading = false;
  if (AnnouncementIsSound() && downloader_->SetDirectory(UpdateFolder())) {
    // The start can settle the matter without any transfer: a started installer ends the program,
    // and kNotInstalled lets the user go on logged in with the present version.
    switch (downloader_->StartUpdateDownload(latestVersion_, updateFileName_, chunkCount_)) {
      case UpdateStart::kInstallerStarted:
        EndSession();
        return Outcome::kQuit;
      case UpdateStart::kNotInstalled:
        return Outcome::kLoggedIn;
      case UpdateStart::kRejected:
        break;
      case UpdateStart::kChunkRequested:
        downloading = true;
        break;
    }
  }
  // The club cannot deliver a file we would take: the box says so until the user cancels.
  if (!downloading) box->SetText(platform::LoadString(kCannotDownloadString));
  // The count may not start at 0: if the downloader already has 40 chunks, OnUpdateChunk accepts
  // 41 next.
  lastChunk_ = downloader_->GetChunksDone();

  // waitBox_ and phase_ are set before DoModal because its loop delivers the chunks, and their
  // handlers write to waitBox_. Without a download the phase stays kNone, so chunk answers are
  // ignored while the box waits for the user.
  waitBox_ = std::move(box);
  phase_ = downloading ? Phase::kDownload : Phase::kNone;
  const std::int32_t result = waitBox_->DoModal();
  phase_ = Phase::kNone;
  // A cancel and a failed write both end here, back on the login screen with the session gone.
  if (result != kDownloadComplete) {
    EndSession();
    return Outcome::kStay;
  }
  switch (downloader_->InstallUpdate()) {
    case UpdateInstall::kStarted:
      EndSession();
      return Outcome::kQuit;
    case UpdateInstall::kNotStarted:
      waitBox_.reset();
      return Outcome::kLoggedIn;
    case UpdateInstall::kRejected:
      break;
  }
  waitBox_->SetText(platform::LoadString(kCannotDownloadString));
  waitBox_->DoModal();
  EndSession();
  return Outcome::kStay;
}

void LoginScreen::ShowProgress() {
  if (lastChunk_ == chunkCount_) {
    waitBox_->SetText(platform::LoadString(kCompleteString));
    Redraw();
    waitBox_->EndModal(kDownloadComplete);
    return;
  }
  // Whole-number division rounds down: 3 of 8 chunks shows 37. The next chunk is requested only
  // after the previous one is stored, so the transfer advances one chunk at a time.
  waitBox_->SetText(Progress(lastChunk_ * 100 / chunkCount_));
  Redraw();
  if (GameNetClient* session = Session()) session->RequestUpdateChunk(updateFileId_, lastChunk_ + 1);
}

void LoginScreen::OnUpdateChunk(const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  // A zero in field 0 is the club's refusal. The box stays open with the text and nothing more is
  // requested, so it is left to the user to close it.
  if (FieldInt(body, 0) == 0) {
    waitBox_->SetText(platform::LoadString(kCannotDownloadString));
    Redraw();
    return;
  }
  // A chunk of another file is none of this download's.
  if (FieldText(body, 1) != updateFileId_) return;
  const std::int32_t chunk = FieldInt(body, 2);
  // A repeat of the last stored chunk needs no new request, since its successor was already asked
  // for when it was stored.
  if (chunk == lastChunk_) return;
  // Chunks are appended strictly in order. With lastChunk_ 5, a chunk 7 is discarded and 6 is
  // requested again.
  if (chunk != lastChunk_ + 1) {
    if (GameNetClient* session = Session()) {
      session->RequestUpdateChunk(updateFileId_, lastChunk_ + 1);
    }
    return;
  }
  if (!downloader_->AppendChunk(FieldBytes(body, 3))) {
    waitBox_->SetText(kWriteFailedText);
    Redraw();
    // The pause blocks the GUI thread, so the text is redrawn before it and stays readable until
    // the box ends.
    platform::Sleep(kWriteFailedPauseMs);
    waitBox_->EndModal(kLoginLost);
    return;
  }
  lastChunk_ = chunk;
  downloader_->SetChunksDone(chunk);
  downloader_->SetChunkCount(chunkCount_);
  ShowProgress();
}

}  // namespace online
