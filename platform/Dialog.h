#pragma once
// A dialog window of the programs: a caption, controls placed in dialog units
// and found by id, a window menu, shown modelessly or run modally. Controls are
// created through the dialog and live as long as it does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/InputControls.h"

namespace platform {

// Dialog units of the dialog font (MS Sans Serif 8 pt, drawn as Liberation
// Sans at 96 dpi): its average character is 6 x 13 pixels, and a horizontal
// unit is a quarter of the width, a vertical unit an eighth of the height.
inline constexpr int kDialogFontBaseUnitX = 6;
inline constexpr int kDialogFontBaseUnitY = 13;
inline constexpr int kDialogFontPointSize = 8;
constexpr int DialogUnitsToPixelsX(int units) { return (units * kDialogFontBaseUnitX + 2) / 4; }
constexpr int DialogUnitsToPixelsY(int units) { return (units * kDialogFontBaseUnitY + 4) / 8; }

// A control's place in a dialog template, in dialog units.
struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class DeviceContext;

// A mouse button or wheel event on the dialog's client area (not on one of
// its controls), at client pixels. The wheel's delta is positive when turned
// away from the user (120 a notch).
enum class MouseAction { LeftDown, LeftUp, RightDown, RightUp, Wheel };
struct MouseEvent {
  MouseAction action = MouseAction::LeftDown;
  int x = 0;
  int y = 0;
  int wheelDelta = 0;
};

// Results of a modal run, as the dialog templates' command ids.
inline constexpr int kDialogResultOk = 1;
inline constexpr int kDialogResultCancel = 2;

class Dialog {
 public:
  struct Impl;

  // The client area is widthUnits x heightUnits dialog units.
  Dialog(std::string_view caption, int widthUnits, int heightUnits);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  void SetCaption(std::string_view caption);
  std::string Caption() const;

  // The program's icon: on the window's title bar and task-bar entry, and in
  // the About box the dialog owns. A null bitmap leaves the system's icon.
  void SetIcon(const Bitmap& icon);
  const Bitmap& Icon() const { return icon_; }

  StaticText& AddStaticText(int id, DialogRect place, std::string_view text,
                            StaticEdge edge = StaticEdge::None);
  Button& AddButton(int id, DialogRect place, std::string_view text);
  // A button that shows a bitmap in place of a text (Button::SetBitmap).
  Button& AddPictureButton(int id, DialogRect place);
  Spinner& AddSpinner(int id, DialogRect place);
  Trackbar& AddTrackbar(int id, DialogRect place);
  CheckBox& AddCheckBox(int id, DialogRect place, std::string_view text);
  EditBox& AddEditBox(int id, DialogRect place);
  ScrollBar& AddScrollBar(int id, DialogRect place);
  ProgressBar& AddProgressBar(int id, DialogRect place);
  PictureControl& AddPicture(int id, DialogRect place);
  ListView& AddListView(int id, DialogRect place);
  // place.height is the closed combo's; the dropped list shows up to
  // `visibleEntries` entries before it scrolls.
  ComboBox& AddComboBox(int id, DialogRect place, int visibleEntries = 12);
  GroupBox& AddGroupBox(int id, DialogRect place, std::string_view title);

  // Paints what changed and handles the events waiting, so that a long piece
  // of work shows its progress (the caller guards against clicks meanwhile).
  // Calls closer together than 25 ms do nothing.
  void Refresh();

  // The control with that id, or null.
  Control* Item(int id);
  const Control* Item(int id) const;
  template <class T>
  T* ItemAs(int id) {
    return dynamic_cast<T*>(Item(id));
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // The client area's own drawing: the handler paints into the context
  // (client pixels) whenever the window system asks, under the controls.
  // Invalidate asks for a repaint of a rectangle; what is not repainted keeps
  // what it shows, so a picture copied whole each time never flickers.
  void SetOnPaint(std::function<void(DeviceContext& dc)> onPaint);
  void Invalidate(PixelRect rect);
  void InvalidateAll();
  // How many times the client area was painted through the handler.
  int PaintCount() const { return paintCount_; }

  // Mouse presses, releases and wheel turns on the client area. No capture
  // is taken: a button let go outside the client area reports nothing.
  void SetOnMouse(std::function<void(const MouseEvent&)> onMouse);
  // Delivers an event through the window's own path, as the window system's
  // events go (tests); a release outside the client area is dropped as a
  // real one is.
  void SendMouse(const MouseEvent& event);

  // Window menu entries (the window's context menu here): a separator when
  // the text is empty.
  void AddWindowMenuItem(std::string_view text, std::function<void()> onChosen);
  std::vector<std::string> WindowMenuItems() const;
  // Chooses the entry as the user would; false when there is none of that text.
  bool ChooseWindowMenuItem(std::string_view text);

  // Runs when the user closes the window (close box or Escape). Without a
  // handler the dialog ends with kDialogResultCancel.
  // A main window that ignores Escape ends only by its close box or menu.
  void SetEscapeIgnored(bool ignored) { escapeIgnored_ = ignored; }
  // Presses Escape on the window through its own key handling (tests).
  void PressEscape();
  void SetOnCancel(std::function<void()> onCancel);
  // Runs once when the dialog ends, before a modal run returns.
  void SetOnEnd(std::function<void(int result)> onEnd);
  // Closes the window as its close box does (through the cancel handling).
  void RequestClose();

  void Show();
  void Hide();
  bool IsShown() const;
  // Shows the dialog and runs the event loop until EndDialog; the result
  // given to EndDialog. Returns at once when the dialog has already ended.
  int RunModal();
  void EndDialog(int result);
  bool HasEnded() const { return ended_; }
  int Result() const { return result_; }

  // The client area on the screen, in pixels.
  PixelRect ScreenGeometry() const;
  // The colour of one client pixel as the dialog paints it now; 0xFFFFFFFF
  // outside the client area.
  ColourRef RenderedPixel(int x, int y) const;
  // The whole client area as the dialog paints it now.
  Bitmap Render() const;

  // A plain-text account of the window (caption, geometry and every control
  // with its text and state), one item per line. Programs write it to a file
  // when asked on their command line, so that tests in another process can
  // watch them; `extra` (the program's own lines) follows the window's.
  std::string StateText() const;
  bool WriteStateFile(const std::string& path, std::string_view extra = {}) const;

  Impl& GetImpl() { return *impl_; }

 private:
  void End(int result);
  template <class T>
  T& Adopt(std::unique_ptr<T> control);
  friend struct Impl;
  friend class DialogWindow;

  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<Control>> controls_;
  Bitmap icon_;
  std::function<void()> onCancel_;
  std::function<void(int)> onEnd_;
  std::function<void(DeviceContext&)> onPaint_;
  std::function<void(const MouseEvent&)> onMouse_;
  int paintCount_ = 0;
  bool ended_ = false;
  bool escapeIgnored_ = false;
  int result_ = 0;
};

}  // namespace platform
