// The registry file reader on any bytes: it never crashes, and whatever it accepts is
// written back so that reading it again gives the same keys and values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/linux/registry_file.h"

namespace {

bool SameTree(const platform::RegistryTree& a, const platform::RegistryTree& b) {
  if (a.size() != b.size()) return false;
  for (auto ai = a.begin(), bi = b.begin(); ai != a.end(); ++ai, ++bi) {
    if (ai->first != bi->first || ai->second.values.size() != bi->second.values.size()) return false;
    for (auto av = ai->second.values.begin(), bv = bi->second.values.begin();
         av != ai->second.values.end(); ++av, ++bv) {
      if (av->first != bv->first || av->second.type != bv->second.type ||
          av->second.data != bv->second.data) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tree = platform::ReadRegistryText(text);
  if (!tree) return 0;
  auto again = platform::ReadRegistryText(platform::WriteRegistryText(*tree));
  if (!again || !SameTree(*tree, *again)) std::abort();
  return 0;
}
