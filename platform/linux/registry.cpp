#include "platform/registry.h"

#include <sys/types.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_problems.h"
#include "platform/linux/atomic_file.h"
#include "platform/linux/registry_file.h"
#include "platform/linux/user_file.h"
#include "platform/linux/user_folders.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

constexpr mode_t kFileMode = 0600;

RegistryTree DeviceDefaults();

// The registry as held in memory. The user's keys are loaded from the file on first use; the
// emulated device's own system keys live beside them in memory only, seeded at every start,
// so that no settings file can turn the device or lose its values.
struct Registry {
  std::mutex mutex;
  bool loaded = false;
  // False when a damaged file stays where it is: it is never written over.
  bool writable = true;
  std::filesystem::path path;
  RegistryTree tree;
  RegistryTree device = DeviceDefaults();
  std::map<RegKey, std::u16string> openKeys;  // handle -> folded path
  RegKey nextHandle = 1;
  // An open RegistryBatch: changes wait in memory, and the tree as it stood before them.
  int batchDepth = 0;
  std::optional<RegistryTree> beforeBatch;
};

// The device keys are these and everything below them.
constexpr std::u16string_view kDeviceKeys[] = {u"hklm\\system", u"hkcu\\controlpanel"};

bool IsDeviceKey(std::u16string_view folded) {
  for (std::u16string_view device : kDeviceKeys) {
    if (folded.starts_with(device) &&
        (folded.size() == device.size() || folded[device.size()] == u'\\')) {
      return true;
    }
  }
  return false;
}

std::u16string RootPath(RegKey root) {
  if (root == HKEY_LOCAL_MACHINE) return u"HKLM";
  if (root == HKEY_CURRENT_USER) return u"HKCU";
  return {};
}

bool IsRootPath(std::u16string_view folded) { return folded == u"hklm" || folded == u"hkcu"; }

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

RegistryTree DeviceDefaults() {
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

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? "." : folder;
}

void Tell(const std::string& text) { ReportFileProblem(Utf8ToUtf16(text)); }

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

void TellUnsaved(const std::filesystem::path& path, const std::error_code& error) {
  Tell("The settings cannot be saved in " + Quoted(FolderOf(path)) + ": " + error.message() +
       ". The game goes on, but what changes now is lost when it ends.");
}

bool Save(Registry& registry, const RegistryTree& tree) {
  if (!registry.writable) return false;
  std::string text = WriteRegistryText(tree);
  std::error_code error;
  if (text.size() > kRegistryMaxFileBytes) {
    error = std::make_error_code(std::errc::file_too_large);
  } else {
    error = ReplaceFileAtomically(
        registry.path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
        kFileMode);
  }
  if (error) TellUnsaved(registry.path, error);
  return !error;
}

// The user's keys of a file read whole, or a reason why they are not to be used.
std::optional<RegistryTree> ParseUserKeys(const UserFileRead& read, std::string* problem) {
  if (read.kind != UserFileRead::kRead) {
    *problem = read.problem;
    return std::nullopt;
  }
  std::optional<RegistryTree> tree = ReadRegistryText(read.bytes, problem);
  if (!tree) return std::nullopt;
  // Device keys in the file were written by an earlier version: the device keeps its own.
  std::erase_if(*tree, [](const auto& key) { return IsDeviceKey(key.first); });
  // A hand-edited file may list a key without the keys above it.
  std::vector<std::u16string> paths;
  for (const auto& [folded, key] : *tree) paths.push_back(key.path);
  for (const std::u16string& path : paths) AddKeyWithAncestors(*tree, path);
  // Those added keys must still fit in the file the next change writes.
  if (WriteRegistryText(*tree).size() > kRegistryMaxFileBytes) {
    *problem = "it holds more than the game can keep";
    return std::nullopt;
  }
  return tree;
}

void StartAfresh(Registry& registry, const std::string& problem) {
  std::error_code error;
  if (std::optional<std::filesystem::path> aside = SetAsideNumbered(registry.path, &error)) {
    Tell("The settings file " + Quoted(registry.path) + " is damaged (" + problem +
         "). It was kept as " + Quoted(*aside) + ", and the game starts with its default settings.");
    Save(registry, registry.tree);
    return;
  }
  registry.writable = false;
  Tell("The settings file " + Quoted(registry.path) + " is damaged (" + problem +
       ") and could not be set aside (" + error.message() +
       "). It is left as it is, and the settings of this game are not saved.");
}

