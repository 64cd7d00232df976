#pragma once
// Latitude bands over a table sorted by descending latitude: for each band
// edge (50, 30, 10, 0, -10, -30, -50 degrees) the slot of the last entry north
// of it, so that a scan near a latitude covers one band instead of the table.
// A table that is not sorted gets bands that span all of it (slower, never
// wrong).
#include <array>
#include <cstdint>
#include <functional>

class NavLatitudeBands {
 public:
  static constexpr std::array<double, 7> kEdges = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

  // Entries 0..count-1; latitudeOf(i) gives entry i's latitude.
  void Build(int count, const std::function<double(int)>& latitudeOf);

  // The scan of a latitude's band runs from Start to End, both included;
  // southOfLastEdge is the End of the band south of -50 (and of every band of
  // an unsorted table).
  int Start(double latitude) const;
  int End(double latitude, int southOfLastEdge) const;
  bool IsSorted() const { return sorted_; }
  int Entry(size_t edge) const { return entries_[edge]; }

 private:
  std::array<int32_t, kEdges.size()> entries_{};
  bool sorted_ = true;
};
