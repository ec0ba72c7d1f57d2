#pragma once
// The process-wide frame pointer of the display, fetched for the length of each operation on
// a display bitmap. GUI thread only.
#include <cstdint>

// The cached pointer, else the raw frame buffer, else the game display's drawing pointer;
// null when neither is available.
std::uint8_t* LockDisplay();
// Ends the drawing operation and forgets the pointer.
void UnlockDisplay();
// The size of the frame buffer behind the locked pointer: a display bitmap larger than this
// must not be drawn, whatever geometry it was given.
long long LockedDisplayBytes();
