// The shipped level layouts, read from the embedded files, and the groups on them.
#pragma once
#include <array>
#include <vector>

using Layout = std::array<std::array<int, 8>, 10>;   // [y][x] colour
using Cells = std::vector<std::pair<int, int>>;       // (x, y)

// Layout N as stored (colours only; the flags are checked separately).
Layout shipped_layout(int level);
// Special flag of every cell of layout N.
Layout shipped_flags(int level);
// Every edge-connected group of one colour with two or more blocks.
std::vector<Cells> groups_of_two_or_more(const Layout& board);
