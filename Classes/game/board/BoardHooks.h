// What the board, the tray and the holder need from the game screen and from the managers of the
// other modes, as small interfaces: the screen and those managers implement them and register here.
// Until they do, the other modes' queries answer what they would with nothing loaded; advertising,
// network and analytics go to the platform services.
#pragma once

#include <map>
#include <string>

namespace eng {
class Node;
}

/// The game screen's layer as the board and the tray see it.
class GameLayerHooks {
public:
    virtual ~GameLayerHooks() = default;
    /// The game screen's own game-over state.
    virtual bool getIsGameOver() const = 0;
    /// After each move, with the board's approximate empty fraction.
    virtual void reqFullAd(float emptyFraction) = 0;
    /// The tutorial's skip button, shown from the second step on.
    virtual void showSkipButton() = 0;
    /// The node the combo shake runs on and the tutorial hand is added to.
    virtual eng::Node* getLayerNode() = 0;
};

/// The other modes' managers, the advertising bridge and analytics, as far as the board needs them.
class BoardServices {
public:
    virtual ~BoardServices() = default;
    /// The current events theme (1 when no event is on).
    virtual int getEventsId() const { return 1; }
    /// Whether the current event level collects squares of this type.
    virtual bool hasEventsTarget(int /*type*/) const { return false; }
    /// The held-piece type of a day's saved challenge game, -1 when there is none.
    virtual int getChallengeHeldType(const std::string& /*dayKey*/) const { return -1; }
    /// Stores the held-piece type in the day's saved challenge game (made when missing).
    virtual void setChallengeHeldType(const std::string& /*dayKey*/, int /*type*/) {}
    virtual bool isVideoAdLoaded() const { return false; }
    virtual bool isNetworkConnected() const { return false; }
    virtual void sendEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*params*/ = {}) {}
    /// The play time of the previous game, in seconds.
    virtual void sendGameOverTime(int /*seconds*/) {}

    /// The registered services, or the defaults (the platform services for ads, network and analytics).
    static BoardServices* get();
    /// Registers the services (null goes back to the defaults); the caller keeps ownership.
    static void set(BoardServices* services);
};
