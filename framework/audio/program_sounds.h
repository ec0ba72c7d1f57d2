#pragma once
// Whether the user lets programs make sounds.
namespace framework {

// On when bit value 2 of "Mute" under HKCU "\ControlPanel\Volume" is set, and when that
// key is missing; off when the key holds no such number.
bool ProgramSoundsEnabled();

}  // namespace framework
