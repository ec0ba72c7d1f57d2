/*
 * Collects pictures and named entries, then lays them out as one bank: a header, a table of
 * entries sorted by name, and the picture blocks. A picture goes in first, as AddEntry needs the
 * index it returned; several entries may name the same picture, which is then stored once with a
 * count of its users. Build works out the size and offset of each block before it writes a byte.
 * Refusals leave their message in error_.
 */
#include "tools/skinbank/skin_bank_writer.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <span>

namespace skinbank {
namespace sf = skin_format;
namespace {

bool IsAsciiName(const std::string& name) {
  // A name must be shorter than its field, so at least one zero byte is left to end it.
  if (name.empty() || name.size() >= sf::kNameSize) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool Compress(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& packed) {
  // compressBound gives the worst case. compress2 reads size as the room available and sets it to
  // the length used, to which the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  packed.resize(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(size);
  return true;
}

}  // namespace

int SkinBankWriter::AddPicture565(int width, int height, std::vector<std::uint16_t> words,
                                  BlockKind kind) {
  if (!sf::IsRgb565(kind) || width <= 0 || height <= 0 ||
      words.size() != static_cast<std::size_t>(width) * height) {
    Fail("RGB565 picture of " + SizeText(width, height) + " with " + std::to_string(words.size()) +
         " words or a 24-bit kind");
    return -1;
  }
  std::vector<std::uint8_t> bytes(words.size() * 2);
  for (std::size_t k = 0; k < words.size(); ++k) {
    sf::WriteU16(bytes, 2 * k, words[k]);
  }
  return AddPicture(width, height, kind, std::move(bytes));
}

int SkinBankWriter::AddPicture24(int width, int height, std::vector<std::uint8_t> bgr,
                                 BlockKind kind) {
  if (sf::IsRgb565(kind) || width <= 0 || height <= 0 ||
      bgr.size() != static_cast<std::size_t>(width) * height * 3) {
    Fail("24-bit picture of " + SizeText(width, height) + " with " + std::to_string(bgr.size()) +
         " bytes or an RGB565 kind");
    return -1;
  }
  return AddPicture(width, height, kind, std::move(bgr));
}

// Empty pictures are refused above: an empty block would end at its own offset and be loaded
// again by a sharing entry.
int SkinBankWriter::AddPicture(int width, int height, BlockKind kind,
                               std::vector<std::uint8_t> bytes) {
  // The index is the caller's handle. Pictures are added at the end, so indices already given out
  // keep their meaning.
  pictures_.push_back({width, height, kind, std::move(bytes)});
  return static_cast<int>(pictures_.size()) - 1;
}

bool SkinBankWriter::AddEntry(const std::string& name, int picture, const EntryOptions& options) {
  // The -1 of a refused picture is caught here too, so no entry can point at a picture that does
  // not exist.
  if (picture < 0 || picture >= static_cast<int>(pictures_.size())) {
    return Fail("entry " + name + ": unknown picture");
  }
  if (!IsAsciiName(name)) return Fail("entry name '" + name + "' is empty, too long or not ASCII");
  for (const Entry& entry : entries_) {
    if (entry.name == name) return Fail("entry name '" + name + "' is used twice");
  }
  entries_.push_back({name, picture, options});
  return true;
}

// Returns false so that callers can report and leave in one statement.
bool SkinBankWriter::Fail(std::string message) const {
  error_ = std::move(message);
  return false;
}

bool SkinBankWriter::Build(std::vector<std::uint8_t>& out) const {
  if (entries_.empty()) return Fail("a bank needs at least one entry");

  // The loader walks entries in byte order of their names and expects each block to be
  // first reached through the entry that sorts first among those sharing it.
  std::vector<const Entry*> sorted;
  // The pointers lead into entries_, which must not change while they are in use.
  for (const Entry& entry : entries_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry* a, const Entry* b) { return a->name < b->name; });

