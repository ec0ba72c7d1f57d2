#pragma once
// Where a download of a new version stands, kept in the registry so that a lost connection or
// a restart of the game continues with the first chunk missing. The value "Update" holds the
// record's exact 272 bytes, little-endian, beside the settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace online {

struct UpdateResumeRecord {
  std::int32_t version = 0;      // the version being downloaded
  std::int32_t chunksDone = 0;   // chunks written so far
  std::int32_t chunkCount = 0;   // chunks of the whole file
  char fileName[260] = {};       // the local file's name, with its NUL

  std::string FileName() const;
  // Cut to the field, which keeps its NUL.
  void SetFileName(std::string_view name);
};

static_assert(sizeof(UpdateResumeRecord) == 272);
static_assert(offsetof(UpdateResumeRecord, chunksDone) == 4);
static_assert(offsetof(UpdateResumeRecord, chunkCount) == 8);
static_assert(offsetof(UpdateResumeRecord, fileName) == 12);

// Loads (a missing or malformed value leaves the record as it is) or saves the record; false
// when the settings key could be neither opened nor created.
bool LoadSaveResumeRecord(UpdateResumeRecord& record, bool save);

}  // namespace online
