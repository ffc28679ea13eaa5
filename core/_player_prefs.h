#pragma once
// Shorthand for six integer keys of the saved progress.

class _PlayerPrefs {
 public:
  _PlayerPrefs() = delete;

  static void SetLevelNumber(int x);  // "Level1"
  static int GetLevelNumber();
  static void SetCurrentLevelNumber(int x);  // "levelConditions1"
  static int GetCurrentLevelNumber();
  static void SetCoins(int x);  // "Coins"
  static int GetCoins();
  static void SetPolicy(int x);  // "Policy"
  static int GetPolicy();
  static void SetRateUs(int x);  // "Rate"
  static int GetRateUs();
  static void SetConsent(int x);  // "Consent"
  static int GetConsent();
};
