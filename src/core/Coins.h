#pragma once
#include <cstdint>

namespace tc {

class Prefs;

// The coin balance lives only in the settings store under "Coins". Every change is a read
// followed by a write, and the sum never wraps: it stops at the int32 limits.
int32_t saturatingAdd(int32_t a, int32_t b);
int32_t readCoins(const Prefs& prefs);
// Adds `amount` (negative to spend) to the stored balance and returns the new balance.
int32_t addCoins(Prefs& prefs, int32_t amount);

}  // namespace tc
