#pragma once
// Latitude bands over a table sorted by descending latitude: for each band
// edge (50, 30, 10, 0, -10, -30, -50 degrees) the slot of the last entry north
// of it, so that a scan near a latitude covers one band instead of the table.
// A table that is not sorted gets bands that span all of it (slower, never
// wrong).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

class NavLatitudeBands {
 public:
  static constexpr std::array<double, 7> kEdges = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

  // Built while the table is filled, so the latitudes are not read back:
  // Reset, then Add for entries 0, 1, 2, ... in that order, then Finish.
  void Reset() {
    lastByFirstEdge_.fill(0);
    previous_ = 90.0;
    sorted_ = true;
    entries_.fill(0);
  }
  void Add(int index, double latitude) {
    if (latitude > previous_) sorted_ = false;
    previous_ = latitude;
    // The edges descend, so an entry lies north of every edge from its first
    // such edge on.
    std::size_t firstEdge = 0;
    for (double edge : kEdges) firstEdge += !(latitude > edge);
    lastByFirstEdge_[firstEdge] = index;
  }
  void Finish() {
    int32_t last = 0;
    for (std::size_t edge = 0; edge < kEdges.size(); ++edge) {
      last = std::max(last, lastByFirstEdge_[edge]);
      entries_[edge] = last;
    }
  }

  // The scan of a latitude's band runs from Start to End, both included;
  // southOfLastEdge is the End of the band south of -50 (and of every band of
  // an unsorted table).
  int Start(double latitude) const;
  int End(double latitude, int southOfLastEdge) const;
  bool IsSorted() const { return sorted_; }
  int Entry(std::size_t edge) const { return entries_[edge]; }

 private:
  std::array<int32_t, kEdges.size()> entries_{};
  // The last entry whose first edge to the south is each edge (the last
  // slot: entries south of every edge).
  std::array<int32_t, kEdges.size() + 1> lastByFirstEdge_{};
  double previous_ = 90.0;
  bool sorted_ = true;
};
