// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kestrova {

// A table of one entry per catalog row, made on first use in blocks of rows:
// a one-shot run walks half a part table, and the memory of the rows it never
// reaches is neither allocated nor cleared (each page first touched costs the
// process a page fault at start-up).
template <class Entry, std::size_t BlockRows = 32>
class RowTable {
 public:
  explicit RowTable(std::size_t rows) : Blocks((rows + BlockRows - 1) / BlockRows) {}

  Entry& operator[](std::size_t row) {
    std::unique_ptr<Block>& block = Blocks[row / BlockRows];
    if (!block) block = std::make_unique<Block>();
    return (*block)[row % BlockRows];
  }

 private:
  using Block = std::array<Entry, BlockRows>;
  std::vector<std::unique_ptr<Block>> Blocks;
};

}  // namespace kestrova
