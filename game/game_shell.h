#pragma once
// What the game's screens and boxes need of the game's application object: its skin banks,
// bitmap fonts, sound effects, intro music and network session. The application implements
// it beside framework::Application.
#include <cstdint>
#include <string>

class BitmapFont;
class SkinBank;

namespace framework {
class BackgroundMusic;
class Form;
}  // namespace framework

namespace online {
class Packet;
}

namespace game {

class NetListener;

class GameShell {
 public:
  virtual ~GameShell() = default;

  // The interface bank (102) and the background bank (141); null before they are loaded.
  virtual SkinBank* GetUiSkins() = 0;
  virtual SkinBank* GetBackgroundSkins() = 0;
  // A registered bitmap font, or null.
  virtual BitmapFont* FindFont(const std::string& name) = 0;
  // Plays one of the sound effects of sound_effect_ids.h when sounds are on.
  virtual void PlayEffect(int effect) = 0;
  // The same, but returns only once the effect has played to its end.
  virtual void PlayEffectToEnd(int effect) = 0;

  // The table screen of the running game, or null while no game exists.
  virtual framework::Form* GetTableScreen() = 0;
  // Shows the main menu again (it runs its show step each time); nothing before it exists.
  virtual void ShowMainMenu() = 0;

  // The intro music while it exists. Ending it starts its fade-out, which goes on while the
  // game does, and clears the field at once.
  virtual framework::BackgroundMusic* GetIntroMusic() = 0;
  virtual void EndIntroMusic() = 0;

  // Takes one queued event from the network session; nothing while no session exists.
  virtual void PumpNetEvent() = 0;
  // A listener going away: the session stops delivering to it. Nothing without a session.
  virtual void ForgetNetListener(const NetListener*) {}
  // A packet that may be a table chat line (ReadChatLine, chat_line.h): it reaches the chat
  // log only when it reads as one, its seat holds a player and a chat log is in place.
  virtual void AddChatFromPacket(const online::Packet& packet) = 0;
};

// The running application as the game's shell; null when it is not one (framework tests).
GameShell* GetGameShell();

// Plays one of the sound effects through the running shell; nothing without one.
void PlaySoundEffect(int effect);
void PlaySoundEffectToEnd(int effect);

// Ends a playing intro music with its fade-out; one that exists but has already stopped is
// left in place.
void StopIntroMusic();

}  // namespace game
