// The shared Mersenne-Twister engine and the rand() seam the game's shake and star draws go through.
#include "engine/platform/Random.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

// Keeps two independent random sources. random_int and random_real draw from one engine that
// Random::seed can restart, while crand answers from std::rand() or from a preset sequence when
// one is set. Seeding one source leaves the other alone. The sequence and its position share a
// mutex, and setting, clearing or csrand puts the position back to 0, which keeps it a valid
// index.
static_assert(RAND_MAX == 2147483647, "the game scales rand() by 2^-31");

namespace eng {
namespace {

std::mt19937& sharedEngine() {
    static std::mt19937 engine = [] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        return std::mt19937(seq);
    }();
    return engine;
}

std::mutex g_crandMutex;
std::vector<int> g_sequence;
size_t g_next = 0;

} // namespace

std::mt19937& Random::engine() { return sharedEngine(); }

void Random::seed(uint32_t value) { sharedEngine().seed(value); }

int random_int(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(sharedEngine());
}

double random_real(double a, double b) {
    // Equal bounds end here, and so does a NaN in either one, since both comparisons are then
    // false.
    if (!(a < b) && !(b < a)) return a;
    if (a > b) std::swap(a, b);
    // 53 random bits give a value in [0, 1) that never rounds up to 1.
    std::mt19937& e = sharedEngine();
    // 27 high bits and 26 low bits: hi * 2^26 + lo stays below 2^53, which a double holds exactly.
    uint64_t hi = e() >> 5, lo = e() >> 6;
    double u = static_cast<double>(hi * 67108864ull + lo) * (1.0 / 9007199254740992.0);
    double r = a + (b - a) * u;
    // The sum can still round up to b although u is below 1, so the result steps down to keep b
    // excluded.
    return r < b ? r : std::nextafter(b, a);
}

int crand() {
    {
        std::lock_guard<std::mutex> lock(g_crandMutex);
        if (!g_sequence.empty()) {
            int v = g_sequence[g_next];
            g_next = (g_next + 1) % g_sequence.size();
            return v;
        }
    }
    return std::rand();
}

void csrand(unsigned seed) {
    std::srand(seed);
    std::lock_guard<std::mutex> lock(g_crandMutex);
    g_next = 0;
}

void setCRandSequence(std::vector<int> values) {
    for (int& v : values) v = v < 0 ? 0 : v; // every int is <= RAND_MAX already
    std::lock_guard<std::mutex> lock(g_crandMutex);
    g_sequence = std::move(values);
    g_next = 0;
}

void clearCRandSequence() {
    std::lock_guard<std::mutex> lock(g_crandMutex);
    g_sequence.clear();
    g_next = 0;
}

} // namespace eng
