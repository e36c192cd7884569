#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace tc::minigames {

// The round of a mini-game that has no frame component of its own (balloons, food drop, free
// fall). It sits on the template's root: after the opening picture it counts the round down,
// keeps the run's coins, shows the end panel, and leaves or restarts the game.
class gameRound : public Component {
public:
    TC_COMPONENT(gameRound)
    TC_FIELD(Ref<tc::Text>, timer);      // "0:30" … "0:00"
    TC_FIELD(Ref<tc::Text>, score);      // the run's coins
    TC_FIELD(Ref<Object>, gameover);     // the end panel (home and restart)
    TC_FIELD(Ref<AudioSource>, endSound);
    TC_FIELD(int, roundSeconds) = 30;
    TC_FIELD(float, introSeconds) = 2;  // the opening picture shows the gesture; nothing falls or rises meanwhile
    TC_FIELD(int, launchIndex) = 0;     // the launcher index that restarts this game

    int points = 0;  // the run's coins, banked on leaving or restarting

    void start() override;
    void update() override;
    // True between the end of the opening picture and the end of the round.
    bool playing() const { return state_ == State::Playing; }
    // 0 at the start of play, 1 when the clock runs out.
    float progress() const;
    void addPoints(int n);
    TC_METHODS(endRound, home, reply);

private:
    enum class State { Intro, Playing, Over };
    Sequence run();
    void showTime();
    State state_ = State::Intro;
    int secondsLeft_ = 0;
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

// The run's round, found from any object of the game (spawned items live inside the copy).
gameRound* roundOf(const Object& o);

}  // namespace tc::minigames
