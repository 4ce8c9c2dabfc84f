// The short effects of the board: square bursts, score and combo pop-ups, lock blasts, bubble, magnet,
// oven and music-box effects, the magnet light and the holder's arrow. Keeps no state.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "game/board/CellType.h"

namespace eng {
class Node;
}

class AnimationFactory {
public:
    static AnimationFactory* getInstance();

    /// The count of rotate power-ups gained, rising over p in the running scene.
    void runPowerRotateAddAnim(int n, eng::Vec2 p);
    /// The two power-ups of a challenge replay flying from the screen's centre to the rotate button.
    void runPowerClgVideoReplayAnim(eng::Node* target, eng::Node* countNode);
    eng::Node* createGameHolderArrowAnim(eng::Node* holder);
    eng::Node* createNormalBlastAnim(int lightA, int lightB);
    /// width: the pop-up's width when it shows points or praise; left as given otherwise.
    eng::Node* createScoreAnim(int points, int unused, int lines, float& width);
    static std::string getLineImageRes(int lines);
    eng::Node* createComboAnim(int points, int combo, int lines);
    eng::Node* createGravityAnim();
    void runBubbleAppearAnim(eng::Node* node, float scale);
    void runBubbleRepeatAnim(eng::Node* node, float scale);
    eng::Node* createBubbleBlastAnim(float scale);
    void runMusicBoxBlastAnim(eng::Node* node, int z, float delay, int index);
    void runMusicBoxBlastAnim7(eng::Node* node, float delay);
    eng::Node* createMusicNoteBuildAnim(eng::Vec2 position, const std::function<void()>& done);
    eng::Node* createMagnetRepeatAnim();
    eng::Node* createMagnetBlastAnim(float delay);
    eng::Node* createOvenFireAnim(float delay);
    eng::Node* createLockBlastAnim(CELL_TYPE lock, float delay);
    eng::Node* createIceBlastAnim(float delay);
    eng::Node* createWoodBlastAnim(float delay);
    eng::Node* createLeafBlastAnim(float delay);
    eng::Node* createSnowBlastAnim(float delay);

private:
    AnimationFactory() = default;
    eng::Node* createFrameBlast(const char* format, int first, int last, float delay);
    eng::Node* createOnceLayout(const std::string& file, float delay, const char* sound);
};
