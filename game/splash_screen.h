#pragma once
// The first screen of a run: the game's logos and a progress bar over the background. Its
// first paint fades in and fills the bar; after five seconds or at the first key other than
// the volume keys it fades out and hands over to the main menu.
#include <cstdint>

#include "game/screen_base.h"
#include "graphics/skin_bank.h"

namespace game {

class App;

class SplashScreen : public ScreenBase {
 public:
  static constexpr int kSkinBank = 101;
  static constexpr std::int32_t kBackgroundId = 2;
  static constexpr std::int32_t kLogoId = 3;
  static constexpr std::uint32_t kEndTimer = 1;
  static constexpr std::uint32_t kEndAfterMs = 5000;

  explicit SplashScreen(App& app);
  ~SplashScreen() override;

  void SetProgress(std::int32_t percent) { progress_ = percent; }
  std::int32_t GetProgress() const { return progress_; }

  std::int32_t OnShow(framework::Application* app) override;
  int Draw(Canvas* canvas) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  framework::LRESULT OnScreenEvent(framework::Application* app, std::uint32_t message,
                                   framework::WPARAM wParam, framework::LPARAM lParam,
                                   std::int32_t* handled);

 private:
  void AddPicture(std::int32_t id, std::uint32_t layer, SkinBank& bank, const char* entry,
                  bool atStoredPlace);
  void FillProgressBar(Canvas* canvas);
  void DrawFrame(Canvas* canvas);
  void DrawProgressBar(Canvas* canvas);
  void End();

  App& app_;
  SkinBank skins_;
  std::int32_t progress_ = 0;
  // The first paint of the run fades in and fills the bar; later ones only draw.
  bool drawn_ = false;
};

}  // namespace game
