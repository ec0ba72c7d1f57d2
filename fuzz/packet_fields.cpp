// The field readers on any body a server could send: the bytes are read as a chunk list (or,
// when they are not one, cut into fields at every 0xFF), and every field is read as text,
// number and amount. A read never reaches past its chunk, and a text never holds its NUL.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "online/chunk_list.h"
#include "online/field_readers.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

online::ChunkList BodyOf(std::span<const std::uint8_t> bytes) {
  if (std::optional<wire::FieldList> fields = wire::ParseChunkList(bytes)) {
    return online::ChunkList::FromFields(*fields);
  }
  online::ChunkList body;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == 0xFF) {
      body.Append(bytes.data() + start, static_cast<std::uint32_t>(i - start));
      start = i + 1;
    }
  }
  return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const online::ChunkList body = BodyOf({data, size});
  // One past the end reads as the empty field too.
  for (std::uint32_t index = 0; index <= body.Count(); ++index) {
    const std::span<const std::uint8_t> bytes = online::FieldBytes(body, index);
    const std::string text = online::FieldText(body, index);
    Require(text.size() <= bytes.size());
    if (!text.empty()) {
      Require(std::memchr(text.data(), 0, text.size()) == nullptr);
      Require(std::memcmp(text.data(), bytes.data(), text.size()) == 0);
    }
    online::FieldInt(body, index);
    online::FieldDouble(body, index);
  }
  Require(online::FieldText(body, body.Count()).empty());
  return 0;
}
