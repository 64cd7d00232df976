// The main dialog on Pelmora's real window, offscreen: the window's timer
// driven by hand, the bundled bitmaps registered, the mouse sent through the
// window as a user's clicks.
#pragma once

#include <memory>
#include <string>

#include "app/PelmoraResources.h"
#include "app/PelmoraWindow.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "tests/app/PelmoraDlgFixture.h"
#include "tests/app/EgllOrigin.h"

class RealWindowDlgTest : public PelmoraDlgTest {
 public:
  static std::string BitmapDirectory() { return PELMORA_SOURCE_DIR "/data/Bitmaps"; }

 protected:
  RealWindowDlgTest() {
    platform::EnsureApplication();
    platform::Timer::SetManualDriving(true);
    pelmora_resources::RegisterBitmapResources(BitmapDirectory().c_str());
    dialog = std::make_unique<CPelmoraDlg>(&real);
    dialog->SetBannerFactory([this](OV_P_0001_02_genericSim*) { return std::make_unique<RecordingBanner>(&banner); });
    real.Attach(dialog.get());
  }
  ~RealWindowDlgTest() override {
    dialog.reset();
    platform::Timer::SetManualDriving(false);
  }
  platform::Dialog& Window() { return real.GetDialog(); }
  // Initial Position at EGLL, as the origin-airport dialog hands it over.
  void PlaceAtEgll() {
    const OriginAirportResult egll = EgllOrigin();
    dialog->ApplyInitialPosition(egll);
  }
  // Left button held on a point for two steps, then released.
  void ClickAt(int x, int y) {
    Window().SendMouse({platform::MouseAction::LeftDown, x, y, 0});
    Tick(2);
    Window().SendMouse({platform::MouseAction::LeftUp, x, y, 0});
    Tick();
  }

  PelmoraWindow real;
};
