#pragma once
// Latitude bands over a table sorted by descending latitude: for each band
// edge (50, 30, 10, 0, -10, -30, -50 degrees) the slot of the last entry north
// of it, so that a scan near a latitude covers one band instead of the table.
// A table that is not sorted gets bands that span all of it (slower, never
// wrong).
#include <array>
#include <cstddef>
#include <cstdint>

class NavLatitudeBands {
 public:
  static constexpr std::array<double, 7> kEdges = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

  // Entries 0..count-1; latitudeOf(i) gives entry i's latitude.
  template <typename LatitudeOf>
  void Build(int count, LatitudeOf latitudeOf) {
    entries_.fill(0);
    sorted_ = true;
    double previous = 90.0;
    for (int i = 0; i < count; ++i) {
      const double latitude = latitudeOf(i);
      if (latitude > previous) sorted_ = false;
      previous = latitude;
      for (std::size_t edge = 0; edge < kEdges.size(); ++edge) {
        if (latitude > kEdges[edge]) entries_[edge] = i;
      }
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
  bool sorted_ = true;
};
