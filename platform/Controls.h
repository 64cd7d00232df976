#pragma once
// The controls of a dialog: static texts, push buttons, progress bars and
// picture controls, each known by the id it has in its dialog. A control is
// created and owned by its Dialog (platform/Dialog.h); callers keep plain
// pointers or references, valid while the dialog lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ColourRef.h"

namespace platform {

class Bitmap;

// A rectangle in pixels: client coordinates of the dialog, or of the screen
// where a function says so.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind { StaticText, Button, ProgressBar, Picture };

class Control {
 public:
  struct Impl;  // the window-system side, defined inside the platform layer

  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  virtual ControlKind Kind() const = 0;

  void SetText(std::string_view text);
  std::string Text() const;
  void SetEnabled(bool enabled);
  bool IsEnabled() const;
  void SetVisible(bool visible);
  bool IsVisible() const;  // not hidden (whether the dialog itself is shown or not)
  PixelRect Geometry() const;  // in the dialog's client area
  // Whether the whole text is seen: wrapped at the control's width (a static
  // text, its closing line breaks left out) or on one line (a button), it
  // fits inside the control. Layouts are checked with it against the longest
  // texts they must show.
  bool ShowsWholeText() const;

  Impl& GetImpl() { return *impl_; }
  const Impl& GetImpl() const { return *impl_; }

 protected:
  Control(int id, std::unique_ptr<Impl> impl);

 private:
  int id_;
  std::unique_ptr<Impl> impl_;
};

class StaticText : public Control {
 public:
  StaticText(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::StaticText; }
};

class Button : public Control {
 public:
  Button(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Button; }

  // Runs on every click by the user and on Click().
  void SetOnClick(std::function<void()> onClick);
  // Clicks the button as the user would: nothing while it is disabled.
  void Click();
  // The default button answers the Enter key.
  void SetDefault(bool isDefault);

 private:
  std::function<void()> onClick_;
  friend struct ButtonClickRelay;
};

// A horizontal bar filled by its position within its range (0..100 unless set).
class ProgressBar : public Control {
 public:
  ProgressBar(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::ProgressBar; }

  void SetRange(int lowest, int highest);
  // Kept inside the range.
  void SetPosition(int position);
  int Position() const;
  // The colour of the filled part.
  void SetBarColour(ColourRef colour);
  ColourRef BarColour() const { return barColour_; }
  // How many times a bar colour was set (windows that recolour on events
  // are checked with it).
  int BarColourSetCount() const { return barColourSetCount_; }

 private:
  ColourRef barColour_;
  int barColourSetCount_ = 0;
};

// A picture control showing a bitmap at its natural size.
class PictureControl : public Control {
 public:
  PictureControl(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Picture; }

  // Shows the bitmap (a copy); an empty bitmap clears the control.
  void SetBitmap(const Bitmap& bitmap);
  void ClearBitmap();
  bool HasBitmap() const;
  int BitmapWidth() const;
  int BitmapHeight() const;
  // How many times a bitmap was put on the control.
  int BitmapSetCount() const { return bitmapSetCount_; }

 private:
  int bitmapSetCount_ = 0;
};

}  // namespace platform
