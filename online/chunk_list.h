#pragma once
// The body of a protocol message: an ordered list of byte chunks, one per field. A text field
// is stored with its NUL (length = characters + 1); a picture, voice or file field is its raw
// bytes. The list owns its chunks.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "wire/fields.h"

namespace online {

class Chunk {
 public:
  Chunk(const std::uint8_t* bytes, std::uint32_t length);
  virtual ~Chunk() = default;

  // Null only for an empty chunk.
  const std::uint8_t* GetData() const { return data_.empty() ? nullptr : data_.data(); }
  std::uint32_t GetLength() const { return static_cast<std::uint32_t>(data_.size()); }
  std::span<const std::uint8_t> Bytes() const { return data_; }

 private:
  friend class ChunkList;
  std::vector<std::uint8_t> data_;
  Chunk* next_ = nullptr;
  Chunk* previous_ = nullptr;
};

class ChunkList {
 public:
  ChunkList() = default;
  ChunkList(const ChunkList& other);
  // Unless it is the same list: cleared, then a copy of every chunk of other.
  ChunkList& operator=(const ChunkList& other);
  virtual ~ChunkList() = default;

  // The chunk index steps from the first: its data and length; past the end null and 0.
  void GetAt(std::uint32_t index, const std::uint8_t** data, std::uint32_t* length) const;
  static void GetChunkData(const Chunk* chunk, const std::uint8_t** data, std::uint32_t* length);
  // Replaces the data of that chunk with a copy of the bytes; nothing past the end.
  void SetAt(std::uint32_t index, const std::uint8_t* bytes, std::uint32_t length);
  static void SetChunkData(Chunk* chunk, const std::uint8_t* bytes, std::uint32_t length);
  // A copy of every chunk of other, in order.
  void AppendList(const ChunkList& other);
  // One new chunk holding a copy of the bytes.
  Chunk* Append(const std::uint8_t* bytes, std::uint32_t length);
  // A text field: the characters and a NUL.
  Chunk* AppendText(std::string_view text);
  void Clear();

  std::uint32_t Count() const { return static_cast<std::uint32_t>(chunks_.size()); }
  Chunk* First() const { return chunks_.empty() ? nullptr : chunks_.front().get(); }
  Chunk* Last() const { return chunks_.empty() ? nullptr : chunks_.back().get(); }
  // Null for a null argument and at either end.
  static Chunk* Next(const Chunk* chunk) { return chunk != nullptr ? chunk->next_ : nullptr; }
  static Chunk* Prev(const Chunk* chunk) { return chunk != nullptr ? chunk->previous_ : nullptr; }
  // The chunk at index (from 0), or null past the end.
  Chunk* ChunkAt(std::uint32_t index) const;

  // The fields as the wire codec carries them, and back.
  wire::FieldList ToFields() const;
  static ChunkList FromFields(const wire::FieldList& fields);

 private:
  std::vector<std::unique_ptr<Chunk>> chunks_;
};

}  // namespace online
