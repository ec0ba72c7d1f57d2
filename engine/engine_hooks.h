#pragma once
// What the engine asks of the rest of the program: the table screen, the settings store and
// the sound effects. The game implements it; the defaults do nothing, so the engine runs
// without an application.
#include <string_view>

namespace engine {

class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  // Table screen.
  virtual void RepaintSeat(int /*seat*/) {}
  virtual void ShowDealerButton(int /*seat*/, bool /*show*/, bool /*repaint*/) {}
  virtual void ShowTurnMarker(int /*seat*/, bool /*show*/) {}
  // Returns once the card has been shown being dealt.
  virtual void PlayBoardCardEffect(int /*boardIndex*/) {}
  virtual void AddTableChatLine(std::u16string_view /*text*/, unsigned /*colour*/,
                                bool /*repaint*/) {}
  virtual void PlayWinnerEffect() {}

  // Settings store.
  virtual bool IsDealerInfoOn() { return false; }
  // Adds to statistics record `record`: seconds, hands played and hands won, and folds each
  // of the six running values that is not 0.0 into its mean.
  virtual void UpdateStatistics(int /*record*/, int /*seconds*/, int /*handsPlayed*/,
                                int /*handsWon*/, double /*flopsSeen*/,
                                double /*foldedPreflop*/, double /*foldedFlop*/,
                                double /*foldedTurn*/, double /*foldedRiver*/,
                                double /*notFolded*/) {}

  // Sound effects.
  virtual void PlayEffect(int /*effect*/) {}
};

// Hooks that do nothing, for a table that has not been given any.
EngineHooks& SilentHooks();

}  // namespace engine
