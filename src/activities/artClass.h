#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The art-class level: four students, each unlocked by the previous one's solved task.
// All progress is the state of scene objects; the controller only watches and moves on.
class artClass : public Component {
public:
    TC_COMPONENT(artClass)
    TC_FIELD(Ref<Object>, levelEnd);
    TC_FIELD(Ref<Object>, globe);
    TC_FIELD(Ref<Object>, board);
    TC_FIELD(Ref<Object>, ball);
    TC_FIELD(Ref<Object>, bench);
    TC_FIELD(Ref<Object>, popUpfindingObjects);
    TC_FIELD(Ref<Object>, book1);
    TC_FIELD(Ref<Object>, book2);
    TC_FIELD(Ref<Object>, book3);
    TC_FIELD(Ref<Object>, book4);
    TC_FIELD(Ref<Object>, std1);
    TC_FIELD(Ref<Object>, std2);
    TC_FIELD(Ref<Object>, std3);
    TC_FIELD(Ref<Object>, std4);
    TC_FIELD(Ref<Object>, std1happy);
    TC_FIELD(Ref<Object>, std2happy);
    TC_FIELD(Ref<Object>, std3happy);
    TC_FIELD(Ref<Object>, std4happy);
    TC_FIELD(Ref<Object>, popUpPuzzle);
    TC_FIELD(Ref<Object>, iconGrids);
    TC_FIELD(Ref<Object>, GridOne);
    TC_FIELD(Ref<Object>, GridTwo);
    TC_FIELD(Ref<Object>, GridThree);
    TC_FIELD(Ref<Object>, GridFour);
    TC_FIELD(Ref<Object>, GridFive);
    TC_FIELD(Ref<Object>, GridSix);
    TC_FIELD(Ref<Object>, matchingPopUp);
    TC_FIELD(Ref<Object>, obj1);
    TC_FIELD(Ref<Object>, obj2);
    TC_FIELD(Ref<Object>, obj3);
    TC_FIELD(Ref<Object>, obj4);
    TC_FIELD(Ref<Object>, obj5);
    TC_FIELD(Ref<Object>, obj6);
    TC_FIELD(Ref<Object>, obj7);
    TC_FIELD(Ref<Object>, obj8);
    TC_FIELD(Ref<Object>, obj9);
    TC_FIELD(Ref<Object>, matchingPopUp1);

    TC_METHOD(globebtn)();
    TC_METHOD(boardbtn)();
    TC_METHOD(ballbtn)();
    TC_METHOD(benchbtn)();
    TC_METHOD(bookClick1)();
    TC_METHOD(bookClick2)();
    TC_METHOD(bookClick3)();
    TC_METHOD(bookClick4)();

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
