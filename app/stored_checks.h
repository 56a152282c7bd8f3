#pragma once

// The three stored values that carry a check of their own: the earned
// certificates, the joseki dojo's panel states and the street-shogi dojo's
// money. Stored profiles depend on these forms: never change them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_settings.h"

// The earned flags of the 45 certificates (earned: date code not 0), six to a
// character, the lowest-numbered certificate in the highest bit, each 6-bit
// group scrambled by its position; then the decimal check number.
std::string PackCertificates(const int (&dateCodes)[kCertificateCount]);
// The earned flags, or nothing when the text was not made by
// PackCertificates (too short, a foreign character, a wrong check number).
std::optional<std::array<bool, kCertificateCount>> UnpackCertificates(std::string_view text);

using JosekiPanelStates = int[kJosekiTimeModes][kJosekiPanels][kJosekiSides];
inline constexpr int kJosekiStateLength = kJosekiTimeModes * kJosekiPanels * kJosekiSides + 1;

// 64 panel states (time mode, panel, side) of one strategy, each a character
// scrambled by its position, and a check character: 65 characters.
std::string PackJosekiStates(const JosekiPanelStates& states);
// False, states untouched, unless the text was made by PackJosekiStates.
bool UnpackJosekiStates(std::string_view text, JosekiPanelStates& states);

// The check number of the street-shogi dojo's two stored numbers.
int DaidougiCheck(int first, int second);
