// Writes RGBA8 pixels as PNG files (screenshots, test output).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace eng {

/// PNG bytes of `width` × `height` RGBA8 pixels, rows from the top; empty when the sizes do not match.
Data encodePng(const uint8_t* rgba, int width, int height);
/// Encodes and writes atomically (a reader never sees half a file); a relative path starts at the
/// working folder. False, logged, on failure.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace eng
