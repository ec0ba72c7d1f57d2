/*
 * Writes generated files, comparing with what is on disk first unless told not to. Both
 * conditional overloads end in the same comparison, and a difference leads to the unconditional
 * write, which creates the parent directories and replaces the file.
 */
#include "tools/resgen/output_file.h"

#include <fstream>
#include <iostream>
#include <string>

#include "tools/resgen/source_text.h"

namespace resgen {
namespace {

bool SameContent(const std::filesystem::path& path, std::string_view bytes) {
  std::string existing;
  // A file that cannot be read counts as different, so a missing one gets written.
  return ReadWholeFile(path, existing) && existing == bytes;
}

}  // namespace

bool WriteAlways(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::cerr << "resgen: cannot write " << path << "\n";
    return false;
  }
  return true;
}

bool WriteIfChanged(const std::filesystem::path& path, std::string_view text) {
  if (SameContent(path, text)) return true;
  return WriteAlways(path, text);
}

bool WriteIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return WriteIfChanged(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace resgen
