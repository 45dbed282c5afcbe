#pragma once
// The engine's smoothed frame rate (1 / the smoothed frame time) as a whole number, "0" while that time is 0.
#include <string>

std::string FrameRateText();
