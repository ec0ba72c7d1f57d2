#pragma once
// A table of players with chosen stacks, with recording hooks, for the hand-flow and payout
// tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "tests/engine/engine_test_support.h"

namespace engine::testing {

class TableFixture : public ::testing::Test {
 protected:
  explicit TableFixture(int gameType = GAME_FIXED_LIMIT) : table_(8, gameType, false, &hooks_) {}

  Player& Seat(int seat, double chips, std::u16string_view name = u"") {
    auto player = std::make_unique<Player>();
    player->SetChips(chips);
    player->SetStatsIndex(seat);
    player->SetName(name.empty() ? u"P" + std::u16string(1, u'0' + seat) : name);
    table_.SitPlayer(seat, std::move(player));
    return *table_.GetPlayer(seat);
  }

  void SeatAll(double chips) {
    for (int seat = 0; seat < kSeatCount; ++seat) Seat(seat, chips);
  }

  Player& At(int seat) { return *table_.GetPlayer(seat); }
  HandState& Hand() { return table_.GetHandState(); }

  // Every line of the current hand's log joined without separators; a wrapped line keeps
  // its breaking space, so each history text reads whole.
  std::u16string LogText() {
    TextLog& log = Hand().CurrentHandLog();
    std::u16string text;
    for (int i = 0; i < log.GetLineCount(); ++i) text += log.GetLine(i)->text + u"|";
    std::u16string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Drop the line ends that a wrap made: those followed by the breaking space or by a
      // hard-cut continuation are indistinguishable, so only line ends before a space go.
      if (text[i] == u'|' && i + 1 < text.size() && text[i + 1] == u' ') continue;
      joined += text[i];
    }
    return joined;
  }

  bool LogHas(std::u16string_view line) { return LogText().find(line) != std::u16string::npos; }

  // A fold as the driver makes it: out of every pot in use.
  void Fold(int seat) {
    At(seat).SetStatus(PLAYER_FOLDED);
    for (int pot = 0; pot < Hand().GetPotCount(); ++pot) Hand().SetPotEligible(pot, seat, false);
  }

  RecordingHooks hooks_;
  GameTable table_;
};

}  // namespace engine::testing
