#pragma once
// Puts a bitmap on a picture control of a dialog: from a BMP file, or from
// the program's bitmap resources (ids registered with their BMP files). The
// resource form changes the picture only when the wanted id changes, so a
// status lamp can be set on every tick at no cost.
#include <string>

#include "lib/OV_ErrorReport.h"
#include "lib/OV_Remember.h"
#include "platform/Bitmap.h"

namespace platform {
class Dialog;
class PictureControl;
}  // namespace platform

class OV_LoadBitMap : public OV_ErrorReport {
 public:
  // The quiet loading forms show no message box on failure.
  struct Quiet {};
  static constexpr Quiet kQuiet{};

  OV_LoadBitMap(platform::Dialog* dialog, int controlId, int resourceId);
  OV_LoadBitMap(platform::Dialog* parent, const std::string& path, int controlId);
  OV_LoadBitMap(platform::Dialog* parent, const std::string& path, int controlId, Quiet);
  OV_LoadBitMap(platform::Dialog* parent, platform::PictureControl* control, const std::string& path);
  OV_LoadBitMap(platform::Dialog* parent, platform::PictureControl* control, const std::string& path, Quiet);
  OV_LoadBitMap(platform::Dialog* dialog, int controlId);
  ~OV_LoadBitMap() = default;

  // Shows resource bitmap resourceId on the kept control, only when it
  // differs from the one shown.
  void SetPicture(int resourceId);
  // Loads the file onto the dialog's control with that id.
  bool LoadPicture(platform::Dialog* dialog, const std::string& path, int controlId);
  bool LoadImage(platform::PictureControl* control, const std::string& path);

  bool IsLoaded() const { return loaded_; }
  const platform::Bitmap& GetBitmap() const { return bitmap_; }
  // The loaded bitmap, or null when none is held.
  const platform::Bitmap* GetBitmapHandle() const { return bitmap_.IsNull() ? nullptr : &bitmap_; }

  // The program's bitmap resources: the BMP file of each id (paths as
  // configured: backslashes and "..\" allowed). Process-wide.
  static void SetResourceFile(int resourceId, const std::string& path);
  static void ResetResources();
  // The bitmap of a registered resource id; empty (error set when given) when
  // the id is not registered or its file is no readable bitmap.
  static platform::Bitmap LoadResource(int resourceId, std::string* error = nullptr);

  static void ReportRevision();

 private:
  void ShowFailure(platform::Dialog* parent);

  bool loaded_ = false;
  OV_Remember shownResource_;
  platform::Dialog* dialog_ = nullptr;
  int controlId_ = 0;
  platform::Bitmap bitmap_;
};
