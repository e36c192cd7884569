#pragma once
#include <optional>
#include <string>

#include "platform/object.h"

namespace tc {

// One per mini-game of the shop panel: the price tag and purchase popup of its game button, the
// panel's open and close buttons, and the launch of a bought mini-game.
class CoinsManager : public Component {
public:
    std::string Name;  // not used
    Ref<tc::Object> Object;  // the game button; its name keys the purchase flag
    Ref<tc::Object> MiniGamePopup;
    Ref<tc::Object> Games;
    Ref<tc::Object> BuyButton;  // may be empty
    Ref<tc::Object> levelLock;

    void start() override;
    void update() override;

    void OnButtons();
    void OnGameButtons();

    // The listed price on the tag ("CoinTag/Coin", first child's label), or none.
    std::optional<int> price() const;
    bool bought() const;

private:
    void updateBuyButton();
    void unlock();
    void purchase();
    void closeGames();
    void closePopup();
};

}  // namespace tc
