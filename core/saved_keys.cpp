/*
 * Builds the numbered keys by plain joining, with no separator or padding: Normal, Snow and 3 give
 * "NormalSnow3".
 */
#include "core/saved_keys.h"

namespace keys {
std::string Bike(int n) { return "Bike" + std::to_string(n); }
std::string BikerDress(int n) { return "bikerDress" + std::to_string(n); }
std::string LevelCompletion(RaceModes mode, Enviornments environment, int level) {
  return std::string(ToString(mode)) + std::string(ToString(environment)) + std::to_string(level);
}
}  // namespace keys
