// Synthesised sound effects (clicks, chimes, whooshes, pops) and their Ogg Vorbis / MP3 encoding.
#pragma once

#include <string>
#include <vector>

#include "Params.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// Mixes the entry's voices into mono samples in [-1, 1].
std::vector<float> synthesise(const Params& p, const std::string& seedName);

// Ogg Vorbis (quality 0..1) with a stream serial fixed by `serial`, so the bytes never change.
bool encodeOgg(const std::vector<float>& samples, float quality, uint32_t serial, std::string& out);
// MPEG-1 Layer III, constant bit rate, no tag frames.
bool encodeMp3(const std::vector<float>& samples, int kbps, std::string& out);

} // namespace assetgen
