/*
 * Reads and changes the stored coin balance, with sums that clamp instead of overflowing.
 */
#include "core/Coins.h"

#include <limits>

#include "platform/prefs.h"

namespace tc {

int32_t saturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits because int32 overflow is undefined: 2147483647 + 1 gives 2147483648 here
    // and is cut back to 2147483647.
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

int32_t readCoins(const Prefs& prefs) { return prefs.getInt("Coins", 0); }

int32_t addCoins(Prefs& prefs, int32_t amount) {
    int32_t balance = saturatingAdd(readCoins(prefs), amount);
    prefs.setInt("Coins", balance);
    return balance;
}

}  // namespace tc
