#pragma once
// A short pause counted from a marked moment, so that a toggled check box stays in view for a
// moment before the toolbar closes.
#include <cstdint>

namespace table {

// Remembers the tick count; one mark is shared by the whole program.
void MarkDelayStart();
// Returns once the given milliseconds have passed since the mark (at once if they already have).
void WaitDelay(std::uint32_t milliseconds);

}  // namespace table
