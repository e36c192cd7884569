/*
 * Takes a round through intro, playing and over: one sequence runs the clock, while scoring and
 * ending check the shared state. The clock running out and an outside `endRound` call reach the
 * same ending, which takes effect once. Leaving and restarting share a second flag, so the first
 * of them banks the points.
 */
#include "minigames/gameRound.h"

#include <string>

#include "core/Coins.h"
#include "minigames/frame.h"
#include "platform/world.h"

namespace tc::minigames {

gameRound* roundOf(const Object& o) { return o.getInParent<gameRound>(); }

void gameRound::start() {
    secondsLeft_ = roundSeconds;
    showTime();
    if (score) score->setText("0");
    startSequence(run());
}

Sequence gameRound::run() {
    co_await wait(introSeconds);
    // A round ended during the intro must stay over.
    if (state_ == State::Intro) state_ = State::Playing;
    while (state_ == State::Playing && secondsLeft_ > 0) {
        co_await wait(1.0);
        secondsLeft_ -= 1;
        showTime();
    }
    endRound();
}

void gameRound::showTime() {
    if (!timer) return;
    int s = secondsLeft_ < 0 ? 0 : secondsLeft_;
    std::string secs = std::to_string(s % 60);
    // 65 seconds shows as "1:05".
    timer->setText(std::to_string(s / 60) + ":" + (secs.size() < 2 ? "0" : "") + secs);
}

float gameRound::progress() const {
    if (roundSeconds <= 0) return 1;
    // With 24 of 30 seconds left this is 0.2.
    float p = 1 - float(secondsLeft_) / float(roundSeconds);
    return p < 0 ? 0 : p > 1 ? 1 : p;
}

void gameRound::addPoints(int n) {
    if (!playing() || n <= 0) return;
    points = saturatingAdd(points, n);
    if (score) score->setText(std::to_string(points));
}

void gameRound::endRound() {
    if (state_ == State::Over) return;
    state_ = State::Over;
    if (gameover) gameover->setActive(true);
    if (endSound) endSound->play();
}

void gameRound::update() {
    if (backKeyPressed(world())) home();
}

void gameRound::home() {
    if (finished_) return;
    finished_ = true;
    leaveMiniGame(world(), points, kOwnGameLeave, object());
}

void gameRound::reply() {
    if (finished_) return;
    finished_ = true;
    // Looked up before the launch, while the old copy is still the first child.
    destroyRunningCopy(world());
    launchMiniGame(launchIndex);
    bankCoins(world(), points);
}

}  // namespace tc::minigames
