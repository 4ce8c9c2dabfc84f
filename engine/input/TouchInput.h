// Where touches and keys enter the engine: the desktop window and the tests report fingers and keys here.
#pragma once

#include <cstddef>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"

namespace eng {

class EventDispatcher;

/// Keeps the fingers that are down and sends each report to the director's event dispatcher. Frame
/// points (window pixels, origin top-left, y down) go through the view's frameToDesign; the design
/// variants take design points (origin bottom-left, y up) as they are. A finger whose id goes down again
/// before its end is cancelled first; moves and ends of unknown ids are ignored.
class TouchInput {
public:
    static void touchesBegan(int id, Vec2 framePoint);
    static void touchesMoved(int id, Vec2 framePoint);
    static void touchesEnded(int id, Vec2 framePoint);
    static void touchesCancelled(int id, Vec2 framePoint);

    static void designBegan(int id, Vec2 designPoint);
    static void designMoved(int id, Vec2 designPoint);
    static void designEnded(int id, Vec2 designPoint);
    static void designCancelled(int id, Vec2 designPoint);

    /// Cancels every finger that is down, in the order they went down (focus lost, going to the background);
    /// a finger put down by one of the cancel callbacks stays down.
    static void cancelAll();

    static void keyPressed(EventKeyboard::KeyCode key);
    static void keyReleased(EventKeyboard::KeyCode key);

    static size_t activeTouchCount();
    static bool isTouchActive(int id);
    /// Forgets the fingers that are down without telling anyone.
    static void resetForTests();

    /// The dispatcher reports go to: the director's unless one is set here (null goes back to it).
    static void setDispatcher(EventDispatcher* dispatcher);

    /// Frame point to design point through the director's view (unchanged without a view).
    static Vec2 toDesign(Vec2 framePoint);
};

} // namespace eng
