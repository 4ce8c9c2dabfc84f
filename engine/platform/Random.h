// The shared Mersenne-Twister engine, its uniform draws, and a seam for the C library's rand().
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace eng {

/// Main thread only, like the game code that draws from it.
class Random {
public:
    /// Seeded from the system's entropy on first use, unless seed() came first.
    static std::mt19937& engine();
    static void seed(uint32_t value);
};

/// Uniform over the closed range [a, b] (the bounds are swapped when a > b).
int random_int(int a, int b);
/// Uniform over [a, b); a when a == b.
double random_real(double a, double b);

/// The game's rand(): 0 .. RAND_MAX (2^31 - 1). std::rand() unless a sequence was set, which is then
/// answered in order and repeated from its start (values clamped into 0 .. RAND_MAX).
int crand();
/// std::srand(); a set sequence starts again from its beginning.
void csrand(unsigned seed);
void setCRandSequence(std::vector<int> values);
/// Back to std::rand().
void clearCRandSequence();

} // namespace eng
