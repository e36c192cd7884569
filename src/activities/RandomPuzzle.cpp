#include "activities/RandomPuzzle.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"

namespace tc {

int RandomPuzzle::piecesToDeal() const { return std::min(kPieces, int(Pieces.size())); }

std::string RandomPuzzle::validate() const {
    const int pieces = piecesToDeal();
    const int pool = int(ResourceImages.size());
    std::string where = "RandomPuzzle on \"" + object().name + "\": ";
    if (int(Pieces.size()) < kPieces)
        return where + std::to_string(Pieces.size()) + " pieces, " + std::to_string(kPieces) + " expected";
    if (std::count(Pieces.begin(), Pieces.begin() + pieces, nullptr) > 0)
        return where + "a piece without an image";
    if (pool < pieces)
        return where + std::to_string(pool) + " pictures for " + std::to_string(pieces) +
               " pieces; each piece needs a picture of its own";
    return {};
}

// Redraws until the index differs from every one dealt before. A pool smaller than the pieces
// would never finish that, so dealing stops when the pool is used up and the rest keep theirs.
void RandomPuzzle::awake() {
    const int pieces = piecesToDeal();
    const int pool = int(ResourceImages.size());
    if (pool < pieces) log::error(validate());
    const int dealt = std::min(pieces, pool);
    std::vector<int> drawn;
    drawn.reserve(size_t(dealt));
    for (int p = 0; p < dealt; ++p) {
        int picture = 0;
        do {
            picture = Random::range(0, pool);
        } while (std::find(drawn.begin(), drawn.end(), picture) != drawn.end());
        drawn.push_back(picture);
        if (Image* piece = Pieces[size_t(p)]) {
            piece->setSprite(ResourceImages[size_t(picture)]);
            piece->setNativeSize();
        }
    }
}

}  // namespace tc
