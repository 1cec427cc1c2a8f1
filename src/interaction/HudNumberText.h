#pragma once
// HudNumberText: a count as the HUD shows it on a plate of fixed width. Below
// `plainBelow` it is the plain decimal number; from there on it is abbreviated by
// LongInt to at most three digits and a suffix ("100K", "9.22aa"), so that every value
// the game can store fits the same plate.

#include <cstdint>
#include <string>

std::string HudNumberText(std::int64_t value, std::int64_t plainBelow);
