// Special-square frames by events theme.
#include "game/board/EventsRes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/board/BoardHooks.h"

// Builds the frame name of a special square from its type and the events theme, using variant 1
// where the theme has none of its own.
std::string EventsRes::event_cell_path(int type) { return event_cell_path(type, BoardServices::get()->getEventsId()); }

std::string EventsRes::event_cell_path(int type, int themeId) {
    if (type == 202) type = 201;
    static const std::vector<int> themed[] = {
        {},                                 // themes without variants of their own
        {50},                               // 3
        {50, 53, 54},                       // 4
        {50, 53, 54, 56},                   // 5
        {50, 53, 54, 56, 57, 58, 59},       // 6
        {50, 53, 54, 56, 57},               // 7
    };
    int variant = 1;
    if (themeId >= 3 && themeId <= 7) {
        // Theme 3 sits at index 1. Type 53 is listed for theme 4, giving block_53_4.png, but not
        // for theme 3, giving block_53_1.png.
        const auto& list = themed[themeId - 2];
        if (std::find(list.begin(), list.end(), type) != list.end()) variant = themeId;
    }
    char name[64];
    std::snprintf(name, sizeof name, "img/block/grid/block_%d_%d.png", type, variant);
    return name;
}
