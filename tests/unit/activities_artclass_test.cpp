/*
 * Plays the art-class activity by calling its button handlers and hiding objects as a player's
 * actions would, then counts 1/60 s frames to pin down when things change. Each student follows
 * one path: a book press opens a popup after 2 s, solving it closes the popup after 3 s and shows
 * the happy student, and 4 s later the next book opens, or the level end after the fourth. ArtRoom
 * builds the objects and holds the two checks shared by all four students. The remaining cases
 * look at the order of the grids, the overlapping copies of the closing sequence and repeated
 * presses.
 */
#include "activities/artClass.h"
#include "activities_fixture.h"

using namespace tc;
using namespace tc::test;

namespace {

// The art-class room as the level expects it at start: book 1 pressable, everything else closed.
struct ArtRoom : ActivityWorld {
    artClass* art = nullptr;
    Object* levelEnd = nullptr;
    Object* findPopup = nullptr;
    Object* marks[4] = {};
    Object* books[4] = {};
    Object* students[4] = {};
    Object* happy[4] = {};
    Object* puzzlePopup = nullptr;
    Object* iconGrids = nullptr;
    Object* grids[6] = {};
    Object* matching = nullptr;
    Object* matching1 = nullptr;
    Object* objs[9] = {};

    ArtRoom() {
        levelEnd = make("levelEnd", nullptr, false);
        findPopup = make("popUpfindingObjects", nullptr, false);
        const char* markNames[] = {"globe", "board", "ball", "bench"};
        for (int i = 0; i < 4; ++i) marks[i] = make(markNames[i], findPopup, false);
        for (int i = 0; i < 4; ++i) {
            std::string n = std::to_string(i + 1);
            books[i] = with<Button>("book" + n, i == 0);
            // The animator starts off so that openBook can tell a press has switched it on.
            books[i]->add<Animator>()->setEnabled(false);
            students[i] = with<Animator>("std" + n, false);
            happy[i] = make("std" + n + "happy", nullptr, false);
        }
        puzzlePopup = make("popUpPuzzle", nullptr, false);
        iconGrids = make("iconGrids", puzzlePopup);
        const char* gridNames[] = {"GridOne", "GridTwo", "GridThree", "GridFour", "GridFive", "GridSix"};
        for (int g = 0; g < 6; ++g) {
            grids[g] = make(gridNames[g], iconGrids, g == 0);
            int pieces = g == 5 ? 5 : 4;
            // The extra child stays active throughout, so a grid that waited for all its children
            // would never advance and the tests would notice.
            for (int p = 0; p < pieces + 1; ++p)  // one more child than the grid tests
                make("piece" + std::to_string(p), grids[g]);
        }
        matching = make("matchingPopUp", nullptr, false);
        matching1 = make("matchingPopUp1", nullptr, false);
        // The first popup holds obj1 to obj5 and the second obj6 to obj9. They are active
        // themselves but hidden through their parent, so a check made while the popup is closed
        // does not find them switched off.
        for (int i = 0; i < 9; ++i) objs[i] = make("obj" + std::to_string(i + 1), i < 5 ? matching : matching1);
        Object* controller = make("artClass");
        art = attach<artClass>(controller, [&](artClass& a) {
            a.levelEnd = levelEnd;
            a.globe = marks[0], a.board = marks[1], a.ball = marks[2], a.bench = marks[3];
            a.popUpfindingObjects = findPopup;
            a.book1 = books[0], a.book2 = books[1], a.book3 = books[2], a.book4 = books[3];
            a.std1 = students[0], a.std2 = students[1], a.std3 = students[2], a.std4 = students[3];
            a.std1happy = happy[0], a.std2happy = happy[1], a.std3happy = happy[2], a.std4happy = happy[3];
            a.popUpPuzzle = puzzlePopup;
            a.iconGrids = iconGrids;
            a.GridOne = grids[0], a.GridTwo = grids[1], a.GridThree = grids[2];
            a.GridFour = grids[3], a.GridFive = grids[4], a.GridSix = grids[5];
            a.matchingPopUp = matching;
            a.obj1 = objs[0], a.obj2 = objs[1], a.obj3 = objs[2], a.obj4 = objs[3], a.obj5 = objs[4];
            a.obj6 = objs[5], a.obj7 = objs[6], a.obj8 = objs[7], a.obj9 = objs[8];
            a.matchingPopUp1 = matching1;
        });
        // One frame lets the component's start-up and first update run before a test touches it.
        frames(1);
    }

    // Hides children 0 to 3, or 0 to 4 in the last grid, and leaves the extra child alone. No
    // frame is stepped, so the caller decides when the activity gets to notice.
    void clearTestedPieces(int g) {
        int tested = g == 5 ? 5 : 4;
        for (int p = 0; p < tested; ++p) grids[g]->child(p)->setActive(false);
    }

