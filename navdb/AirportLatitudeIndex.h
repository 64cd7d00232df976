#pragma once
// The airport table's slots in order of descending latitude, kept beside the
// table so that the table keeps the order it was read in (its slot numbers
// are held by the plan and the pages): a scan of a band of latitudes reads
// only the airports in it, not the whole table.
#include <cstdint>
#include <span>
#include <vector>

class AirportLatitudeIndex {
 public:
  // Orders slots 0, 1, 2, ... by their latitudes; a latitude that is not a
  // number or is below -90 (an empty slot) is left out.
  void Build(std::span<const double> latitudes);
  void Clear();
  // The number of table slots the index was built over.
  int BuiltFor() const { return builtFor_; }
  // The slots whose latitudes lie from south to north, both included, in
  // table order.
  void SlotsBetween(double north, double south, std::vector<int32_t>& out) const;

 private:
  std::vector<double> latitudes_;  // descending
  std::vector<int32_t> slots_;     // the slot of each latitude
  int builtFor_ = -1;
};
