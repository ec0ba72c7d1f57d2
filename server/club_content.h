#pragma once
// What a club shows besides its tables, from its data folder: the promotion text shown
// after a login ("promotion.txt") and the collection of player pictures ("pictures/", BMP
// files named by letters, digits, '_' and '-').
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace club {

class ClubContent {
 public:
  explicit ClubContent(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

  // At most the 259 bytes the game keeps, cut at a character; nothing without a text.
  std::optional<std::string> PromotionText() const;
  // The picture names from `first` to `last` (compared without case), in order.
  std::vector<std::string> PictureNames(const std::string& first, const std::string& last) const;
  // The bytes of the picture file; nothing for a name that is not in the collection.
  std::optional<std::vector<std::uint8_t>> Picture(const std::string& name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace club
