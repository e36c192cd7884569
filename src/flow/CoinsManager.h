#pragma once
#include <optional>
#include <string>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// One per mini-game of the shop panel: the price tag and purchase popup of its game button, the
// panel's open and close buttons, and the launch of a bought mini-game.
class CoinsManager : public Component {
public:
    TC_COMPONENT(CoinsManager)
    TC_FIELD(std::string, Name);  // not used
    TC_FIELD(Ref<tc::Object>, Object);  // the game button; its name keys the purchase flag
    TC_FIELDS(Ref<tc::Object>, MiniGamePopup, Games);
    TC_FIELD(Ref<tc::Object>, BuyButton);  // may be empty
    TC_FIELD(Ref<tc::Object>, levelLock);
    // Shown in the popup while the coins do not cover the price; its first Text reads how many
    // coins are missing. May be empty.
    TC_FIELD(Ref<tc::Object>, missing);

    void start() override;
    void update() override;

    TC_METHODS(OnButtons, OnGameButtons);
    // A tap anywhere on a locked game's card opens its purchase popup.
    TC_METHOD(OpenPopup)();

    // The listed price on the tag ("CoinTag/Coin", first child's label), or none.
    std::optional<int> price() const;
    bool bought() const;

private:
    // What the log line reports; it is written when this changes, not every frame.
    struct Shown {
        bool bought = false, affordable = false;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> logged_;

    void updateBuyButton();
    void updateMissing();
    void unlock();
    void purchase();
    void closeGames();
    void closePopup();
};

}  // namespace tc
