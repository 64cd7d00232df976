#include "lib/OV_LoadBitMap.h"

#include <map>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% OV_LoadBitMap OV2115:02 OV_LoadBitMap $Revision: 1.3 $ ";
constexpr const char* kSourceIdent = "%Z% OV_LoadBitMap OV2115:01 OV_LoadBitMap $Revision: 1.5 $ ";
constexpr const char* kSetPicture = "OV_LoadBitMap::SetPicture";
constexpr const char* kLoadPicture = "LoadBitMap::LoadPicture";

std::map<int, std::string>& Resources() {
  static std::map<int, std::string> resources;
  return resources;
}
}  // namespace

void OV_LoadBitMap::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "OV_LoadBitMap", {kHeaderIdent, kSourceIdent});
}

void OV_LoadBitMap::SetResourceFile(int resourceId, const std::string& path) {
  Resources()[resourceId] = path;
}

void OV_LoadBitMap::ResetResources() { Resources().clear(); }

platform::Bitmap OV_LoadBitMap::LoadResource(int resourceId, std::string* error) {
  const auto resource = Resources().find(resourceId);
  if (resource == Resources().end()) {
    if (error) *error = "no such bitmap resource";
    return {};
  }
  return platform::Bitmap::LoadBmp(FileSystemPath(resource->second), error);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* dialog, int controlId, int resourceId)
    : dialog_(dialog), controlId_(controlId) {
  ReportRevision();
  shownResource_ = 0;
  SetPicture(resourceId);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* parent, const std::string& path, int controlId) {
  ReportRevision();
  loaded_ = LoadPicture(parent, path, controlId);
  if (!loaded_) ShowFailure(parent);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* parent, const std::string& path, int controlId, Quiet) {
  ReportRevision();
  loaded_ = LoadPicture(parent, path, controlId);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* parent, platform::PictureControl* control,
                             const std::string& path) {
  ReportRevision();
  loaded_ = LoadImage(control, path);
  if (!loaded_) ShowFailure(parent);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* /*parent*/, platform::PictureControl* control,
                             const std::string& path, Quiet) {
  ReportRevision();
  loaded_ = LoadImage(control, path);
}

OV_LoadBitMap::OV_LoadBitMap(platform::Dialog* dialog, int controlId)
    : dialog_(dialog), controlId_(controlId) {
  ReportRevision();
}

void OV_LoadBitMap::ShowFailure(platform::Dialog* parent) {
  platform::ShowMessageBox(GetErrorText(), "OV_LoadBitMap::OV_LoadBitMap",
                           platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok, parent);
}

void OV_LoadBitMap::SetPicture(int resourceId) {
  if (!dialog_) {
    SetError(kSetPicture, "No Dialog Pointer");
    return;
  }
  if (controlId_ == 0) {
    SetErrorWithNumber(kSetPicture, "Id Ref is invalid", controlId_);
    return;
  }
  shownResource_.SetInt(resourceId);
  if (!shownResource_.HasChanged()) return;
  auto* control = dialog_->ItemAs<platform::PictureControl>(controlId_);
  if (!control) {
    SetErrorWithNumber(kSetPicture, "Id Ref is invalid", controlId_);
    return;
  }
  control->ClearBitmap();
  std::string reason;
  bitmap_ = LoadResource(resourceId, &reason);
  if (bitmap_.IsNull()) {
    SetErrorWithDetail(kSetPicture, reason.c_str(), std::to_string(resourceId).c_str());
    return;
  }
  control->SetBitmap(bitmap_);
}

bool OV_LoadBitMap::LoadPicture(platform::Dialog* dialog, const std::string& path, int controlId) {
  std::string reason;
  platform::Bitmap bitmap = platform::Bitmap::LoadBmp(FileSystemPath(path), &reason);
  if (bitmap.IsNull()) {
    SetError(kLoadPicture, (">" + path + "<" + "\n" + reason).c_str());
    return false;
  }
  auto* control = dialog ? dialog->ItemAs<platform::PictureControl>(controlId) : nullptr;
  if (!control) {
    SetErrorWithNumber(kLoadPicture, "Id Ref is invalid", controlId);
    return false;
  }
  control->SetBitmap(bitmap);
  bitmap_ = bitmap;
  return true;
}

bool OV_LoadBitMap::LoadImage(platform::PictureControl* control, const std::string& path) {
  std::string reason;
  platform::Bitmap bitmap = platform::Bitmap::LoadBmp(FileSystemPath(path), &reason);
  if (bitmap.IsNull()) {
    SetError(kLoadPicture, ("OV_LoadBitMap::LoadImage\n" + path + "\n" + reason).c_str());
    return false;
  }
  if (!control) {
    SetError(kLoadPicture, "OV_LoadBitMap::LoadImage\nNo Control Pointer");
    return false;
  }
  control->SetBitmap(bitmap);
  bitmap_ = bitmap;
  return true;
}
