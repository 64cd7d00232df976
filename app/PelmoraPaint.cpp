// The main dialog's paint and system commands: the cockpit is composed in
// the picture (an offscreen image) and copied to the window in one go.
#include "app/CPelmoraDlg.h"

#include <algorithm>
#include <cstdio>
#include <climits>

#include "app/CNavPanel.h"
#include "app/McduFontFit.h"
#include "displays/nd/NavDisplay.h"
#include "lib/LogFileClass.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/DeviceContext.h"
#include "ui/CockpitColours.h"

namespace {

constexpr const char* kDashes36 = "------------------------------------";

}  // namespace

void CPelmoraDlg::OnPaint(platform::DeviceContext& paintDc) {
  // While the run flag is clear (a modal dialog of the shell, a failed
  // start-up) the window keeps the picture it last showed.
  if (!running_) return;
  PaintScreen(paintDc);
}

void CPelmoraDlg::PaintScreen(platform::DeviceContext& paintDc) {
  if (!picture_) return;
  platform::DeviceContext& pictureDc = picture_->Context();
  drawingBase_.SetDeviceContext(&pictureDc, record_);
  mcduPanel_.Draw(&pictureDc);
  navPanel_->Draw(&pictureDc);
  if (navDisplay_ != nullptr && record_ != nullptr) navDisplay_->Draw(&record_->HsiData[0], &pictureDc);
  if (statusLinesShown_) {
    drawingBase_.FillRect(&screenAreas_[3], kColourBlack);
    DrawStatusLines();
  }
  CopyPictureToWindow(paintDc, *picture_, 1.0, 1.0);
  drawingBase_.EndDrawing();
}

bool CPelmoraDlg::CopyPictureToWindow(platform::DeviceContext& paintDc, const platform::Image& picture,
                                      double xScale, double yScale) {
  const int width = picture.Width();
  const int height = picture.Height();
  if (width <= 0 || height <= 0) return false;
  paintDc.StretchImage(picture, {0, 0, static_cast<int>(width * xScale), static_cast<int>(height * yScale)},
                       {0, 0, width, height});
  return true;
}

void CPelmoraDlg::OnSysCommand(int command) {
  const bool startedUp = running_;
  running_ = false;
  if ((command & 0xFFF0) == pelmora_ids::kAboutCommand) {
    LogBox(kDashes36, "CONTROL::About Box being displayed");
    window_->RunAboutDialog();
  }
  if (log_) log_->WriteLine("CONTROL::About Box being closed, or dialog minimised");
  running_ = startedUp;
}

CPelmoraDlg::McduFontChoice CPelmoraDlg::FitMcduFontsToGrid() {
  if (record_ == nullptr) return {0, 0};
  // The grid: the least distance between two data rows, and a column.
  int pitch = INT_MAX;
  for (int row = 0; row + 1 < 6; ++row) {
    pitch = std::min(pitch, mcduPanel_.GetCellPosition(row + 1, 0).y - mcduPanel_.GetCellPosition(row, 0).y);
  }
  const int column = mcduPanel_.GetCellPosition(0, 1).x - mcduPanel_.GetCellPosition(0, 0).x;
  const int scratchpadRoom = mcduPanel_.GetScreenRect().bottom - mcduPanel_.GetScratchpadY();
  const mcdu_fonts::Sizes sizes =
      mcdu_fonts::FitToGrid({record_->FmcLargeFont, record_->FmcSmallFont}, {pitch, column, scratchpadRoom});
  drawingBase_.CreateFonts(record_->LargeFont, record_->SmallFont, record_->EcamFont, record_->TitleFont,
                           sizes.largeTenths, sizes.smallTenths);
  mcduPanel_.SetUpCharacterPositions();
  if (log_) {
    char line[128];
    std::snprintf(line, sizeof line, "MCDU fonts fitted to rows %d px apart and columns of %d px: %d and %d", pitch,
                  column, sizes.largeTenths, sizes.smallTenths);
    log_->WriteLine(line);
  }
  return {sizes.largeTenths, sizes.smallTenths};
}
