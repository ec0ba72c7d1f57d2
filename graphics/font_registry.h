#pragma once
// The program's bitmap fonts under short names ("Button", "Title"). The registry owns them.
#include <map>
#include <memory>
#include <string>

#include "graphics/bitmap_font.h"

class FontRegistry {
 public:
  FontRegistry() = default;
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // True and the registry keeps the font; false when the name is taken (the refused font is
  // then freed).
  bool RegisterFont(const std::string& name, std::unique_ptr<BitmapFont> font);
  // The font of the name, or null.
  BitmapFont* FindFont(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<BitmapFont>> fonts_;
};
