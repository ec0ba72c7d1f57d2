/*
 * Fixes the shared colours as compile-time constants, so that painters refer to a name and not to
 * a number. Hex builds them from 0xRRGGBB values. Equal numbers under two names are independent,
 * so changing one does not move the other.
 */
#pragma once
// The colours of the card room, shared by every picture.
#include "tools/resgen/skins/draw.h"

namespace skins::palette {

inline constexpr Colour kFeltCentre = Hex(0x0E5A33);
inline constexpr Colour kFeltEdge = Hex(0x0A4426);
inline constexpr Colour kFeltRing = Hex(0x137040);
inline constexpr Colour kWoodLight = Hex(0x5A3418);
inline constexpr Colour kWoodDark = Hex(0x3B200E);
inline constexpr Colour kWoodHighlight = Hex(0x8A5A2E);
inline constexpr Colour kGold = Hex(0xD9B45A);
inline constexpr Colour kGoldDark = Hex(0x9C7A2C);
inline constexpr Colour kPanelTop = Hex(0x143A2A);
inline constexpr Colour kPanelBottom = Hex(0x0B2419);
inline constexpr Colour kPanelLine = Hex(0x2F6B4E);
// Equal to kPanelBottom; a change meant for both has to be made twice.
inline constexpr Colour kOutline = Hex(0x0B2419);
inline constexpr Colour kButtonTop = Hex(0x2E7D4F);
inline constexpr Colour kButtonBottom = Hex(0x1D5A37);
inline constexpr Colour kPushedTop = Hex(0x3FA466);
// Equal to kButtonTop, so the pushed pair ends at the shade where the normal pair starts.
inline constexpr Colour kPushedBottom = Hex(0x2E7D4F);
inline constexpr Colour kDisabledTop = Hex(0x5E6B64);
inline constexpr Colour kDisabledBottom = Hex(0x46504B);
inline constexpr Colour kButtonHighlight = Hex(0x7FD1A0, 0.5);
inline constexpr Colour kIvory = Hex(0xF4EFE1);
inline constexpr Colour kInk = Hex(0x1A1A1A);
inline constexpr Colour kMoney = Hex(0xF2D27A);
inline constexpr Colour kWarning = Hex(0xE8643C);
inline constexpr Colour kCardFace = Hex(0xFBF8F0);
inline constexpr Colour kCardFrame = Hex(0x7A7A7A);
inline constexpr Colour kRedSuit = Hex(0xC8102E);
// Rounded by Nearest565, 0x15 becomes level 3 in red and blue and level 5 in green, which expand
// to 0x18, 0x14, 0x18.
inline constexpr Colour kBlackSuit = Hex(0x151515);
inline constexpr Colour kCardBack = Hex(0x7A1F2B);
inline constexpr Colour kDisabledInk = Hex(0xA9B2AD);
inline constexpr Colour kShadow = Hex(0x08140E);
// The glow panels the program computes (inner colour), for text that sits on them.
inline constexpr Colour kGlowInner = Hex(0x78B011);

}  // namespace skins::palette
