/*
 * Keeps fonts by name; entries are never replaced or removed, so a found pointer lasts as long as
 * the registry.
 */
#include "graphics/font_registry.h"

bool FontRegistry::RegisterFont(const std::string& name, std::unique_ptr<BitmapFont> font) {
  if (!font) return false;
  return fonts_.try_emplace(name, std::move(font)).second;
}

BitmapFont* FontRegistry::FindFont(const std::string& name) const {
  const auto found = fonts_.find(name);
  return found == fonts_.end() ? nullptr : found->second.get();
}
