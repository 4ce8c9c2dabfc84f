// The 22 piece shapes, their quarter turns and the piece type ids (shape x 4 + turn) built on them.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Types.h"
#include "game/board/Pos.h"

/// Quarter turns of a piece; one turn is clockwise on screen: (row, col) -> (-col, row).
enum ROTATE_DIRECTION_TYPE : int {
    ROTATE_DIRECTION_0 = 0,
    ROTATE_DIRECTION_90 = 1,
    ROTATE_DIRECTION_180 = 2,
    ROTATE_DIRECTION_270 = 3,
};

namespace PieceShapes {

constexpr int kShapeCount = 22;
constexpr int kPieceTypeCount = kShapeCount * 4; // ids 0 to 87
constexpr int kTrayKindCount = 52;
constexpr float kPitch = 71.f; // distance between square centres, in points

/// Kind id (what the piece tables list) -> piece type id; each distinct look once.
extern const std::array<int, kTrayKindCount> TrayKindTable;

inline bool isValidPieceType(int id) { return id >= 0 && id < kPieceTypeCount; }
inline bool isValidKind(int kind) { return kind >= 0 && kind < kTrayKindCount; }
/// The piece type id of a kind id, -1 for an id outside the table.
int pieceTypeOfKind(int kind);

inline int shapeOf(int id) { return id / 4; }
inline int turnOf(int id) { return id % 4; }

/// The squares of a shape at turn 0, as offsets from its head square; empty outside 0 to 21.
std::vector<Pos> shapeSquares(int shape);
/// One clockwise quarter turn of an offset.
inline Pos turnOnce(const Pos& p) { return Pos(-p.col, p.row, p.grid); }
/// Turns every offset `times` quarter turns (taken modulo 4).
void turnSquares(std::vector<Pos>& squares, int times);
/// The squares of a piece type id: its shape turned by id % 4; empty for an invalid id.
std::vector<Pos> pieceSquares(int id);

struct Extents {
    int colGridsNum = 1;      // rows spanned
    int rowGridsNum = 1;      // columns spanned
    eng::Vec2 headPosition;   // the head square's spot when the bounding box is centred on (0, 0)
    float cellHeight = kPitch; // 71 x rows spanned
};
/// Extents over every offset and the head square itself.
Extents extentsOf(const std::vector<Pos>& squares);

/// The id one clockwise quarter turn further, within the same shape.
inline int turnedType(int id) { return turnOf(id) == 3 ? id - 3 : id + 1; }

/// The id a piece counts as after a turn to `newType`: a piece back in its counted orientation,
/// a half-turned piece of a shape that looks the same after a half turn, and the fully symmetric
/// shapes (single square, 2 by 2, 3 by 3) count as not turned.
int countedTypeAfterTurn(int newType, int oldType, int preType, int curType);

} // namespace PieceShapes
