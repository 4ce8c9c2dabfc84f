// A plain first screen for developers while the game has no loading screen of its own: the real board,
// tray and holder in the classic game, the score, and a new game on a tap after game over.
#pragma once

#include "framework/ui/BasicLayer.h"
#include "game/board/BoardHooks.h"

namespace eng {
class Label;
}
class GameBoard;
class TouchBoard;

class BoardPlaygroundLayer : public BasicLayer, public GameLayerHooks {
public:
    static BoardPlaygroundLayer* create();
    BoardPlaygroundLayer() = default;
    ~BoardPlaygroundLayer() override;
    bool init() override;

    void initListener() override;
    /// Claims a touch only while the game-over text is up; its end starts the new game.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    bool getIsGameOver() const override { return gameOver; }
    void reqFullAd(float) override {}
    void showSkipButton() override {}
    eng::Node* getLayerNode() override { return this; }

    /// Drops the board and tray there are and assembles new ones, with the score back at zero.
    void newGame();

    GameBoard* getBoard() const { return board; }
    TouchBoard* getTray() const { return tray; }
    eng::Label* getScoreLabel() const { return scoreLabel; }
    eng::Label* getOverLabel() const { return overLabel; }

private:
    void onScore(eng::Ref* object);
    void onOver(eng::Ref* object);
    void refreshScore();

    GameBoard* board = nullptr;
    TouchBoard* tray = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Label* overLabel = nullptr;
    bool gameOver = false;
};
