#pragma once
// Everything the game remembers between runs: options, the standalone chip count, the account,
// the statistics of the user and the computer players, the canned chat phrases and the
// network settings. Setters change memory only; LoadSaveSettings moves it to and from the
// registry. GUI thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/settings_layout.h"
#include "game/smiley_list.h"

namespace game {

inline constexpr int SETTINGS_LOAD = 0;
inline constexpr int SETTINGS_SAVE = 1;

class Settings {
 public:
  Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  virtual ~Settings();

  bool IsRememberMe() const { return options_.rememberMe != 0; }
  void SetRememberMe(bool on) { options_.rememberMe = on; }
  bool IsSoundOn() const { return options_.soundOn != 0; }
  void SetSoundOn(bool on) { options_.soundOn = on; }
  bool IsAnimationOn() const { return options_.animationOn != 0; }
  void SetAnimationOn(bool on) { options_.animationOn = on; }
  bool IsDealerInfoOn() const { return options_.dealerInfoOn != 0; }
  void SetDealerInfoOn(bool on) { options_.dealerInfoOn = on; }
  bool IsAutoPostBlind() const { return options_.autoPostBlind != 0; }
  void SetAutoPostBlind(bool on) { options_.autoPostBlind = on; }
  bool IsAutoShowHand() const { return options_.autoShowHand != 0; }
  void SetAutoShowHand(bool on) { options_.autoShowHand = on; }
  double GetChips() const { return options_.chips; }
  void SetChips(double chips) { options_.chips = chips; }
  bool IsGuest() const { return options_.guest != 0; }
  void SetGuest(bool on) { options_.guest = on; }
  bool IsChatOn() const { return options_.chatOn != 0; }
  void SetChatOn(bool on) { options_.chatOn = on; }
  bool IsVoiceShared() const { return options_.voiceShared != 0; }
  void SetVoiceShared(bool on) { options_.voiceShared = on; }
  bool IsPictureShared() const { return options_.pictureShared != 0; }
  void SetPictureShared(bool on) { options_.pictureShared = on; }
  int GetAvatarIndex() const { return options_.avatarIndex; }
  void SetAvatarIndex(int index) { options_.avatarIndex = index; }
  int GetStakeType() const { return options_.stakeType; }
  void SetStakeType(int type) { options_.stakeType = type; }

  // Phrase n (0 to 23), NUL-terminated; null for another n. Set keeps at most 59 units.
  const char16_t* GetPhrase(int n) const;
  void SetPhrase(int n, std::u16string_view text);

  // At most 79 units each. A stored password that could not be opened (its key missing or not
  // trusted) reads as empty and is saved back as it was, until a password is set here.
  void SetUserName(std::u16string_view name);
  void SetPassword(std::u16string_view password);
  const char16_t* GetPassword() const { return stats_.password; }
  const char16_t* GetGuestPassword() const { return stats_.guestPassword; }
  // "Guest" after a guest login, else the account's user name.
  const char16_t* GetNickname() const;

  NetConfig* GetNetConfig() { return &net_; }

  int GetSmileyCount() const { return static_cast<int>(smileys_.Count()); }
  // The entry n steps after the first; null past the end.
  const SmileyEntry* GetSmiley(int n) const;

  // Copies record n (0 to 12; zeros for another n) into buffer and returns it.
  StatsRecord* GetStatsRecord(StatsRecord* buffer, int n) const;
  // Adds to record n (another n is ignored). Each mean whose value is not 0.0 takes the value
  // in as one more of the hands played, so a mean moves only on hands that reported it.
  void UpdateStatistics(int n, int seconds, int handsPlayed, int handsWon, double flopsSeen,
                        double foldedPreflop, double foldedFlop, double foldedTurn,
                        double foldedRiver, double notFolded);

  // SETTINGS_LOAD or SETTINGS_SAVE; failures are silent (a value that cannot be read keeps
  // what is in memory). Returns 1.
  int LoadSaveSettings(int mode);

 private:
  void SetDefaults();
  void SetDefaultNetwork();
  void AddBuiltInSmileys();
  void Load();
  void Save() const;

  // The packed blocks keep their numbers on natural boundaries.
  alignas(8) NetConfig net_;
  alignas(8) OptionsBlock options_;
  alignas(8) StatsBlock stats_;
  SmileyList smileys_;
  // The sealed password as stored, while it cannot be opened.
  std::vector<std::uint8_t> unopenedPassword_;
};

}  // namespace game
