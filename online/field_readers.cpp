/*
 * Reads message fields by index. The readers share FieldBytes, which turns a missing chunk into an
 * empty span for the wire parsers; its result points into the body and must not outlive it.
 */
#include "online/field_readers.h"

namespace online {

std::span<const std::uint8_t> FieldBytes(const ChunkList& body, std::uint32_t index) {
  const Chunk* chunk = body.ChunkAt(index);
  return chunk != nullptr ? chunk->Bytes() : std::span<const std::uint8_t>();
}

std::string FieldText(const ChunkList& body, std::uint32_t index) {
  return wire::FieldText(FieldBytes(body, index));
}

std::int32_t FieldInt(const ChunkList& body, std::uint32_t index) {
  return wire::FieldInt(FieldBytes(body, index));
}

double FieldDouble(const ChunkList& body, std::uint32_t index) {
  return wire::FieldDouble(FieldBytes(body, index));
}

}  // namespace online
