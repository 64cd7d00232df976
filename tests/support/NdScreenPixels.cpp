#include "tests/support/NdScreenPixels.h"

#include "platform/Application.h"
#include "ui/CockpitColours.h"

NdScreenPixels::NdScreenPixels() {
  platform::EnsureApplication();
  image_.Fill(kColourBlack);
  display_.SetDC(&image_.Context());
  display_.SetScale(kScale);
}

NdInit NdScreenPixels::Init(OV_P_0001_02_genericSim& record, int side) {
  NdInit init;
  init.side = side;
  init.scale = kScale;
  init.right = kSize;
  init.bottom = kSize;
  init.display = &display_;
  init.record = &record;
  return init;
}

void NdScreenPixels::Draw(MapDisplay& map, MapDrawRequest request) {
  image_.Fill(kColourBlack);
  request.display = &display_;
  map.Draw(request);
}
