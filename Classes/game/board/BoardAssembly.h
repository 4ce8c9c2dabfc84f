// Puts the board, the tray and its holder on a screen the way the game screen lays them out, and
// registers them with the game screen's registry, so that every screen holding a board builds it alike.
#pragma once

#include "engine/base/Types.h"

namespace eng {
class Node;
}
class GameBoard;
class GameLayerHooks;
class TouchBoard;

namespace BoardAssembly {

/// The design screen the layout is drawn for; other heights move board and tray in proportion.
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 1280.f;

/// Where the board's centre stands on a screen of the given design size.
eng::Vec2 boardCentre(eng::Size screen);

/// The atlases the loading screen loads at start, as far as the board and the tray draw from them.
void loadAtlases();

/// Registers board, tray and the screen's hooks, then sizes and places board and tray (with the holder
/// at the tray's right) on `layer` for a screen of the given design size. Board and tray enter the
/// scene, and so set themselves up, only when `layer` is running; the registry is filled first so that
/// they find each other then.
void assemble(eng::Node* layer, GameLayerHooks* hooks, GameBoard* board, TouchBoard* tray, eng::Size screen);

} // namespace BoardAssembly
