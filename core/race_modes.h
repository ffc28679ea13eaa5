#pragma once
#include <string>

// The names become parts of saved keys and analytics texts: spelled exactly so.
enum class RaceModes { Normal = 0, Rage = 1 };

// "Normal", "Rage"; the number for a value outside the enumeration.
std::string ToString(RaceModes mode);
