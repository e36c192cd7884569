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
    TC_FIELDS(Ref<Object>, levelEnd, globe, board, ball, bench, popUpfindingObjects, book1, book2,
              book3, book4, std1, std2, std3, std4, std1happy, std2happy, std3happy, std4happy,
              popUpPuzzle, iconGrids, GridOne, GridTwo, GridThree, GridFour, GridFive, GridSix,
              matchingPopUp, obj1, obj2, obj3, obj4, obj5, obj6, obj7, obj8, obj9, matchingPopUp1);

    TC_METHODS(globebtn, boardbtn, ballbtn, benchbtn, bookClick1, bookClick2, bookClick3,
               bookClick4);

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
