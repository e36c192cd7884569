#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

// Deals the picture puzzle: when its object is created, each of the 25 pieces gets a different
// picture drawn at random from the pool.
class RandomPuzzle : public Component {
public:
    TC_COMPONENT(RandomPuzzle)
    TC_FIELD(std::vector<Sprite>, ResourceImages);
    TC_FIELD(std::vector<Ref<Image>>, Pieces);

    static constexpr int kPieces = 25;

    void awake() override;

    // Empty when the content can deal every piece a picture of its own; otherwise the reason,
    // in one line (the content checker reports it).
    std::string validate() const;
    TC_CONTENT_CHECK(validate)

private:
    int piecesToDeal() const;
};

}  // namespace tc
