/*
 * Turns the two enumerations into the words that saved keys are built from. A value that matches
 * no case falls out of the switch, so 7 gives "7".
 */
#include "core/enviornments.h"
#include "core/race_modes.h"

std::string ToString(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return "Desert";
    case Enviornments::Snow: return "Snow";
    case Enviornments::City: return "City";
  }
  return std::to_string(static_cast<int>(environment));
}

std::string ToString(RaceModes mode) {
  switch (mode) {
    case RaceModes::Normal: return "Normal";
    case RaceModes::Rage: return "Rage";
  }
  return std::to_string(static_cast<int>(mode));
}
