// Device facts the engine asks of its own Java support class.
#pragma once

#include <string>

namespace eng::JavaSupport {

/// The engine's Java support class.
inline constexpr const char* kClassPath = "org/tessarin/app/EngineHelper";

/// The device's country code as the Java part reports it ("" without a Java part).
std::string getCurrentCountry();

} // namespace eng::JavaSupport
