#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The art-class level: four students, each unlocked by the previous one's solved task.
// All progress is the state of scene objects; the controller only watches and moves on.
class artClass : public Component {
public:
    Ref<Object> levelEnd;
    Ref<Object> globe;
    Ref<Object> board;
    Ref<Object> ball;
    Ref<Object> bench;
    Ref<Object> popUpfindingObjects;
    Ref<Object> book1;
    Ref<Object> book2;
    Ref<Object> book3;
    Ref<Object> book4;
    Ref<Object> std1;
    Ref<Object> std2;
    Ref<Object> std3;
    Ref<Object> std4;
    Ref<Object> std1happy;
    Ref<Object> std2happy;
    Ref<Object> std3happy;
    Ref<Object> std4happy;
    Ref<Object> popUpPuzzle;
    Ref<Object> iconGrids;
    Ref<Object> GridOne;
    Ref<Object> GridTwo;
    Ref<Object> GridThree;
    Ref<Object> GridFour;
    Ref<Object> GridFive;
    Ref<Object> GridSix;
    Ref<Object> matchingPopUp;
    Ref<Object> obj1;
    Ref<Object> obj2;
    Ref<Object> obj3;
    Ref<Object> obj4;
    Ref<Object> obj5;
    Ref<Object> obj6;
    Ref<Object> obj7;
    Ref<Object> obj8;
    Ref<Object> obj9;
    Ref<Object> matchingPopUp1;

    void globebtn();
    void boardbtn();
    void ballbtn();
    void benchbtn();
    void bookClick1();
    void bookClick2();
    void bookClick3();
    void bookClick4();

    void update() override;

    Sequence waitforProblem();
    Sequence waitforProblem1();
    Sequence waitforProblem2();
    Sequence waitforProblem3();
    Sequence Waitforstd1();
    Sequence waitforstd2();
    Sequence waitforstd3();
    Sequence waitforstd4();

private:
    void openBook(Object* book, Sequence problem);
    void gridProgression();
    Sequence showAfterTwoSeconds(Ref<Object> popUp);
    Sequence studentSolved(Ref<Object> popUp, Ref<Object> student, Ref<Object> happy, Ref<Object> nextStudent,
                           Ref<Object> nextBook);
};

}  // namespace tc
