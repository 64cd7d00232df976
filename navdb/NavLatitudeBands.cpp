#include "navdb/NavLatitudeBands.h"

namespace {
// The first edge that the latitude lies above; kEdges.size() when none.
size_t EdgeBelow(double latitude) {
  size_t edge = 0;
  while (edge < NavLatitudeBands::kEdges.size() && !(latitude > NavLatitudeBands::kEdges[edge])) ++edge;
  return edge;
}
}  // namespace

void NavLatitudeBands::Build(int count, const std::function<double(int)>& latitudeOf) {
  entries_.fill(0);
  sorted_ = true;
  double previous = 90.0;
  for (int i = 0; i < count; ++i) {
    const double latitude = latitudeOf(i);
    if (latitude > previous) sorted_ = false;
    previous = latitude;
    for (size_t edge = 0; edge < kEdges.size(); ++edge) {
      if (latitude > kEdges[edge]) entries_[edge] = i;
    }
  }
}

int NavLatitudeBands::Start(double latitude) const {
  const size_t edge = EdgeBelow(latitude);
  if (!sorted_ || edge == 0) return 0;
  return entries_[edge - 1];
}

int NavLatitudeBands::End(double latitude, int southOfLastEdge) const {
  const size_t edge = EdgeBelow(latitude);
  if (!sorted_ || edge == kEdges.size()) return southOfLastEdge;
  return entries_[edge];
}
