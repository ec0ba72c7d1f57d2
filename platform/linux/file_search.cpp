/*
 * Lists a folder by wildcard pattern and reads file attributes, for paths below the device root.
 * FindFirstFile collects and sorts the matches at once, then FindNextFile steps through that
 * snapshot, so later changes in the folder do not show. The handle owns the snapshot until
 * FindClose, which has to be called once for each handle that is not null.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/linux/device_paths.h"
#include "platform/text_codec.h"

namespace platform {

struct FileSearch {
  std::vector<FindData> entries;
  std::size_t next = 0;
};

namespace {

// Only A to Z are folded; other letters must match exactly.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// '*' any run, '?' one character; letters match in either case as on the handheld.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
  // "*.*" also matches names without a dot, which the general loop would refuse.
  if (pattern == u"*.*" || pattern == u"*") return true;
  // starP and starN remember the latest '*' and where its run ends. On a mismatch the run grows by
  // one character and matching resumes after the star: "a*c" against "abcc" first lets the star
  // take "b", then "bc", and so reaches the end of the name.
  std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::uint32_t AttributesOf(const struct stat& info, std::u16string_view name) {
  std::uint32_t attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!name.empty() && name.front() == u'.') attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (!(info.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  // The normal attribute stands alone, for entries to which none of the others applies.
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

// The entry as the search reports it, or nothing for entries it leaves out.
std::optional<FindData> EntryOf(const std::filesystem::path& path, const std::filesystem::path& root) {
  struct stat info {};
  // lstat looks at the entry itself, so a link is noticed. It is listed only when it leads to a
  // regular file inside the root; links to folders are left out.
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error || ::stat(target.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    if (!IsInsideFolder(target, root)) return std::nullopt;
  }
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return std::nullopt;
  FindData data;
  data.name = Utf8ToUtf16(path.filename().string());
  // For a link the name is its own, while mode and size are those of the target.
  data.attributes = AttributesOf(info, data.name);
  data.sizeLow = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint32_t>(info.st_size);
  return data;
}

}  // namespace

FindHandle FindFirstFile(std::u16string_view pattern, FindData* data) {
  // "\Temp\*.txt" splits into the folder "\Temp" and the pattern "*.txt". Without a separator the
  // folder is empty, which maps to the root.
  std::size_t cut = pattern.find_last_of(u"\\/");
  std::u16string_view folder = cut == std::u16string_view::npos ? u"" : pattern.substr(0, cut);
  std::u16string_view names = cut == std::u16string_view::npos ? pattern : pattern.substr(cut + 1);
  auto path = MapDevicePath(folder);
  if (!data || !path) return nullptr;
  std::filesystem::path root = DeviceRoot();

  auto search = new FileSearch;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*path, error)) {
    std::u16string name = Utf8ToUtf16(entry.path().filename().string());
    if (!Matches(names, name)) continue;
    if (auto found = EntryOf(entry.path(), root)) search->entries.push_back(std::move(*found));
  }
  std::sort(search->entries.begin(), search->entries.end(),
            [](const FindData& a, const FindData& b) { return a.name < b.name; });
  // The first match is delivered by the same step as the later ones, so a search without matches
  // is freed here and gives null.
  if (error || !FindNextFile(search, data)) {
    delete search;
    return nullptr;
  }
  return search;
}

bool FindNextFile(FindHandle search, FindData* data) {
  if (!search || !data || search->next >= search->entries.size()) return false;
  *data = search->entries[search->next++];
  return true;
}

bool FindClose(FindHandle search) {
  if (!search) return false;
  delete search;
  return true;
}

std::uint32_t GetFileAttributes(std::u16string_view devicePath) {
  auto path = MapDevicePath(devicePath);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0) return INVALID_FILE_ATTRIBUTES;
  // The path is already resolved, so for a link the hidden bit depends on the target's name.
  return AttributesOf(info, Utf8ToUtf16(path->filename().string()));
}

}  // namespace platform
