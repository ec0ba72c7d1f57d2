#pragma once
// Process-wide state of the main window procedure.
#include <cstdint>

namespace framework {

// The system rotation code the program last saw (0, 1 or 2).
std::int32_t RememberedDisplayRotation();
// Remembers code; true when it differs from the one remembered before.
bool NoteDisplayRotation(std::int32_t code);
// Forgets the application the window procedure knew, before a new window is made.
void ForgetWindowApplication();
// One more message reached the window procedure or a widget timer.
void CountDeliveredMessage();

}  // namespace framework
