#pragma once
// Message boxes and the About box of the programs. Both are modal. Tests (and
// unattended runs) install a handler that receives the request instead of a
// window and answers for the user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

class Dialog;

enum class MessageBoxIcon { None, Information, Exclamation, Error, Question };
enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };

// Answers, as the command ids of Windows dialogs (callers compare with them).
inline constexpr int kMessageBoxOk = 1;
inline constexpr int kMessageBoxCancel = 2;
inline constexpr int kMessageBoxYes = 6;
inline constexpr int kMessageBoxNo = 7;

struct MessageBoxRequest {
  enum class Kind { Message, About };
  Kind kind = Kind::Message;
  std::string text;     // message text; for an About box its lines joined by '\n'
  std::string caption;  // empty: the program's name
  MessageBoxIcon icon = MessageBoxIcon::None;
  MessageBoxButtons buttons = MessageBoxButtons::Ok;
  Bitmap programIcon;  // About box: the owner's icon (null: the system's)
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Replaces the windows by the handler; an empty handler restores them.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the text and waits for the user; the button chosen.
int ShowMessageBox(std::string_view text, std::string_view caption,
                   MessageBoxIcon icon = MessageBoxIcon::None,
                   MessageBoxButtons buttons = MessageBoxButtons::Ok, Dialog* owner = nullptr);

// An About box: the program's icon (the owner's, Dialog::SetIcon), its lines
// of text and an OK button.
void ShowAboutBox(std::string_view caption, const std::vector<std::string>& lines,
                  Dialog* owner = nullptr);

}  // namespace platform
