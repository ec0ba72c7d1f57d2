/*
 * Hands out a 32-digit lowercase hex identifier kept in the registry. A stored value of the right
 * shape is returned as it is; otherwise a random one is made and must be stored before the caller
 * gets it. An empty string stands for failure throughout, both between the helpers and in the
 * final result.
 */
#include <sys/random.h>

#include <cerrno>

#include "platform/device.h"
#include "platform/registry.h"

namespace platform {
namespace {

constexpr std::u16string_view kKey = u"\\Platform\\Device";
constexpr std::u16string_view kValue = u"Id";
constexpr std::size_t kIdBytes = 16;

bool IsHexId(std::u16string_view id) {
  if (id.size() != kIdBytes * 2) return false;
  for (char16_t c : id) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

std::u16string ReadId(RegKey key) {
  char16_t text[kIdBytes * 2 + 1] = {};
  std::uint32_t type = 0;
  std::uint32_t size = sizeof text;
  if (RegQueryValueEx(key, kValue, &type, text, &size) != ERROR_SUCCESS || type != REG_SZ) {
    return {};
  }
  // The size is in bytes and counts the terminator: 66 bytes are 33 units, so the id has 32. A
  // size below 2 gives 0 instead of wrapping around.
  std::u16string id(text, size / 2 > 0 ? size / 2 - 1 : 0);
  return IsHexId(id) ? id : std::u16string();
}

std::u16string NewId() {
  std::uint8_t bytes[kIdBytes];
  std::size_t filled = 0;
  while (filled < kIdBytes) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop asks
    // for the rest.
    ssize_t n = ::getrandom(bytes + filled, kIdBytes - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    filled += static_cast<std::size_t>(n);
  }
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string id;
  for (std::uint8_t b : bytes) {
    id += kDigits[b >> 4];
    id += kDigits[b & 15];
  }
  return id;
}

}  // namespace

std::u16string GetDeviceId() {
  RegKey key = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, &key) != ERROR_SUCCESS) return {};
  std::u16string id = ReadId(key);
  if (id.empty()) {
    id = NewId();
    // The terminator is stored too, because ReadId drops the last unit of what it reads.
    std::u16string stored = id + u'\0';
    if (id.empty() || RegSetValueEx(key, kValue, REG_SZ, stored.data(),
                                    static_cast<std::uint32_t>(stored.size() * 2)) !=
                          ERROR_SUCCESS) {
      // An id that was not stored would differ on the next call, so none is given.
      id.clear();
    }
  }
  RegCloseKey(key);
  return id;
}

}  // namespace platform
