/*
 * Asks for two different digits in order and runs a stored callback once both are tapped. ask()
 * sets the digits, the callback and the panel, and Answer() counts correct taps in step_. A pass,
 * a wrong tap and a cancel all go through close(), which drops the callback and resets the count.
 */
#include "flow/GrownUpGate.h"

#include <array>

#include "core/SoundManager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

const char* GrownUpGate::numberWord(int n) {
    static constexpr std::array<const char*, 9> kWords = {"one", "two",   "three", "four", "five",
                                                          "six", "seven", "eight", "nine"};
    return n >= 1 && n <= 9 ? kWords[size_t(n - 1)] : "";
}

void GrownUpGate::ask(std::function<void()> onPass) {
    if (!panel || !question) {
        log::error("GrownUpGate: no panel or question set; the link stays closed");
        return;
    }
    expected_[0] = Random::range(1, 10);
    // Redrawn until it differs, so the question never names the same digit twice.
    do expected_[1] = Random::range(1, 10);
    while (expected_[1] == expected_[0]);
    step_ = 0;
    pending_ = std::move(onPass);
    question->setText(std::string("Grown-ups: tap ") + numberWord(expected_[0]) + ", then " + numberWord(expected_[1]));
    panel->setActive(true);
}

void GrownUpGate::Answer(int digit) {
    if (!asking()) return;
    if (digit != expected_[size_t(step_)]) {
        if (auto* s = SoundManager::instance()) s->PlayBoopSound();
        close();
        return;
    }
    // For 7 then 2, tapping 7 makes step_ 1 and waits; tapping 2 makes it 2 and passes.
    if (++step_ < int(expected_.size())) return;
    // Moved out first because close() clears pending_. Running it after close() lets the callback
    // call ask() again without its new question being closed.
    auto pass = std::move(pending_);
    close();
    if (pass) pass();
}

void GrownUpGate::Cancel() {
    if (auto* s = SoundManager::instance()) s->PlayPopUpCloseSound();
    close();
}

void GrownUpGate::update() {
    if (asking() && world().input().backKeyDown()) Cancel();
}

void GrownUpGate::close() {
    pending_ = nullptr;
    step_ = 0;
    if (panel) panel->setActive(false);
}

}  // namespace tc
