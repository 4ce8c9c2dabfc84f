// The injectable clock: system time with an optional shift, or a fixed moment; system or given time zone.
#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

std::mutex g_clockMutex;
bool g_fixed = false;
double g_fixedSeconds = 0.0;
double g_shift = 0.0;
bool g_ownZone = false;
int g_zoneOffset = 0;

double systemNow() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

double nowLocked() { return g_fixed ? g_fixedSeconds : systemNow() + g_shift; }

// The moments the calendar answers for: 1 January of year 1 to the end of 9999. Outside them (a
// damaged stamp, a wild test value) the nearest end stands in, instead of a cast that overflows.
constexpr double kFirstMoment = -62135596800.0;
constexpr double kLastMoment = 253402300799.0;

LocalDate fromTm(const std::tm& t) {
    LocalDate d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.weekday = t.tm_wday;
    d.yearDay = t.tm_yday;
    return d;
}

} // namespace

double Clock::now() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return nowLocked();
}

int64_t Clock::nowSeconds() {
    double seconds = std::floor(now());
    if (std::isnan(seconds)) return 0;
    // The largest doubles below 2^63 in size; anything past them is pinned there.
    if (seconds >= 9223372036854774784.0) return INT64_MAX;
    if (seconds <= -9223372036854774784.0) return INT64_MIN;
    return static_cast<int64_t>(seconds);
}

LocalDate Clock::localDate() { return localDateAt(now()); }

LocalDate Clock::localDateAt(double seconds) {
    bool ownZone;
    int offset;
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        ownZone = g_ownZone;
        offset = g_zoneOffset;
    }
    if (std::isnan(seconds)) seconds = 0.0;
    seconds = std::clamp(seconds, kFirstMoment, kLastMoment);
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm parts{};
    if (ownZone) {
        t += offset;
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    return fromTm(parts);
}

void Clock::setFixed(double seconds) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_fixed = true;
    g_fixedSeconds = seconds;
}

void Clock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_fixed) g_fixedSeconds += seconds;
    else g_shift += seconds;
}

void Clock::useSystem() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_fixed = false;
    g_shift = 0.0;
}

bool Clock::isFixed() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_fixed;
}

void Clock::setTimeZoneOffset(int seconds) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_ownZone = true;
    g_zoneOffset = seconds;
}

void Clock::useSystemTimeZone() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_ownZone = false;
    g_zoneOffset = 0;
}

void Clock::resetForTests() {
    useSystem();
    useSystemTimeZone();
}

} // namespace eng
