// Seeded random numbers for the generator: the same name always gives the same sequence.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

inline uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    explicit Rng(const std::string& name) : s_(fnv1a(name)) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float uniform() { return float(next() >> 40) / float(1ull << 24); }
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    uint64_t s_;
};

} // namespace assetgen
