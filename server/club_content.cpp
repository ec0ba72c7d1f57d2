/*
 * Serves the promotion text and the player pictures straight from the data folder. Nothing is kept
 * between calls, so a file that changes on disk is seen by the next request. Both picture methods
 * walk the folder and compare entries with the name asked for, instead of building a path from it.
 */
#include "server/club_content.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "server/relay_checks.h"

namespace club {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPromotionLength = 259;
constexpr std::size_t kPictureNameLength = 32;
constexpr std::uintmax_t kLargestPicture = 1024 * 1024;

// The casts to unsigned char are needed: the character functions are undefined for a negative
// char, which a byte above 127 can be.
bool IsPictureName(const std::string& name) {
  if (name.empty() || name.size() > kPictureNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<std::string> ClubContent::PromotionText() const {
  std::ifstream in(folder_ / "promotion.txt", std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A file holding only line breaks counts as having no text.
  if (text.empty()) return std::nullopt;
  text = CutText(text, kPromotionLength);
  // A NUL would end the text early on the game's side.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

std::vector<std::string> ClubContent::PictureNames(const std::string& first,
                                                   const std::string& last) const {
  std::vector<std::string> names;
  std::error_code failure;
  // With the error code a missing folder gives an empty walk, not an exception.
  for (const auto& entry : fs::directory_iterator(folder_ / "pictures", failure)) {
    if (!entry.is_regular_file(failure) || Lower(entry.path().extension().string()) != ".bmp") {
      continue;
    }
    const std::string name = entry.path().stem().string();
    const std::string key = Lower(name);
    // Both ends belong to the range: from "a" to "c" takes "Bob" and "C", but not "Carl", which
    // sorts after "c".
    if (IsPictureName(name) && key >= Lower(first) && key <= Lower(last)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<std::uint8_t>> ClubContent::Picture(const std::string& name) const {
  if (!IsPictureName(name)) return std::nullopt;
  std::error_code failure;
  for (const auto& entry : fs::directory_iterator(folder_ / "pictures", failure)) {
    // The name must match in case, the extension need not: "Ann.BMP" answers to "Ann" but not to
    // "ann".
    if (entry.path().stem().string() != name ||
        Lower(entry.path().extension().string()) != ".bmp" || !entry.is_regular_file(failure) ||
        entry.file_size(failure) > kLargestPicture) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  }
  return std::nullopt;
}

}  // namespace club
