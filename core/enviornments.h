#pragma once
#include <string>

// The names become parts of saved keys: spelled exactly so.
enum class Enviornments { Desert = 0, Snow = 1, City = 2 };

// "Desert", "Snow", "City"; the number for a value outside the enumeration.
std::string ToString(Enviornments environment);
