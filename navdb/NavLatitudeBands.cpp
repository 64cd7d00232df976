/*
 * Turns a latitude into the slot range of its band, using the entries Finish stored.
 */
#include "navdb/NavLatitudeBands.h"

namespace {
// The first edge that the latitude lies above; kEdges.size() when none.
std::size_t EdgeBelow(double latitude) {
  // A latitude on an edge counts as south of it: 30.0 gives 2.
  std::size_t edge = 0;
  while (edge < NavLatitudeBands::kEdges.size() && !(latitude > NavLatitudeBands::kEdges[edge])) ++edge;
  return edge;
}
}  // namespace

int NavLatitudeBands::Start(double latitude) const {
  const std::size_t edge = EdgeBelow(latitude);
  if (!sorted_ || edge == 0) return 0;
  // Latitude 40 has edge 1, so Start reads entries_[0] and End entries_[1].
  return entries_[edge - 1];
}

int NavLatitudeBands::End(double latitude, int southOfLastEdge) const {
  const std::size_t edge = EdgeBelow(latitude);
  if (!sorted_ || edge == kEdges.size()) return southOfLastEdge;
  return entries_[edge];
}
