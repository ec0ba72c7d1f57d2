/*
 * Keeps the live session apart from those already ended; End, Reset and the end of a pump each try
 * to clear the ended ones.
 */
#include "game/net_session_holder.h"

namespace game {

NetSessionHolder::~NetSessionHolder() { Reset(); }

void NetSessionHolder::Set(std::unique_ptr<NetSessionLink> session) {
  End();
  session_ = std::move(session);
}

void NetSessionHolder::End(std::uint8_t closeFlag) {
  if (!session_) return;
  session_->Close(closeFlag);
  ended_.push_back(std::move(session_));
  DeleteEndedWhenIdle();
}

void NetSessionHolder::Reset() {
  session_.reset();
  DeleteEndedWhenIdle();
}

void NetSessionHolder::Pump() {
  if (!session_) return;
  // A count rather than a flag, so that a nested pump's return cannot delete a session whose outer
  // pump still runs.
  ++pumpDepth_;
  session_->PumpNetEvent();
  --pumpDepth_;
  DeleteEndedWhenIdle();
}

void NetSessionHolder::ForgetListener(const NetListener* listener) {
  if (session_) session_->ForgetListener(listener);
  for (const auto& ended : ended_) ended->ForgetListener(listener);
}

void NetSessionHolder::DeleteEndedWhenIdle() {
  if (pumpDepth_ == 0) ended_.clear();
}

}  // namespace game
