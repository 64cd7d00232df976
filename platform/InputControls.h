#pragma once
// The controls a user sets: up-down spinners, trackbars, check boxes, edit
// boxes and horizontal scroll bars. Like every control they are created and
// owned by their Dialog (platform/Dialog.h). Each has a form that acts as the
// user would (PressUp, DragTo, Click, Type, Scroll), so tests and scripted
// runs go through the same handlers as the mouse and keyboard do.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/Controls.h"

namespace platform {

// Two arrows without a value of their own: each press (mouse, or the arrow
// keys while it has the focus) reports a change of position. The up arrow
// reports -1 and the down arrow +1, the reversed sense of an up-down control
// whose range runs from its top value down.
class Spinner : public Control {
 public:
  Spinner(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Spinner; }

  void SetOnDelta(std::function<void(int delta)> onDelta);
  // Presses an arrow as the user would: nothing while disabled.
  void PressUp();
  void PressDown();

  // For the window system's side only.
  void Report(int delta);

 private:
  std::function<void(int)> onDelta_;
};

// A horizontal slider with a thumb in a range (0..100 unless set). The
// handler runs when the user lets go of it (the mouse released after a drag
// or a click in its channel).
class Trackbar : public Control {
 public:
  Trackbar(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Trackbar; }

  void SetRange(int lowest, int highest);
  int Minimum() const;
  int Maximum() const;
  // Kept inside the range; the handler is not told.
  void SetPosition(int position);
  int Position() const;

  void SetOnReleased(std::function<void()> onReleased);
  // Drags the thumb to the position and lets go, as the user would: nothing
  // while disabled.
  void DragTo(int position);

  // For the window system's side only.
  void Released();

 private:
  std::function<void()> onReleased_;
};

// A check box that ticks and clears itself when clicked.
class CheckBox : public Control {
 public:
  CheckBox(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::CheckBox; }

  void SetChecked(bool checked);  // the handler is not told
  bool IsChecked() const;
  // Runs after a click by the user has changed the tick, and on Click().
  void SetOnClick(std::function<void()> onClick);
  // Clicks the box as the user would: nothing while disabled.
  void Click();

 private:
  std::function<void()> onClick_;
  friend struct CheckBoxClickRelay;
};

// A one-line text the user types; Text()/SetText() read and set it.
class EditBox : public Control {
 public:
  EditBox(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::EditBox; }

  // At most that many characters are taken (0: no limit of our own).
  void SetMaxLength(int characters);
  // Replaces the text as typing would: nothing while disabled; the length
  // limit holds.
  void Type(std::string_view text);
};

// What the user did to a scroll bar.
enum class ScrollAction { LineLeft, LineRight, PageLeft, PageRight, ThumbTrack, ThumbPosition, Left, Right };

// A horizontal scroll bar. The program decides the position: the handler is
// told what the user did and where the thumb was taken, and sets the position
// itself (SetPosition); a bar whose handler sets nothing stays where it was.
class ScrollBar : public Control {
 public:
  ScrollBar(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::ScrollBar; }

  void SetRange(int lowest, int highest);
  int Minimum() const;
  int Maximum() const;
  void SetPosition(int position);  // kept inside the range
  int Position() const;

  void SetOnScroll(std::function<void(ScrollAction action, int thumbPosition)> onScroll);
  // As the user would: a click on an arrow or in the channel (the line and
  // page actions), nothing while disabled.
  void Scroll(ScrollAction action);
  // Drags the thumb to the position (tracking on the way) and lets go.
  void DragThumbTo(int position);

  // For the window system's side only.
  void Report(ScrollAction action, int thumbPosition);

 private:
  std::function<void(ScrollAction, int)> onScroll_;
};

}  // namespace platform
