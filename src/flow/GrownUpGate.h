#pragma once
#include <array>
#include <functional>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

class Text;

// Stands before every link out of the game: a question a grown-up answers at a glance and a child
// who cannot read yet cannot — two numbers given in words, tapped in order on a keypad of digits.
// The right two taps run what was asked for; a wrong tap, the close button or the back key close
// the gate and nothing is opened.
class GrownUpGate : public Component {
public:
    TC_COMPONENT(GrownUpGate)
    TC_FIELD(Ref<Object>, panel);  // shown while the gate asks
    TC_FIELD(Ref<Text>, question);

    void ask(std::function<void()> onPass);
    TC_METHOD(Answer)(int digit);  // the keypad buttons, each with its digit
    TC_METHOD(Cancel)();
    void update() override;

    bool asking() const { return panel && panel->activeInHierarchy(); }
    const std::array<int, 2>& expected() const { return expected_; }

    // "seven" for 7 (1 to 9).
    static const char* numberWord(int n);

private:
    void close();
    std::function<void()> pending_;
    std::array<int, 2> expected_{};
    int step_ = 0;
};

}  // namespace tc
