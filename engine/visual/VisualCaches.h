// One call that puts every visual cache back to its start state, for the test harness.
#pragma once

namespace eng {

/// Frames, animations, fonts and glyph atlases, textures (and pending loads), programs.
void resetVisualCachesForTests();

} // namespace eng
