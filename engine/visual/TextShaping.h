// Right-to-left text for labels: Arabic (and Persian) letters take their joined forms, and each line
// is put in display order with left-to-right runs (Latin words, numbers) kept reading forwards.
#pragma once

#include <cstddef>
#include <vector>

namespace eng::text {

/// Letters of the right-to-left scripts (Hebrew, Arabic and their presentation forms).
bool isRightToLeft(char32_t c);
/// Letters of left-to-right scripts and digits: they keep their order inside right-to-left text.
bool isLeftToRight(char32_t c);

/// Replaces Arabic letters by their isolated, initial, medial or final presentation forms from their
/// neighbours (marks between letters do not break a join), and lam followed by alef by its ligature.
/// Text without Arabic letters comes back unchanged.
std::vector<char32_t> shapeArabic(const std::vector<char32_t>& text);

/// The display order (left to right) of one line, given as indices into `text` in reading order. The
/// line's direction is that of its first strong character; inside right-to-left text, runs of
/// left-to-right characters keep their order and brackets are mirrored (see mirrored()).
std::vector<size_t> displayOrder(const std::vector<char32_t>& text, const std::vector<size_t>& line);

/// Whether the character at that display position shows its mirror image (brackets in
/// right-to-left runs): parallel to displayOrder's answer.
std::vector<bool> mirroredInDisplay(const std::vector<char32_t>& text, const std::vector<size_t>& line);
char32_t mirror(char32_t c);

} // namespace eng::text
