/*
 * Runs the price tag, purchase popup and launch buttons of a mini-game in the shop panel. update()
 * polls the stored balance and the price label and adjusts the buy button and the missing-coins
 * row, so a balance changed elsewhere shows up without a notification. OnButtons() and
 * OnGameButtons() act on the name of the currently selected object. A purchase writes a flag under
 * the game button's name, and start() reads it back on the next visit.
 */
#include "flow/CoinsManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Coins.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/feedback.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

// Only a label that matches one of these strings exactly counts as a price.
constexpr std::array<std::string_view, 11> kPrices = {"50",  "200", "250", "300", "350", "400",
                                                      "450", "500", "550", "600", "700"};

constexpr Color kGrey{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct GameButton {
    std::string_view name;
    int index;
};
// The numbers are positions in GameManager::MiniGames, not in this table; 2 and 5 also have their
// own cases in OnMiniGames(), so change them together.
constexpr std::array<GameButton, 6> kGameButtons = {{
    {"Balloon", 0}, {"CakeTarget", 1}, {"CarGame", 2}, {"CloudJump", 5}, {"FoodDrop", 3}, {"FreeFall", 4},
}};

}  // namespace

std::optional<int> CoinsManager::price() const {
    // The field named Object hides the type inside this class, hence tc::Object. A missing link
    // anywhere in the chain ends as a null label and no price.
    tc::Object* tag = Object ? Object->findChild("CoinTag") : nullptr;
    tc::Object* coin = tag ? tag->findChild("Coin") : nullptr;
    tc::Object* first = coin ? coin->child(0) : nullptr;
    Text* label = first ? first->get<Text>() : nullptr;
    if (!label) return std::nullopt;
    // This check also protects std::stoi, which throws on text that does not start with a number.
    if (std::find(kPrices.begin(), kPrices.end(), label->text) == kPrices.end()) return std::nullopt;
    return std::stoi(label->text);
}

bool CoinsManager::bought() const { return Object && world().prefs().getInt(Object->name, 0) == 1; }

// A mini-game bought on an earlier visit opens unlocked.
void CoinsManager::start() {
    if (bought()) unlock();
}

void CoinsManager::update() {
    // A purchase removes the popup, and the buy button and missing row with it.
    if (BuyButton.alive()) updateBuyButton();
    // Runs before the Object check so that the row is hidden even when no game button is set: no
    // price means nothing is short.
    updateMissing();
    if (!Object) return;
    auto cost = price();
    // Without a listed price the game counts as affordable.
    Shown now{bought(), !cost || readCoins(world().prefs()) >= *cost};
    // logged_ starts empty and so differs from any value, which makes the first pass log.
    if (logged_ != now) {
        logged_ = now;
        log::info(Object->name);
    }
}

void CoinsManager::updateMissing() {
    if (!missing.alive()) return;
    auto cost = price();
    // With a price of 300 and 120 coins this is 180, and the row shows 180; with 300 coins or more
    // it is 0 or less and the row is hidden.
    int short_ = cost && !bought() ? *cost - readCoins(world().prefs()) : 0;
    missing->setActive(short_ > 0);
    if (short_ <= 0) return;
    Text* label = missing->get<Text>();
    // The label may sit on the row itself; otherwise the first direct child with a Text is used.
    for (size_t i = 0; !label && i < missing->children().size(); ++i) label = missing->children()[i]->get<Text>();
    if (label) label->setText(std::to_string(short_));
}

void CoinsManager::updateBuyButton() {
    auto cost = price();
    if (!cost) return;
    bool affordable = readCoins(world().prefs()) >= *cost;
    if (auto* image = BuyButton->get<Image>()) image->setColor(affordable ? kWhite : kGrey);
    if (auto* button = BuyButton->get<Button>()) button->setEnabled(affordable);
}

// Needs Object to be set: start() ensures it through bought(), purchase() by its own check.
void CoinsManager::unlock() {
    if (auto* button = Object->get<Button>()) button->setEnabled(true);
    if (tc::Object* tag = Object->findChild("CoinTag")) tag->setActive(false);
}

void CoinsManager::purchase() {
    if (!Object) return;
    auto cost = price();
    // Read before the flag is written below; asked afterwards, bought() would be true and the
    // charge would be skipped.
    bool alreadyBought = bought();
    int balance = readCoins(world().prefs());
    // A listed price the balance cannot cover buys nothing; the popup stays for another try.
    if (cost && !alreadyBought && balance < *cost) return;
    unlock();
    world().prefs().setInt(Object->name, 1);
    if (MiniGamePopup.alive()) world().destroy(MiniGamePopup);
    // With 320 coins and a price of 300, 20 remain. A game without a listed price, or one already
    // bought, costs nothing.
    if (cost && !alreadyBought) addCoins(world().prefs(), -*cost);
    // The new game announces itself: a coin cue, and its card pops in a burst of sparkles.
    if (auto* s = SoundManager::instance()) s->PlayCoinSoud();
    pop(*Object);
    sparkle(*Object);
}

void CoinsManager::OpenPopup() {
    if (!MiniGamePopup.alive() || bought()) return;
    if (auto* s = SoundManager::instance()) s->PlayGridClickSound();
    MiniGamePopup->setActive(true);
}

void CoinsManager::closeGames() {
    if (Games) Games->setActive(false);
    if (Camera* camera = world().mainCamera()) camera->object().localPosition = {0, 0, -10};
}

void CoinsManager::closePopup() {
    if (auto* s = SoundManager::instance()) s->PlayPopUpCloseSound();
    if (MiniGamePopup.alive()) MiniGamePopup->setActive(false);
}

void CoinsManager::OnButtons() {
    tc::Object* pressed = world().events().currentSelected();
    if (!pressed) return;
    const std::string& name = pressed->name;
    if (name == "Play" && Games) Games->setActive(true);
    if (name == "CoinTag" && MiniGamePopup.alive()) MiniGamePopup->setActive(true);
    if (name == "lock" && levelLock) levelLock->setActive(false);
    if (name == "Buy") purchase();
    // The X closes its dialog only: the games panel stays under the finger, not the level buttons.
    if (name == "Cross") closePopup();
    if (name == "CrossGames") closeGames();
}

void CoinsManager::OnGameButtons() {
    tc::Object* pressed = world().events().currentSelected();
    if (!pressed) return;
    for (const auto& game : kGameButtons)
        if (pressed->name == game.name) {
            if (auto* manager = GameManager::instance()) manager->OnMiniGames(game.index);
            return;
        }
}

}  // namespace tc
