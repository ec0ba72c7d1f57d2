/*
 * Gives the app two factories that build the browse and the download screen for a given parent;
 * they hold app by reference, so it must outlive them.
 */
#include "social/picture_screens.h"

#include <memory>

#include "game/app.h"
#include "social/picture_browse_screen.h"
#include "social/picture_download_screen.h"

namespace social {

void RegisterPictureScreens(game::App& app) {
  app.SetPictureBrowseMaker([&app](framework::Form& parent) -> std::unique_ptr<framework::Form> {
    return std::make_unique<PictureBrowseScreen>(&parent, app);
  });
  app.SetPictureDownloadMaker([&app](framework::Form& parent) -> std::unique_ptr<framework::Form> {
    return std::make_unique<PictureDownloadScreen>(&parent, app);
  });
}

}  // namespace social
