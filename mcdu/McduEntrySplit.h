#pragma once
// The pieces of a slash-separated entry: a run of slashes is one separator
// and empty pieces are dropped, as the waypoint entry kinds count them.
#include <array>
#include <cstddef>
#include <cstring>

#include "mcdu/McduTextLine.h"

namespace mcdu_entry {

struct SlashPieces {
  static constexpr int kMaxPieces = 4;
  std::array<std::array<char, kMcduTextSize>, kMaxPieces> Piece{};
  int Count = 0;  // held to kMaxPieces; More tells of further pieces
  bool More = false;
};

// At most the first 24 characters of the text are examined.
inline SlashPieces SplitPieces(const char* text) {
  SlashPieces pieces;
  if (text == nullptr) return pieces;
  const size_t length = strnlen(text, kMcduColumns);
  size_t i = 0;
  while (i < length) {
    while (i < length && text[i] == '/') ++i;
    if (i >= length) break;
    const size_t start = i;
    while (i < length && text[i] != '/') ++i;
    if (pieces.Count == SlashPieces::kMaxPieces) {
      pieces.More = true;
      break;
    }
    std::memcpy(pieces.Piece[static_cast<size_t>(pieces.Count)].data(), text + start, i - start);
    ++pieces.Count;
  }
  return pieces;
}

}  // namespace mcdu_entry