    // Student i's task is solved at the current frame; checks its happy turn and the unlock.
    void expectStudentSolvedAfterWaits(int i, Object* popup) {
        // The first frame detects the solved task and starts the 3 s wait, so the popup is still
        // open after 1 + 180 - 1 = 180 frames and closes in the 181st.
        frames(1 + framesFor(3) - 1);
        EXPECT_TRUE(shown(popup)) << "student " << i + 1 << ": the popup closes only after 3 s";
        frames(1);
        expectShown({{popup, false}, {students[i], false}, {happy[i], true}});
        if (i < 3) {
            // The 4 s run from the frame that closed the popup: 239 frames leave the next book
            // locked and the 240th opens it.
            frames(framesFor(4) - 1);
            EXPECT_FALSE(isEnabled<Button>(books[i + 1])) << "the next book opens only 4 s after";
            EXPECT_FALSE(isEnabled<Animator>(students[i + 1]));
            frames(1);
            EXPECT_TRUE(isEnabled<Button>(books[i + 1]));
            EXPECT_TRUE(isEnabled<Animator>(students[i + 1]));
        } else {
            frames(framesFor(4) - 1);
            EXPECT_FALSE(shown(levelEnd));
            frames(1);
            EXPECT_TRUE(shown(levelEnd));
        }
    }

    // Presses book i through a member pointer and checks what changes at once before any frame
    // runs. That order matters from the second book on, because late copies of the previous
    // closing sequence can switch the button on again. The cue is compared with its earlier count
    // since the world keeps the whole history.
    void openBook(int i, void (artClass::*click)(), Object* popup) {
        int cues = played("grid");
        (art->*click)();
        EXPECT_EQ(played("grid"), cues + 1);
        EXPECT_TRUE(isEnabled<Animator>(books[i]));
        EXPECT_FALSE(isEnabled<Button>(books[i]));
        frames(framesFor(2) - 1);
        EXPECT_FALSE(shown(popup)) << "book " << i + 1 << ": the popup opens 2 s after the press";
        frames(1);
        EXPECT_TRUE(shown(popup));
    }
};

}  // namespace

TEST(ArtClass, FourStudentsFromFirstBookToLevelEnd) {
    ArtRoom r;
    r.frames(30);
    EXPECT_FALSE(isEnabled<Button>(r.books[1])) << "nothing opens before the first student is helped";

    r.openBook(0, &artClass::bookClick1, r.findPopup);
    // The marks are pressed in a different order from the one they were built in, as only the
    // complete set matters.
    r.art->benchbtn();
    r.art->globebtn();
    r.art->ballbtn();
    r.frames(5);
    EXPECT_TRUE(shown(r.findPopup)) << "three marks are not enough";
    r.art->boardbtn();
    r.expectStudentSolvedAfterWaits(0, r.findPopup);

    r.openBook(1, &artClass::bookClick2, r.matching);
    // Hiding all five objects is what solves this popup. The helper steps the frame that detects
    // it, so none is stepped here.
    for (int i = 0; i < 5; ++i) r.objs[i]->setActive(false);
    r.expectStudentSolvedAfterWaits(1, r.matching);

    r.openBook(2, &artClass::bookClick3, r.puzzlePopup);
    for (int g = 0; g < 6; ++g) {
        r.clearTestedPieces(g);
        // The first five grids need a frame each to hand over to the next. The sixth gets none,
        // because expectStudentSolvedAfterWaits counts the detecting frame itself.
        if (g < 5) {
            r.frames(1);
            EXPECT_FALSE(shown(r.grids[g]));
            EXPECT_TRUE(shown(r.grids[g + 1]));
        }
    }
    r.expectStudentSolvedAfterWaits(2, r.puzzlePopup);

    r.openBook(3, &artClass::bookClick4, r.matching1);
    for (int i = 5; i < 9; ++i) r.objs[i]->setActive(false);
    r.expectStudentSolvedAfterWaits(3, r.matching1);
}

