#pragma once
// The fast path of the display flush: 24-bit pixels converted to RGB565, unturned or turned a
// quarter. Rows are converted in runs the compiler can vectorise; turned blits convert a band
// of source rows first and then write each destination row of the band in one sweep.
#include "graphics/blit_plan.h"

// False when the plan is not one of these shapes (the caller walks it pixel by pixel).
bool BlitConvert24To565(const BlitPlan& plan);
