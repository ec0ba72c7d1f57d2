#pragma once
// Field n of a message body as the protocol reads it. Fields come from the network: a field
// that is missing reads as "" (the number 0), and a text without its NUL ends at the end of
// its chunk, never past it.
#include <cstdint>
#include <span>
#include <string>

#include "online/chunk_list.h"

namespace online {

std::string FieldText(const ChunkList& body, std::uint32_t index);
// As atoi reads the text.
std::int32_t FieldInt(const ChunkList& body, std::uint32_t index);
// As atof reads the text, with '.' as the decimal point in every locale.
double FieldDouble(const ChunkList& body, std::uint32_t index);
// The raw bytes; empty for a missing field.
std::span<const std::uint8_t> FieldBytes(const ChunkList& body, std::uint32_t index);

}  // namespace online
