#include "platform/registry.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "platform/linux/registry_file.h"
#include "platform/linux/user_folders.h"

namespace platform {
namespace {

constexpr mode_t kFileMode = 0600;

// The registry as held in memory, loaded from its file on first use.
struct Registry {
  std::mutex mutex;
  bool loaded = false;
  std::filesystem::path path;
  RegistryTree tree;
  std::map<RegKey, std::u16string> openKeys;  // handle -> folded path
  RegKey nextHandle = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::u16string RootPath(RegKey root) {
  if (root == HKEY_LOCAL_MACHINE) return u"HKLM";
  if (root == HKEY_CURRENT_USER) return u"HKCU";
  return {};
}

// The key path of sub below base: empty segments (a leading '\', "\\") are dropped.
std::u16string JoinPath(std::u16string_view base, std::u16string_view sub) {
  std::u16string path(base);
  while (!sub.empty()) {
    std::size_t end = sub.find(u'\\');
    std::u16string_view segment = sub.substr(0, end);
    if (!segment.empty()) {
      path += u'\\';
      path += segment;
    }
    sub = end == std::u16string_view::npos ? std::u16string_view() : sub.substr(end + 1);
  }
  return path;
}

// As the handheld does, creating a key creates the missing keys above it.
void AddKeyWithAncestors(RegistryTree& tree, std::u16string_view path) {
  for (std::size_t end = path.find(u'\\', 5); ; end = path.find(u'\\', end + 1)) {
    std::u16string_view prefix = path.substr(0, end);
    RegistryKeyData& key = tree[FoldRegistryName(prefix)];
    if (key.path.empty()) key.path = prefix;
    if (end == std::u16string_view::npos) return;
  }
}

void PutValue(RegistryTree& tree, std::u16string_view keyPath, std::u16string_view name,
              std::uint32_t type, std::vector<std::uint8_t> data) {
  AddKeyWithAncestors(tree, keyPath);
  RegistryKeyData& key = tree[FoldRegistryName(keyPath)];
  key.values[FoldRegistryName(name)] = RegistryValue{std::u16string(name), type, std::move(data)};
}

RegistryTree Defaults() {
  RegistryTree tree;
  PutValue(tree, u"HKLM\\System\\GDI\\Rotation", u"Angle", REG_DWORD, {90, 0, 0, 0});
  // Bit value 2 of "Mute" is the program sounds switch: on.
  PutValue(tree, u"HKCU\\ControlPanel\\Volume", u"Mute", REG_DWORD, {2, 0, 0, 0});
  return tree;
}

std::filesystem::path DefaultPath() {
  if (const char* overridden = std::getenv("POKER_REGISTRY"); overridden && *overridden) {
    return overridden;
  }
  return UserFolder("XDG_CONFIG_HOME", ".config") / "zentaro-poker" / "registry";
}

bool Save(const std::filesystem::path& path, const RegistryTree& tree) {
  std::string text = WriteRegistryText(tree);
  return ReplaceFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, kFileMode);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

void LoadLocked(Registry& registry) {
  if (registry.loaded) return;
  registry.loaded = true;
  registry.path = DefaultPath();
  std::error_code error;
  if (std::filesystem::exists(registry.path, error)) {
    std::optional<std::string> text = ReadWholeFile(registry.path);
    std::optional<RegistryTree> tree = text ? ReadRegistryText(*text) : std::nullopt;
    if (tree) {
      // A hand-edited file may list a key without the keys above it.
      std::vector<std::u16string> paths;
      for (const auto& [folded, key] : *tree) paths.push_back(key.path);
      for (const std::u16string& path : paths) AddKeyWithAncestors(*tree, path);
      registry.tree = std::move(*tree);
      return;
    }
    // Keep the damaged file for the user to look at, and start afresh.
    std::filesystem::path aside = registry.path;
    aside += ".bad";
    std::filesystem::rename(registry.path, aside, error);
  }
  registry.tree = Defaults();
  // A damaged file that could not be moved aside is not overwritten by the defaults.
  if (!error) Save(registry.path, registry.tree);
}

// The folded path of an open key or root; empty when the handle is unknown.
std::u16string KeyPathLocked(const Registry& registry, RegKey key) {
  if (std::u16string root = RootPath(key); !root.empty()) return FoldRegistryName(root);
  auto it = registry.openKeys.find(key);
  return it == registry.openKeys.end() ? std::u16string() : it->second;
}

RegKey NewHandleLocked(Registry& registry, std::u16string folded) {
  RegKey handle = registry.nextHandle++;
  registry.openKeys[handle] = std::move(folded);
  return handle;
}

// The key's record; roots have one even before a value is stored in them.
const RegistryKeyData* FindKeyLocked(const Registry& registry, const std::u16string& folded) {
  static const RegistryKeyData kEmptyRoot;
  auto it = registry.tree.find(folded);
  if (it != registry.tree.end()) return &it->second;
  return folded.size() == 4 ? &kEmptyRoot : nullptr;
}

// The display path of a key (its first spelling); roots have no record of their own.
std::u16string DisplayPathLocked(const Registry& registry, const std::u16string& folded) {
  if (folded == u"hklm") return u"HKLM";
  if (folded == u"hkcu") return u"HKCU";
  auto it = registry.tree.find(folded);
  return it != registry.tree.end() ? it->second.path : folded;
}

// An open key or root, looked up after loading the registry.
struct FoundKey {
  long status = ERROR_SUCCESS;
  std::u16string folded;
  const RegistryKeyData* record = nullptr;
};

FoundKey LookUpLocked(Registry& registry, RegKey key) {
  LoadLocked(registry);
  FoundKey found;
  found.folded = KeyPathLocked(registry, key);
  if (found.folded.empty()) {
    found.status = ERROR_INVALID_HANDLE;
  } else if (!(found.record = FindKeyLocked(registry, found.folded))) {
    found.status = ERROR_FILE_NOT_FOUND;
  }
  return found;
}

// Keeps a change only once it is in the file.
long CommitLocked(Registry& registry, RegistryTree changed) {
  if (!Save(registry.path, changed)) return ERROR_WRITE_FAULT;
  registry.tree = std::move(changed);
  return ERROR_SUCCESS;
}

}  // namespace

long RegOpenKeyEx(RegKey root, std::u16string_view subKey, RegKey* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey base = LookUpLocked(registry, root);
  if (base.status != ERROR_SUCCESS) return base.status;
  std::u16string folded = FoldRegistryName(JoinPath(base.folded, subKey));
  if (!FindKeyLocked(registry, folded)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandleLocked(registry, std::move(folded));
  return ERROR_SUCCESS;
}

long RegCreateKeyEx(RegKey root, std::u16string_view subKey, RegKey* result, bool* created) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  if (created) *created = false;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey base = LookUpLocked(registry, root);
  if (base.status != ERROR_SUCCESS) return base.status;
  std::u16string path = JoinPath(DisplayPathLocked(registry, base.folded), subKey);
  std::u16string folded = FoldRegistryName(path);
  if (!FindKeyLocked(registry, folded)) {
    RegistryTree changed = registry.tree;
    AddKeyWithAncestors(changed, path);
    if (long status = CommitLocked(registry, std::move(changed)); status != ERROR_SUCCESS) {
      return status;
    }
    if (created) *created = true;
  }
  *result = NewHandleLocked(registry, std::move(folded));
  return ERROR_SUCCESS;
}

long RegQueryValueEx(RegKey key, std::u16string_view name, std::uint32_t* type, void* data,
                     std::uint32_t* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey found = LookUpLocked(registry, key);
  if (found.status != ERROR_SUCCESS) return found.status;
  auto it = found.record->values.find(FoldRegistryName(name));
  if (it == found.record->values.end()) return ERROR_FILE_NOT_FOUND;
  const RegistryValue& value = it->second;
  auto valueSize = static_cast<std::uint32_t>(value.data.size());
  if (type) *type = value.type;
  long status = ERROR_SUCCESS;
  if (data) {
    if (*size < valueSize) {
      status = ERROR_MORE_DATA;
    } else if (valueSize > 0) {
      std::memcpy(data, value.data.data(), valueSize);
    }
  }
  if (size) *size = valueSize;
  return status;
}

long RegSetValueEx(RegKey key, std::u16string_view name, std::uint32_t type, const void* data,
                   std::uint32_t size) {
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey found = LookUpLocked(registry, key);
  if (found.status != ERROR_SUCCESS) return found.status;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  RegistryTree changed = registry.tree;
  PutValue(changed, DisplayPathLocked(registry, found.folded), name, type,
           std::vector<std::uint8_t>(bytes, bytes + size));
  return CommitLocked(registry, std::move(changed));
}

long RegDeleteValue(RegKey key, std::u16string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey found = LookUpLocked(registry, key);
  if (found.status != ERROR_SUCCESS) return found.status;
  if (!found.record->values.contains(FoldRegistryName(name))) return ERROR_FILE_NOT_FOUND;
  RegistryTree changed = registry.tree;
  changed[found.folded].values.erase(FoldRegistryName(name));
  return CommitLocked(registry, std::move(changed));
}

long RegCloseKey(RegKey key) {
  if (!RootPath(key).empty()) return ERROR_SUCCESS;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.openKeys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegQueryDword(RegKey key, std::u16string_view name, std::uint32_t* value) {
  if (!value) return ERROR_INVALID_PARAMETER;
  std::uint8_t bytes[4] = {};
  std::uint32_t type = 0;
  std::uint32_t size = sizeof bytes;
  long status = RegQueryValueEx(key, name, &type, bytes, &size);
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_DWORD || size != 4) return ERROR_INVALID_PARAMETER;
  *value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return ERROR_SUCCESS;
}

long RegSetDword(RegKey key, std::u16string_view name, std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 24)};
  return RegSetValueEx(key, name, REG_DWORD, bytes, sizeof bytes);
}

std::filesystem::path RegistryFilePath() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.loaded ? registry.path : DefaultPath();
}

void ReloadRegistry() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.loaded = false;
  registry.tree.clear();
  registry.openKeys.clear();
}

}  // namespace platform
