#pragma once
// The fast path of the display flush: 24-bit pixels converted to RGB565, unturned or turned a
// quarter. Rows are converted in runs the compiler can vectorise; turned blits convert blocks
// of source rows, turn each block in registers and write every destination row of it in one
// sweep, with the widest vectors the machine has.
#include "graphics/blit_plan.h"

// False when the plan is not one of these shapes (the caller walks it pixel by pixel).
bool BlitConvert24To565(const BlitPlan& plan);