  std::vector<int> block_order;
  std::map<int, std::uint32_t> share_counts;
  for (const Entry* entry : sorted) {
    // With entries a, b and c using pictures 1, 0 and 1, the order becomes 1, 0 and the counts are
    // 2 for picture 1 and 1 for picture 0. A picture without an entry gets no block.
    if (share_counts[entry->picture]++ == 0) block_order.push_back(entry->picture);
  }

  std::map<int, std::uint32_t> offsets;
  std::vector<std::vector<std::uint8_t>> payloads;
  // The first block follows the table directly. Each later offset depends on the stored sizes
  // before it, so the pictures are compressed here, ahead of any writing.
  std::size_t offset = sf::kHeaderSize + sf::kEntrySize * sorted.size();
  for (int id : block_order) {
    const Picture& picture = pictures_[id];
    std::vector<std::uint8_t> payload;
    if (sf::IsCompressed(picture.kind)) {
      if (!Compress(picture.bytes, payload)) return Fail("compression failed");
    } else {
      payload = picture.bytes;
    }
    offsets[id] = static_cast<std::uint32_t>(offset);
    offset += sf::kBlockHeaderSize + payload.size();
    payloads.push_back(std::move(payload));
  }
  // Offsets are 32 bits wide in the bank. Past that they would have wrapped, and they are dropped
  // here with out still untouched.
  if (offset > 0xFFFFFFFFu) return Fail("bank larger than 4 GiB");

  // Filling with zeros also provides the end of each name and the value of any byte not written
  // below.
  out.assign(offset, 0);
  std::span<std::uint8_t> bytes(out);
  sf::WriteU16(bytes, sf::kHeaderMagic, sf::kMagic);
  sf::WriteU16(bytes, sf::kHeaderVersion, sf::kVersion);
  sf::WriteU32(bytes, sf::kHeaderCount, static_cast<std::uint32_t>(sorted.size()));

  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const Entry& entry = *sorted[k];
    const std::size_t at = sf::kHeaderSize + k * sf::kEntrySize;
    std::copy(entry.name.begin(), entry.name.end(), out.begin() + at + sf::kEntryName);
    sf::WriteU32(bytes, at + sf::kEntryBlockOffset, offsets[entry.picture]);
    sf::WriteU32(bytes, at + sf::kEntryColourKey, entry.options.colour_key);
    sf::WriteU32(bytes, at + sf::kEntryOpacity, 100);
    // A negative position is stored in two's complement, -1 as 0xFFFFFFFF.
    sf::WriteU32(bytes, at + sf::kEntryX, static_cast<std::uint32_t>(entry.options.x));
    sf::WriteU32(bytes, at + sf::kEntryY, static_cast<std::uint32_t>(entry.options.y));
  }

  // payloads is indexed by place in block_order, but offsets and share_counts by picture index;
  // mixing the two up would pair a header with another picture's data.
  for (std::size_t k = 0; k < block_order.size(); ++k) {
    const int id = block_order[k];
    const Picture& picture = pictures_[id];
    const std::size_t at = offsets[id];
    sf::WriteU32(bytes, at + sf::kBlockShareCount, share_counts[id]);
    sf::WriteU32(bytes, at + sf::kBlockWidth, static_cast<std::uint32_t>(picture.width));
    sf::WriteU32(bytes, at + sf::kBlockHeight, static_cast<std::uint32_t>(picture.height));
    sf::WriteU32(bytes, at + sf::kBlockKind, static_cast<std::uint32_t>(picture.kind));
    for (std::size_t r = 0; r < 3; ++r) out[at + sf::kBlockReserved + r] = 1;
    out[at + sf::kBlockDecodeAtLoad] = 1;
    // This follows from the kind alone, and kRaw24 is the one kind that gets 0.
    out[at + sf::kBlockEncoded] = picture.kind == BlockKind::kRaw24 ? 0 : 1;
    // The size as stored, so for a compressed picture it is the packed length.
    sf::WriteU32(bytes, at + sf::kBlockDataSize, static_cast<std::uint32_t>(payloads[k].size()));
    std::copy(payloads[k].begin(), payloads[k].end(),
              out.begin() + static_cast<std::ptrdiff_t>(at + sf::kBlockHeaderSize));
  }
  return true;
}

}  // namespace skinbank
