/*
 * Stores message fields as separately allocated chunks, owned by a vector and linked to their
 * neighbours. Append is where chunks are made and linked; copying, text fields and FromFields go
 * through it, so the links follow the vector's order. Growing the vector moves only the owning
 * pointers, so a Chunk pointer stays valid until its list is cleared, assigned to or destroyed.
 */
#include "online/chunk_list.h"

namespace online {

// Null bytes make an empty chunk whatever the length says, because the range is then null to null.
Chunk::Chunk(const std::uint8_t* bytes, std::uint32_t length)
    : data_(bytes, bytes != nullptr ? bytes + length : bytes) {}

// The chunks are rebuilt through Append, so the copy's links point to its own chunks and not into
// the other list.
ChunkList::ChunkList(const ChunkList& other) { AppendList(other); }

ChunkList& ChunkList::operator=(const ChunkList& other) {
  if (this != &other) {
    Clear();
    AppendList(other);
  }
  return *this;
}

void ChunkList::GetAt(std::uint32_t index, const std::uint8_t** data, std::uint32_t* length) const {
  GetChunkData(ChunkAt(index), data, length);
}

void ChunkList::GetChunkData(const Chunk* chunk, const std::uint8_t** data, std::uint32_t* length) {
  *data = chunk != nullptr ? chunk->GetData() : nullptr;
  *length = chunk != nullptr ? chunk->GetLength() : 0;
}

void ChunkList::SetAt(std::uint32_t index, const std::uint8_t* bytes, std::uint32_t length) {
  if (Chunk* chunk = ChunkAt(index)) SetChunkData(chunk, bytes, length);
}

void ChunkList::SetChunkData(Chunk* chunk, const std::uint8_t* bytes, std::uint32_t length) {
  if (chunk == nullptr) return;
  // Only the bytes are replaced; the chunk keeps its place and its links.
  chunk->data_.assign(bytes, bytes != nullptr ? bytes + length : bytes);
}

void ChunkList::AppendList(const ChunkList& other) {
  // Counted first, so that appending a list to itself copies it once.
  const std::uint32_t count = other.Count();
  for (std::uint32_t i = 0; i < count; ++i) {
    const Chunk* chunk = other.chunks_[i].get();
    Append(chunk->GetData(), chunk->GetLength());
  }
}

Chunk* ChunkList::Append(const std::uint8_t* bytes, std::uint32_t length) {
  auto chunk = std::make_unique<Chunk>(bytes, length);
  Chunk* added = chunk.get();
  if (!chunks_.empty()) {
    // Linked before the push_back, while back() is still the old last chunk.
    added->previous_ = chunks_.back().get();
    chunks_.back()->next_ = added;
  }
  chunks_.push_back(std::move(chunk));
  return added;
}

Chunk* ChunkList::AppendText(std::string_view text) {
  const wire::Field field = wire::TextField(text);
  return Append(field.data(), static_cast<std::uint32_t>(field.size()));
}

void ChunkList::Clear() { chunks_.clear(); }

Chunk* ChunkList::ChunkAt(std::uint32_t index) const {
  return index < chunks_.size() ? chunks_[index].get() : nullptr;
}

wire::FieldList ChunkList::ToFields() const {
  wire::FieldList fields;
  fields.reserve(chunks_.size());
  for (const auto& chunk : chunks_) fields.emplace_back(chunk->Bytes().begin(), chunk->Bytes().end());
  return fields;
}

ChunkList ChunkList::FromFields(const wire::FieldList& fields) {
  ChunkList list;
  for (const wire::Field& field : fields) {
    list.Append(field.data(), static_cast<std::uint32_t>(field.size()));
  }
  return list;
}

}  // namespace online