// Twenty-five tested pieces: four in each of the first five grids, five in the last; the extra
// child of each grid never holds the puzzle back.
TEST(ArtClass, GridsAdvanceInOrderOnTheirTestedPiecesOnly) {
    ArtRoom r;
    // Opening the popup directly skips the books and students before it, so the puzzle is tested
    // alone.
    r.iconGrids->parent()->setActive(true);
    int cleared = 0;
    for (int g = 0; g < 6; ++g) {
        int tested = g == 5 ? 5 : 4;
        for (int p = 0; p < tested - 1; ++p, ++cleared) r.grids[g]->child(p)->setActive(false);
        // For the first five grids two frames are enough to expose an early hand-over. The last
        // grid ends the puzzle instead, which closes the popup only after 3 s, so 180 + 2 frames
        // must pass before an early end would show.
        r.frames(g == 5 ? framesFor(3) + 2 : 2);
        ASSERT_TRUE(shown(r.grids[g])) << "grid " << g + 1 << " advanced with a tested piece left";
        ASSERT_TRUE(shown(r.puzzlePopup)) << "the puzzle ended with a tested piece left";
        r.grids[g]->child(tested - 1)->setActive(false);
        ++cleared;
        r.frames(1);
        if (g < 5) {
            EXPECT_FALSE(shown(r.grids[g]));
            EXPECT_TRUE(shown(r.grids[g + 1]));
        }
    }
    EXPECT_EQ(cleared, 25);
    // The frame above detected the last piece, so 180 more bring the closing step.
    r.frames(framesFor(3));
    EXPECT_TRUE(shown(r.happy[2]));
    EXPECT_FALSE(shown(r.puzzlePopup));
}

TEST(ArtClass, OnlyTheFirstActiveGridIsExamined) {
    ArtRoom r;
    r.iconGrids->parent()->setActive(true);
    r.grids[2]->setActive(true);
    // Grid three is solved while grid one still has its pieces. Its hand-over must wait until no
    // earlier grid is active.
    r.clearTestedPieces(2);
    r.frames(3);
    EXPECT_TRUE(shown(r.grids[2])) << "grid three waits while grid one is active";
    EXPECT_FALSE(shown(r.grids[3]));
    r.clearTestedPieces(0);
    r.frames(1);
    EXPECT_FALSE(shown(r.grids[0]));
    EXPECT_TRUE(shown(r.grids[1])) << "grid one hands over to grid two";
    // Grid one has just switched on grid two, which would now hold grid three back in the same
    // way. With it hidden, grid three comes first and its cleared pieces count at last.
    r.grids[1]->setActive(false);
    r.frames(1);
    EXPECT_FALSE(shown(r.grids[2]));
    EXPECT_TRUE(shown(r.grids[3]));
}

// A copy of the closing sequence starts in every frame of its first 3 s wait; each later copy
// enables the next book once more, so a press in that window is undone the next frame.
TEST(ArtClass, CopiesStartedDuringTheFirstWaitReEnableTheNextBook) {
    ArtRoom r;
    // Sequences already running in the room are subtracted, so the test counts the copies alone.
    size_t before = r.runningSequences();
    r.findPopup->setActive(true);
    r.art->globebtn();
    r.art->boardbtn();
    r.art->ballbtn();
    r.art->benchbtn();
    // Copies start in frames 1 to 181, and each enables book 2 after 3 s + 4 s, in frames 421 to
    // 601.
    r.frames(framesFor(3) + 1);  // the first copy closes the popup in the frame it started the 181st
    EXPECT_EQ(r.runningSequences() - before, size_t(framesFor(3) + 1));
    r.frames(framesFor(4) - 1);
    EXPECT_FALSE(isEnabled<Button>(r.books[1]));
    r.frames(1);
    ASSERT_TRUE(isEnabled<Button>(r.books[1]));

    int cues = r.played("grid");
    // This leads to frame 431, well inside the stretch in which a copy enables the book in each
    // frame.
    r.frames(10);
    r.art->bookClick2();
    EXPECT_FALSE(isEnabled<Button>(r.books[1]));
    r.frames(1);
    EXPECT_TRUE(isEnabled<Button>(r.books[1])) << "a later copy makes book 2 pressable again";
    r.art->bookClick2();
    EXPECT_EQ(r.played("grid"), cues + 2) << "each press replays the grid-click cue";

    // From frame 432 this leads to 612, beyond the last enabling in frame 601.
    r.frames(framesFor(3));  // past the last copy
    r.art->bookClick2();
    r.frames(framesFor(5));
    EXPECT_FALSE(isEnabled<Button>(r.books[1])) << "once the copies are done a press sticks";
    EXPECT_TRUE(shown(r.matching));
}

TEST(ArtClass, RepeatedMarkPressesChangeNothing) {
    ArtRoom r;
    r.findPopup->setActive(true);
    // Five presses touch just two different marks, so a plain count of presses would pass four and
    // wrongly finish the task.
    for (int i = 0; i < 3; ++i) r.art->globebtn();
    r.art->ballbtn();
    r.art->ballbtn();
    // Eight seconds outlast the 3 s and 4 s waits together, so a sequence started by mistake would
    // have run to its end.
    r.frames(framesFor(8));
    expectShown({{r.findPopup, true}, {r.students[0], true}, {r.happy[0], false}});
}
