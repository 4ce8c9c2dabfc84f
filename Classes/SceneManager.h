// Shows one screen at a time in the one scene and replaces it by screen number; holds the back-key pause.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "framework/ui/BasicLayer.h"

namespace eng {
class Scene;
}
class MainScene;

/// Screen numbers; any other value creates nothing.
enum eSceneType : int {
    SCENE_LOADING = 0,   // SplashLayer
    SCENE_HOME = 1,      // HomeView
    SCENE_GAME = 2,      // GameLayer, of the current game mode
    SCENE_CHALLENGE = 3, // ChallengeView
    SCENE_EVENTS = 4,    // EventsMainView
    SCENE_DEBUG = 5,     // DebugView
};

class SceneManager {
public:
    /// Makes a new screen (constructed, set up, autoreleased) or answers null when that fails.
    using ScreenFactory = std::function<BasicLayer*()>;
    /// Makes the challenge calendar that opens its result dialog with the given percentage.
    using ChallengeResultFactory = std::function<BasicLayer*(float percent)>;

    static SceneManager* getInstance();

    /// Called from a static initialiser in the screen's own file. Answers true so that it can initialise a
    /// file-scope flag; a type outside the table is refused (false).
    static bool registerScreen(eSceneType type, ScreenFactory factory);
    /// A stand-in for a screen type that is made only while no screen of that type is registered with
    /// registerScreen, so that the real screen takes over by registering itself. Same answers as
    /// registerScreen. The stand-in keeps its own node name.
    static bool registerFallbackScreen(eSceneType type, ScreenFactory factory);
    static void registerChallengeResultScreen(ChallengeResultFactory factory);
    /// What is registered now (an empty function when nothing is), so that tests can put it back.
    static ScreenFactory registeredScreen(eSceneType type);
    static ScreenFactory registeredFallbackScreen(eSceneType type);
    static ChallengeResultFactory registeredChallengeResultScreen();
    /// The node name of a screen type ("SplashLayer", "HomeView", ...), or null outside the table.
    static const char* screenName(eSceneType type);

    virtual bool getIsPauseKeyboard() { return isPauseKeyboard; }
    virtual void setIsPauseKeyboard(bool pause) { isPauseKeyboard = pause; }

    void init(MainScene* scene);
    /// A new screen of the type, not yet added, or null when the type is unknown, nobody registered it
    /// (nor a stand-in for it), or its creation failed.
    BasicLayer* createScene(eSceneType type);
    /// Replaces the current screen by a new one of the type; the flag is ignored.
    void gotoScene(eSceneType type, bool unused = false);
    /// The same for home, challenge calendar and events only; the last two switch the game mode to classic.
    void gotoNextScene(eSceneType type);
    void gotoNextScene(eSceneType type, float delay);
    /// A new challenge calendar that opens the result of the game just finished.
    void gotoChallengeScene(float percent);
    void setViewVisible(bool visible);
    void exitSystem();
    /// The second form of the one-finger filter, as two nodes on top of the given scene.
    void bindGlobalTouchListener(eng::Scene* scene);

    BasicLayer* getCurrentScreen() const { return currentScreen.get(); }
    MainScene* getScene() const { return scene; }
    /// The scene is going away: forget it and its screen.
    void sceneDestroyed(MainScene* dying);

    /// Back to the state of a new manager; registrations stay (tests only).
    static void resetForTests();

private:
    SceneManager() = default;
    virtual ~SceneManager() = default;
    /// Creates the new screen first and swaps it in only when that worked.
    void replaceScreen(eSceneType type);

    bool isPauseKeyboard = false;
    int globalTouchCount = 0;
    MainScene* scene = nullptr;
    // Held so that the pointer can never outlive the screen, whoever removes it from the scene.
    eng::RefPtr<BasicLayer> currentScreen;
};
