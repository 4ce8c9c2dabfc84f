// The registry of the board's services, answering the defaults until the real ones register.
#include "game/board/BoardHooks.h"

namespace {
BoardServices* current = nullptr;
} // namespace

BoardServices* BoardServices::get() {
    static BoardServices defaults;
    return current ? current : &defaults;
}

void BoardServices::set(BoardServices* services) { current = services; }
