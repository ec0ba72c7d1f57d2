/*
 * Reaches the running application through a cast made afresh at each call, so the helpers below
 * hold no pointer of their own and do nothing when the cast gives null.
 */
#include "game/game_shell.h"

#include "framework/app/application.h"
#include "framework/audio/background_music.h"

namespace game {

GameShell* GetGameShell() { return dynamic_cast<GameShell*>(framework::GetApplication()); }

void PlaySoundEffect(int effect) {
  if (GameShell* shell = GetGameShell()) shell->PlayEffect(effect);
}

void PlaySoundEffectToEnd(int effect) {
  if (GameShell* shell = GetGameShell()) shell->PlayEffectToEnd(effect);
}

void StopIntroMusic() {
  GameShell* shell = GetGameShell();
  if (shell == nullptr) return;
  framework::BackgroundMusic* music = shell->GetIntroMusic();
  if (music == nullptr || music->IsStopped()) return;
  shell->EndIntroMusic();
}

}  // namespace game
