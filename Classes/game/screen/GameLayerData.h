// The game screen's registry: how board, tray, game layer and top bar find each other, the screen's
// tutorial and drag flags, and the members of the saved game in progress.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardHooks.h"

class GameBoard;
class TouchBoard;
class GameTopLayer;

class GameLayerData : public eng::Ref {
public:
    static GameLayerData* getIntance();
    /// Drops the instance; the next getIntance builds a new one from the current store (tests only).
    static void resetForTests();

    virtual GameBoard* getGameBoard() const { return gameBoard; }
    virtual void setGameBoard(GameBoard* board) { gameBoard = board; }
    virtual TouchBoard* getTouchBoard() const { return touchBoard; }
    virtual void setTouchBoard(TouchBoard* tray) { touchBoard = tray; }
    /// The game layer, through the interface the board and the tray use.
    virtual GameLayerHooks* getGameLayer() const { return gameLayer; }
    virtual void setGameLayer(GameLayerHooks* layer) { gameLayer = layer; }
    virtual GameTopLayer* getGameTopLayer() const { return gameTopLayer; }
    virtual void setGameTopLayer(GameTopLayer* top) { gameTopLayer = top; }
    virtual bool getIsFinishGuide() const { return isFinishGuide; }
    virtual int getTutorialStep() const { return tutorialStep; }
    virtual void setTutorialStep(int step) { tutorialStep = step; }
    virtual bool getIsLoadingReplace() const { return isLoadingReplace; }
    virtual int getSavedGameScore() const { return savedGameScore; }
    virtual void setSavedGameScore(int score) { savedGameScore = score; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool over) { isGameOver = over; }
    virtual int getRotateCurStep() const { return rotateCurStep; }
    virtual void setRotateCurStep(int step) { rotateCurStep = step; }
    virtual int getRotateNum() const { return rotateNum; }
    virtual void setRotateNum(int num) { rotateNum = num; }
    virtual int getHistoryTime() const { return historyTime; }
    virtual void setHistoryTime(int seconds) { historyTime = seconds; }
    virtual bool getIsTouchBoardMoving() const { return isTouchBoardMoving; }
    virtual void setIsTouchBoardMoving(bool moving) { isTouchBoardMoving = moving; }

    /// Board, tray and game layer are all registered.
    bool isInitLayersFinish() const { return gameBoard && touchBoard && gameLayer; }
    /// Sets the flag and persists it as the player's tutorial state.
    void setIsFinishGuide(bool finished);
    void setIsLoadingReplace(bool replace) { isLoadingReplace = replace; }
    /// Forgets board, tray, game layer and top bar (the game screen leaving).
    void clearRegistry();

    /// The saved classic game counts as a game in progress.
    bool hasGameSaveStatus() const;
    /// Saves the game in progress through the writer the game screen installs; nothing unless the
    /// screen is complete.
    void saveGameInfo();
    void setSaveGameWriter(std::function<void()> writer) { saveGameWriter = std::move(writer); }

    // The saved game, read directly by the tray and the board.
    int savedGameScore = 0;
    bool isGameOver = false;
    std::array<int, 81> savedBoard{};
    std::array<int, 81> savedStars{};
    std::vector<int> savedCellTypes;
    std::vector<int> savedCellFlags;
    std::vector<std::vector<int>> savedCellStars;
    int rotateCurStep = 0;
    int rotateNum = 0;
    int historyTime = 0;

private:
    GameLayerData();

    GameBoard* gameBoard = nullptr;
    TouchBoard* touchBoard = nullptr;
    GameLayerHooks* gameLayer = nullptr;
    GameTopLayer* gameTopLayer = nullptr;
    bool isFinishGuide = false;
    int tutorialStep = 0;
    bool isLoadingReplace = false;
    bool isTouchBoardMoving = false;
    std::function<void()> saveGameWriter;
};
