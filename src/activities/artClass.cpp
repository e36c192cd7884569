#include "activities/artClass.h"

#include "activities/scene_steps.h"
#include "platform/animator.h"

namespace tc {

using namespace steps;

void artClass::globebtn() { show(globe); }
void artClass::boardbtn() { show(board); }
void artClass::ballbtn() { show(ball); }
void artClass::benchbtn() { show(bench); }

// The problem's sequence starts only when handed to startSequence, after the book has opened.
void artClass::openBook(Object* book, Sequence problem) {
    cue(&SoundManager::PlayGridClickSound);
    enable<Animator>(book);
    disable<Button>(book);
    startSequence(std::move(problem));
}

void artClass::bookClick1() { openBook(book1, waitforProblem()); }
void artClass::bookClick2() { openBook(book2, waitforProblem1()); }
void artClass::bookClick3() { openBook(book3, waitforProblem2()); }
void artClass::bookClick4() { openBook(book4, waitforProblem3()); }

// Every rule is tested every frame and starts a fresh copy while it holds; the copies stop
// coming once their first step hides the popup the condition reads.
void artClass::update() {
    if (allActive({globe, board, ball, bench})) startSequence(Waitforstd1());
    if (allInactive({obj1, obj2, obj3, obj4, obj5}) && active(matchingPopUp)) startSequence(waitforstd2());
    if (active(iconGrids)) gridProgression();
    if (allInactive({obj6, obj7, obj8, obj9}) && active(matchingPopUp1)) startSequence(waitforstd4());
}

// Only the first active grid is looked at. Grids one to five are done when their first four
// pieces are gone, the last grid when its first five are: 25 pieces in all.
void artClass::gridProgression() {
    Object* grids[] = {GridOne, GridTwo, GridThree, GridFour, GridFive, GridSix};
    constexpr int kLast = 5;
    constexpr int kPiecesTested = 4, kPiecesTestedInLast = 5;
    for (int g = 0; g <= kLast; ++g) {
        if (!active(grids[g])) continue;
        int tested = g == kLast ? kPiecesTestedInLast : kPiecesTested;
        for (int i = 0; i < tested; ++i)
            if (active(childOf(grids[g], i))) return;
        if (g == kLast) {
            startSequence(waitforstd3());
        } else {
            hide(grids[g]);
            show(grids[g + 1]);
        }
        return;
    }
}

// Handles, not pointers, cross the waits: a popup destroyed meanwhile reads as gone.
Sequence artClass::showAfterTwoSeconds(Ref<Object> popUp) {
    co_await tc::wait(2);
    show(popUp);
}

Sequence artClass::waitforProblem() { return showAfterTwoSeconds(popUpfindingObjects); }
Sequence artClass::waitforProblem1() { return showAfterTwoSeconds(matchingPopUp); }
Sequence artClass::waitforProblem2() { return showAfterTwoSeconds(popUpPuzzle); }
Sequence artClass::waitforProblem3() { return showAfterTwoSeconds(matchingPopUp1); }

Sequence artClass::studentSolved(Ref<Object> popUp, Ref<Object> student, Ref<Object> happy,
                                 Ref<Object> nextStudent, Ref<Object> nextBook) {
    co_await tc::wait(3);
    hide(popUp);
    hide(student);
    show(happy);
    co_await tc::wait(4);
    enable<Animator>(nextStudent);
    enable<Button>(nextBook);
}

Sequence artClass::Waitforstd1() { return studentSolved(popUpfindingObjects, std1, std1happy, std2, book2); }
Sequence artClass::waitforstd2() { return studentSolved(matchingPopUp, std2, std2happy, std3, book3); }
Sequence artClass::waitforstd3() { return studentSolved(popUpPuzzle, std3, std3happy, std4, book4); }

Sequence artClass::waitforstd4() {
    co_await tc::wait(3);
    hide(matchingPopUp1);
    hide(std4);
    show(std4happy);
    co_await tc::wait(4);
    show(levelEnd);
}

}  // namespace tc
