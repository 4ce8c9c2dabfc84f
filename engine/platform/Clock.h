// The one source of "now" and "today" for the whole game, fixed or advanced by tests.
#pragma once

#include <cstdint>

namespace eng {

struct LocalDate {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 = Sunday
    int yearDay = 0; // 0 = 1 January
};

/// Thread-safe.
class Clock {
public:
    /// Seconds since the epoch.
    static double now();
    static int64_t nowSeconds();
    /// The local calendar date and time of now().
    static LocalDate localDate();
    /// The local calendar date and time of any moment (seconds since the epoch).
    static LocalDate localDateAt(double seconds);

    /// Time stands still at `seconds` until advanced or released.
    static void setFixed(double seconds);
    /// Moves now() forward (or back, with a negative step), fixed or not.
    static void advance(double seconds);
    /// Back to the system clock with no shift.
    static void useSystem();
    static bool isFixed();

    /// Local time = UTC + offset for localDate(); replaces the system's zone until useSystemTimeZone().
    static void setTimeZoneOffset(int seconds);
    static void useSystemTimeZone();

    /// System clock, system zone.
    static void resetForTests();
};

} // namespace eng
