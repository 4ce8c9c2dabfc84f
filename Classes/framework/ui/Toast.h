// The transient message bubble every screen shows short messages with.
#pragma once

#include <string>

namespace eng {
class Node;
}

/// A bubble at 50 % of the running scene's width and 30 % of its height, above screens and dialogs (z-order
/// 1000): black text of size 24 on the tip background, wrapped at 494 when wider than 320. It pops in,
/// stays 2 s, fades out and removes itself; a second toast shows over the first. Answers the bubble, or
/// null without a running scene.
eng::Node* showToast(const std::string& text);
