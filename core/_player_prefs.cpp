/*
 * Passes each call straight to the PlayerPrefs store under a fixed key. Nothing is cached here, so
 * other code that uses the same key sees the same value.
 */
#include "core/_player_prefs.h"

#include "core/saved_keys.h"
#include "platform/store/player_prefs.h"

using engine::PlayerPrefs;

// This key is "Level1", separate from keys::kLevel, so "Level" is left untouched.
void _PlayerPrefs::SetLevelNumber(int x) { PlayerPrefs::SetInt(keys::kLevel1, x); }
int _PlayerPrefs::GetLevelNumber() { return PlayerPrefs::GetInt(keys::kLevel1); }
void _PlayerPrefs::SetCurrentLevelNumber(int x) { PlayerPrefs::SetInt(keys::kLevelConditions1, x); }
int _PlayerPrefs::GetCurrentLevelNumber() { return PlayerPrefs::GetInt(keys::kLevelConditions1); }
void _PlayerPrefs::SetCoins(int x) { PlayerPrefs::SetInt(keys::kCoins, x); }
int _PlayerPrefs::GetCoins() { return PlayerPrefs::GetInt(keys::kCoins); }
void _PlayerPrefs::SetPolicy(int x) { PlayerPrefs::SetInt(keys::kPolicy, x); }
int _PlayerPrefs::GetPolicy() { return PlayerPrefs::GetInt(keys::kPolicy); }
// This writes "Rate", not the similarly named "rateUs" of keys::kRateUs.
void _PlayerPrefs::SetRateUs(int x) { PlayerPrefs::SetInt(keys::kRate, x); }
int _PlayerPrefs::GetRateUs() { return PlayerPrefs::GetInt(keys::kRate); }
void _PlayerPrefs::SetConsent(int x) { PlayerPrefs::SetInt(keys::kConsent, x); }
int _PlayerPrefs::GetConsent() { return PlayerPrefs::GetInt(keys::kConsent); }