void LoadLocked(Registry& registry) {
  if (registry.loaded) return;
  registry.loaded = true;
  registry.writable = true;
  registry.path = DefaultPath();
  registry.tree.clear();
  const UserFileRead read = ReadUserFile(registry.path, kRegistryMaxFileBytes);
  if (read.kind == UserFileRead::kMissing) {
    // The first run writes the file at once, which also shows whether it can be written.
    Save(registry, registry.tree);
    return;
  }
  std::string problem;
  try {
    if (std::optional<RegistryTree> tree = ParseUserKeys(read, &problem)) {
      registry.tree = std::move(*tree);
      if (std::error_code error = ProbeWritableFolder(FolderOf(registry.path))) {
        TellUnsaved(registry.path, error);
      }
      return;
    }
  } catch (const std::exception& failure) {
    problem = failure.what();
    registry.tree.clear();
  }
  StartAfresh(registry, problem);
}

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The tree that holds a key: the device's own, or the user's (loaded on first use).
RegistryTree& TreeOfLocked(Registry& registry, std::u16string_view folded) {
  if (IsDeviceKey(folded)) return registry.device;
  LoadLocked(registry);
  return registry.tree;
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
const RegistryKeyData* FindKeyLocked(Registry& registry, const std::u16string& folded) {
  static const RegistryKeyData kEmptyRoot;
  const RegistryTree& tree = TreeOfLocked(registry, folded);
  auto it = tree.find(folded);
  if (it != tree.end()) return &it->second;
  return IsRootPath(folded) ? &kEmptyRoot : nullptr;
}

// The display path of a key (its first spelling); roots have no record of their own.
std::u16string DisplayPathLocked(Registry& registry, const std::u16string& folded) {
  if (folded == u"hklm") return u"HKLM";
  if (folded == u"hkcu") return u"HKCU";
  const RegistryTree& tree = TreeOfLocked(registry, folded);
  auto it = tree.find(folded);
  return it != tree.end() ? it->second.path : folded;
}

// The folded path of an open key or root, without loading anything.
struct FoundKey {
  long status = ERROR_SUCCESS;
  std::u16string folded;
};

FoundKey HandleLocked(const Registry& registry, RegKey key) {
  FoundKey found;
  found.folded = KeyPathLocked(registry, key);
  if (found.folded.empty()) found.status = ERROR_INVALID_HANDLE;
  return found;
}

// An open key's record, with the file loaded when the key is the user's.
const RegistryKeyData* RecordLocked(Registry& registry, RegKey key, long* status) {
  const FoundKey found = HandleLocked(registry, key);
  *status = found.status;
  if (found.status != ERROR_SUCCESS) return nullptr;
  const RegistryKeyData* record = FindKeyLocked(registry, found.folded);
  if (!record) *status = ERROR_FILE_NOT_FOUND;
  return record;
}

// Applies a change to the tree of the key at folded. The device's keys change in memory; the
// user's only once the change is in the file, or, inside a batch, at its end.
long CommitLocked(Registry& registry, std::u16string_view folded,
                  const std::function<void(RegistryTree&)>& change) {
  RegistryTree& tree = TreeOfLocked(registry, folded);
  if (&tree == &registry.device) {
    change(tree);
    return ERROR_SUCCESS;
  }
  if (!registry.writable) return ERROR_WRITE_FAULT;
  if (registry.batchDepth > 0) {
    if (!registry.beforeBatch) registry.beforeBatch = tree;
    change(tree);
    return ERROR_SUCCESS;
  }
  RegistryTree changed = tree;
  change(changed);
  if (!Save(registry, changed)) return ERROR_WRITE_FAULT;
  tree = std::move(changed);
  return ERROR_SUCCESS;
}

bool IsNameWithinLimits(std::u16string_view name) { return name.size() <= kRegistryMaxNameUnits; }

}  // namespace

long RegOpenKeyEx(RegKey root, std::u16string_view subKey, RegKey* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  FoundKey base = HandleLocked(registry, root);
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
  FoundKey base = HandleLocked(registry, root);
  if (base.status != ERROR_SUCCESS) return base.status;
  std::u16string path = JoinPath(DisplayPathLocked(registry, base.folded), subKey);
  if (!IsKeyPathWithinLimits(path)) return ERROR_INVALID_PARAMETER;
  std::u16string folded = FoldRegistryName(path);
  if (!FindKeyLocked(registry, folded)) {
    long status = CommitLocked(registry, folded,
                               [&path](RegistryTree& tree) { AddKeyWithAncestors(tree, path); });
    if (status != ERROR_SUCCESS) return status;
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
  long status = ERROR_SUCCESS;
  const RegistryKeyData* record = RecordLocked(registry, key, &status);
  if (!record) return status;
  auto it = record->values.find(FoldRegistryName(name));
  if (it == record->values.end()) return ERROR_FILE_NOT_FOUND;
  const RegistryValue& value = it->second;
  auto valueSize = static_cast<std::uint32_t>(value.data.size());
  if (type) *type = value.type;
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
  if ((!data && size > 0) || !IsNameWithinLimits(name) || size > kRegistryMaxValueBytes) {
    return ERROR_INVALID_PARAMETER;
  }
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  long status = ERROR_SUCCESS;
  if (!RecordLocked(registry, key, &status)) return status;
  const std::u16string folded = HandleLocked(registry, key).folded;
  const std::u16string path = DisplayPathLocked(registry, folded);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return CommitLocked(registry, folded, [&](RegistryTree& tree) {
    PutValue(tree, path, name, type, std::vector<std::uint8_t>(bytes, bytes + size));
  });
}

long RegDeleteValue(RegKey key, std::u16string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  long status = ERROR_SUCCESS;
  const RegistryKeyData* record = RecordLocked(registry, key, &status);
  if (!record) return status;
  if (!record->values.contains(FoldRegistryName(name))) return ERROR_FILE_NOT_FOUND;
  const std::u16string folded = HandleLocked(registry, key).folded;
  return CommitLocked(registry, folded, [&](RegistryTree& tree) {
    tree[folded].values.erase(FoldRegistryName(name));
  });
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

RegistryBatch::RegistryBatch() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  ++registry.batchDepth;
}

RegistryBatch::~RegistryBatch() { Commit(); }

long RegistryBatch::Commit() {
  if (committed_) return status_;
  committed_ = true;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // A reload meanwhile has closed every batch.
  if (registry.batchDepth > 0) --registry.batchDepth;
  if (registry.batchDepth > 0 || !registry.beforeBatch) return status_;
  if (!Save(registry, registry.tree)) {
    registry.tree = std::move(*registry.beforeBatch);
    status_ = ERROR_WRITE_FAULT;
  }
  registry.beforeBatch.reset();
  return status_;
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
  registry.device = DeviceDefaults();
  registry.openKeys.clear();
  registry.batchDepth = 0;
  registry.beforeBatch.reset();
}

}  // namespace platform
