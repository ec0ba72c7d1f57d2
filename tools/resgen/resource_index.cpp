#include "tools/resgen/resource_index.h"

#include <sstream>

#include "tools/resgen/output_file.h"

namespace resgen {
namespace {

std::string SymbolOf(std::size_t index) { return "poker_resource_" + std::to_string(index); }

// Assembler string literal of a path: backslashes and quotes escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\\\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += "\\\\\\";
    out += c;
  }
  return out + "\\\"";
}

}  // namespace

bool WriteResourceIndex(const std::filesystem::path& source,
                        const std::vector<GeneratedResource>& resources) {
  std::ostringstream out;
  out << "// Written by resgen: do not edit.\n"
      << "#include <cstddef>\n#include <cstdint>\n\n"
      << "#include \"platform/resource_table.h\"\n\n";
  // The bytes are embedded with .incbin, which keeps large banks out of the compiler.
  out << "asm(\".section .rodata\\n\"\n";
  for (std::size_t k = 0; k < resources.size(); ++k) {
    const std::string symbol = SymbolOf(k);
    out << "    \".balign 16\\n\"\n"
        << "    \".globl " << symbol << "\\n.hidden " << symbol << "\\n\"\n"
        << "    \"" << symbol << ":\\n\"\n"
        << "    \".incbin " << Quoted(resources[k].file.string()) << "\\n\"\n"
        << "    \".globl " << symbol << "_end\\n.hidden " << symbol << "_end\\n\"\n"
        << "    \"" << symbol << "_end:\\n\"\n";
  }
  out << "    \".byte 0\\n\"\n    \".previous\\n\");\n\n";
  out << "extern \"C\" {\n";
  for (std::size_t k = 0; k < resources.size(); ++k) {
    out << "extern const std::uint8_t " << SymbolOf(k) << "[];\n"
        << "extern const std::uint8_t " << SymbolOf(k) << "_end[];\n";
  }
  out << "}\n\nnamespace platform {\n\nconst ResourceEntry kResourceTable[] = {\n";
  for (std::size_t k = 0; k < resources.size(); ++k) {
    const std::string symbol = SymbolOf(k);
    out << "    {\"" << resources[k].type << "\", " << resources[k].id << ", " << symbol
        << ", static_cast<std::size_t>(" << symbol << "_end - " << symbol << ")},\n";
  }
  if (resources.empty()) out << "    {\"\", 0, nullptr, 0},\n";
  out << "};\n\nconst std::size_t kResourceTableSize = " << resources.size() << ";\n\n"
      << "}  // namespace platform\n";
  // Always rewritten: the object must be rebuilt whenever an embedded file changed.
  return WriteAlways(source, out.str());
}

}  // namespace resgen
