// Frame names of the special squares, locks and covers for the current events theme.
#pragma once

#include <string>

class EventsRes {
public:
    /// "img/block/grid/block_<type>_<variant>.png" (a big bubble is drawn as a small one), the variant
    /// chosen by the current events theme.
    static std::string event_cell_path(int type);
    /// The same for a given theme.
    static std::string event_cell_path(int type, int themeId);
};
