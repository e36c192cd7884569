#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The art-class level: four students, each unlocked by the previous one's solved task.
// All progress is the state of scene objects; the controller only watches and moves on.
class artClass : public Component {
public:
    Object* levelEnd = nullptr;
    Object* globe = nullptr;
    Object* board = nullptr;
    Object* ball = nullptr;
    Object* bench = nullptr;
    Object* popUpfindingObjects = nullptr;
    Object* book1 = nullptr;
    Object* book2 = nullptr;
    Object* book3 = nullptr;
    Object* book4 = nullptr;
    Object* std1 = nullptr;
    Object* std2 = nullptr;
    Object* std3 = nullptr;
    Object* std4 = nullptr;
    Object* std1happy = nullptr;
    Object* std2happy = nullptr;
    Object* std3happy = nullptr;
    Object* std4happy = nullptr;
    Object* popUpPuzzle = nullptr;
    Object* iconGrids = nullptr;
    Object* GridOne = nullptr;
    Object* GridTwo = nullptr;
    Object* GridThree = nullptr;
    Object* GridFour = nullptr;
    Object* GridFive = nullptr;
    Object* GridSix = nullptr;
    Object* matchingPopUp = nullptr;
    Object* obj1 = nullptr;
    Object* obj2 = nullptr;
    Object* obj3 = nullptr;
    Object* obj4 = nullptr;
    Object* obj5 = nullptr;
    Object* obj6 = nullptr;
    Object* obj7 = nullptr;
    Object* obj8 = nullptr;
    Object* obj9 = nullptr;
    Object* matchingPopUp1 = nullptr;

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
    void openBook(Object* book);
    void gridProgression();
    Sequence showAfterTwoSeconds(Object* popUp);
    Sequence studentSolved(Object* popUp, Object* student, Object* happy, Object* nextStudent, Object* nextBook);
};

}  // namespace tc
