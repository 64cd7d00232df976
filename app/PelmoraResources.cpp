#include "app/PelmoraResources.h"

#include <string>
#include <utility>

#include "lib/OV_LoadBitMap.h"

namespace pelmora_resources {

void RegisterBitmapResources(const char* bitmapFolder) {
  const std::pair<int, const char*> files[] = {
      {kNdSurface, "NdSurface.bmp"},
      {kIndicatorRed, "IndicatorRed.bmp"},
      {kIndicatorGrey, "IndicatorGrey.bmp"},
      {kRegionAfrica, "RegionAfrica.bmp"},
      {kRegionAsia, "RegionAsia.bmp"},
      {kRegionEurope, "RegionEurope.bmp"},
      {kRegionSouthAmerica, "RegionSouthAmerica.bmp"},
      {kRegionMiddleEast, "RegionMiddleEast.bmp"},
      {kRegionNorthAmerica, "RegionNorthAmerica.bmp"},
  };
  for (const auto& [id, file] : files) {
    OV_LoadBitMap::SetResourceFile(id, std::string(bitmapFolder) + "\\Resources\\" + file);
  }
}

}  // namespace pelmora_resources
