/*
 * Connects a panel to an in-memory image for the life of this object, so that tests can draw the
 * MCDU screen and look at its pixels. The panel gets its row positions and then the image's
 * context, Draw repaints on a fresh white image, and the cell rectangles come from the panel's own
 * measures.
 */
#include "tests/support/McduScreenPixels.h"

#include "lib/ViewInitialise.h"
#include "mcdu/CMcduPanel.h"
#include "ui/CockpitColours.h"

namespace {
// The main dialog's row centres of the MCDU screen.
constexpr McduFixedRowRecord kDialogRows = {40, 77, 98, 120, 142, 164, 187, 0, 203, 0};
constexpr double kDialogScale = 0.45;
}  // namespace

McduScreenPixels::McduScreenPixels(CMcduPanel& panel, OV_P_0001_02_genericSim& record) : panel_(panel) {
  image_.Fill(kColourWhite);
  display_.SetDC(&image_.Context());
  display_.SetScale(kDialogScale);
  panel_.SetFixedRowPositions(kDialogRows);
  panel_.SetDisplayScale({kDialogScale, kScreen.left, kScreen.top, kScreen.right, kScreen.bottom, &display_, &record});
}

McduScreenPixels::~McduScreenPixels() {
  // Detaches the panel from the display before that member is destroyed; the panel must outlive
  // this object.
  panel_.SetDisplayScale({kDialogScale, kScreen.left, kScreen.top, kScreen.right, kScreen.bottom, nullptr, nullptr});
  // The start-up messages of the display set-up went to the shared record.
  ViewInitialise::SetRecord(nullptr);
}

void McduScreenPixels::Draw() {
  image_.Fill(kColourWhite);
  panel_.DrawScreen();
}

platform::Rect McduScreenPixels::DataCell(int row, int column) const {
  const platform::Point at = panel_.GetCellPosition(row, column);
  return {at.x, at.y, at.x + panel_.GetColumnWidth(), at.y + panel_.GetLargeHeight()};
}

platform::Rect McduScreenPixels::LabelCell(int row, int column) const {
  const platform::Point at = panel_.GetCellPosition(row, column);
  // For a label the position marks the lower edge, not the upper one as in DataCell.
  return {at.x, at.y - panel_.GetSmallHeight(), at.x + panel_.GetColumnWidth(), at.y};
}
