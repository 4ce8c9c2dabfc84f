// The tutorial's four prepared boards, played through real touches on the tray and the board, with the
// packaged effect layouts.
#include "BoardFixture.h"

#include "framework/platform/PlatformHelper.h"
#include "game/board/BoardPictures.h"
#include "game/board/TutorialData.h"

using namespace boardtest;

class TutorialPlayTest : public BoardScreenTest {
protected:
    eng::Node* childAt(int z) const {
        for (eng::Node* n : board->getChildren())
            if (n->getLocalZOrder() == z) return n;
        return nullptr;
    }
    int childrenAt(int z) const {
        int k = 0;
        for (eng::Node* n : board->getChildren()) k += n->getLocalZOrder() == z;
        return k;
    }
};

TEST_F(TutorialPlayTest, FourStepsThroughRealTouches) {
    NotificationLog log({"score", "toturial_finish", "over"});
    std::vector<std::string> events;
    PlatformHelper::setEventTap([&](const std::vector<std::string>& f) {
        if (f.size() >= 2) events.push_back(f[1]);
    });
    build({false});
    const int boardSquares[4] = {8, 8, 4, 19};
    const int combos[4] = {1, 2, 3, 0};
    for (int s = 0; s < Tutorial::kStepCount; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(GameLayerData::getIntance()->getTutorialStep(), s);
        EXPECT_EQ(board->occupiedCount(), boardSquares[s]);
        EXPECT_EQ(board->getTutorialGuideGrids().size(), Tutorial::TutorialGuideCells[s].size());
        ASSERT_NE(tray->slot(1), nullptr);
        EXPECT_EQ(tray->slot(0), nullptr);
        EXPECT_EQ(tray->slot(2), nullptr);
        EXPECT_EQ(tray->slot(1)->getType(), Tutorial::TutorialPieceKinds[s]);
        EXPECT_FALSE(tray->slot(1)->hasGridsCotainStar()); // no stars during the tutorial
        EXPECT_NE(tray->getTutorialHand(), nullptr);

        if (s == 0) {
            // Anywhere but the target is refused, even where the piece fits.
            dragTo(slotPoint(1), 0, 0);
            EXPECT_EQ(board->getBoardGrid(0, 0), nullptr);
            EXPECT_EQ(tray->getSelectedCell(), nullptr);
            stepSeconds(0.4f);
            EXPECT_NE(tray->getTutorialHand(), nullptr); // the hand comes back
        }
        auto [col, row] = Tutorial::TutorialHandTargets[s];
        const int cleared = boardSquares[s] + tray->slot(1)->getGridCount();
        dragTo(slotPoint(1), static_cast<int>(row), static_cast<int>(col));
        step(8);
        EXPECT_EQ(board->getTutorialGuideGrids().size(), 0u); // the hints go with the move
        EXPECT_EQ(board->occupiedCount(), 0);
        EXPECT_EQ(board->getComboCount(), combos[s]);
        // The pop-up of the packaged layout: praise for the first move, the streak for the others; the
        // tutorial gives no points, so no number shows.
        eng::RefPtr<eng::Node> pop(childAt(12));
        ASSERT_NE(pop.get(), nullptr);
        EXPECT_EQ(pop->getName(), s == 0 ? "score_add" : "score_combo");
        ASSERT_NE(pop->getChildByPath("b/score"), nullptr);
        EXPECT_FALSE(pop->getChildByPath("b/score")->isVisible());
        EXPECT_EQ(pop->getChildByPath("u/sp")->isVisible(), s == 3); // three lines at once on the last step
        if (s > 0) {
            EXPECT_EQ(BoardPictures::frameOf(pop->getChildByPath("c/num")), "img/block/score/x" + std::to_string(s + 1) + ".png");
        }
        if (s == 3) {
            EXPECT_EQ(BoardPictures::frameOf(pop->getChildByPath("u/sp")), "img/block/score/great.png");
            EXPECT_GT(layer->getNumberOfRunningActions(), 0u); // the screen shakes
        }
        // Every cleared square bursts once its stagger has passed.
        stepSeconds(0.35f);
        EXPECT_EQ(childrenAt(7), cleared);
        if (s < 3) {
            EXPECT_EQ(layer->skipShown, s);
            stepSeconds(0.7f); // the next board comes 1.0 s after the move
            EXPECT_EQ(layer->skipShown, s + 1);
            stepSeconds(0.55f); // and the hand half a second later
            EXPECT_EQ(pop->getParent(), nullptr); // the pop-up has played and gone
        }
    }
    stepSeconds(1.3f);
    EXPECT_EQ(log.count("toturial_finish"), 1);
    EXPECT_EQ(log.count("score"), 0); // the tutorial scores nothing
    EXPECT_EQ(log.count("over"), 0);
    EXPECT_TRUE(GameLayerData::getIntance()->getIsFinishGuide());
    EXPECT_TRUE(GameData::getInstance()->getIsToturialGuided());
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0);
    EXPECT_TRUE(played("audio/sfx_combo_4.mp3")); // three lines at once on the fourth step
    EXPECT_TRUE(played("audio/effectGreat.mp3"));
    EXPECT_EQ(tray->getTutorialHand(), nullptr);
    EXPECT_EQ(childAt(12), nullptr);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0.f); // back in place after the shake
    EXPECT_FALSE(env.logContains("stands in")) << "an effect layout was not built";
    EXPECT_FALSE(env.logContains("no sprite frame"));
    for (int i = 0; i < 3; ++i) EXPECT_NE(tray->slot(i), nullptr) << i; // the normal game begins
    PlatformHelper::setEventTap(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"first_guide_start", "first_guide_finish_1", "first_guide_finish_2",
                                                "first_guide_finish_3", "first_guide_finish_4", "game_course_finish"}));
}
