/*
 * Puts finishing places into English words for the goal label and the level's task.
 */
#include "race/level_table.h"

namespace race {

std::string Ordinal(int place) {
  const int lastTwo = place % 100;
  const int last = place % 10;
  // 11 to 13 are tested before the last digit, which would mislead there: 12 gives "12th", but 22
  // gives "22nd".
  const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(place) + suffix;
}

std::string GoalLabelName(int placeToWin) { return Ordinal(placeToWin) + "Text"; }

std::string PlaceToWinText(int level) {
  const int place = NearestLevel(level).placeToWin;
  return place == 1 ? Ordinal(1) : Ordinal(place) + " or better";
}

}  // namespace race
