// The page log, the user-message area, the scratchpad messages and the page's
// scratchpad copy with the store steps of the entry types.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "mcdu/CMcduBasePage.h"

namespace {
// Takes the pilot's entry from the scratchpad copy into page fields and reports back through
// messages. SetScratchpad loads the text and zeroes both numbers; a reader such as GetEntryInteger
// or GetDecimalFromScratchpad must then fill Integer or Decimal before the matching store step
// runs, because the store steps test only HasEntry. A store marks its field as entered and
// changed. Longer user messages go to the shared message area and the log, short ones to the
// scratchpad message line.
constexpr size_t kUserMessageChars = 499;

// Zeroes everything behind the copied text, so the result is terminated and no tail of an older
// text survives. The source must not be null.
void CopyAtMost(char* destination, size_t size, const char* source, size_t maxChars) {
  size_t n = 0;
  while (n < maxChars && n + 1 < size && source[n] != '\0') {
    destination[n] = source[n];
    ++n;
  }
  std::memset(destination + n, 0, size - n);
}
}  // namespace

void CMcduBasePage::WriteLog(const char* text) {
  if (text != nullptr) log_.WriteLine(text);
}

void CMcduBasePage::SetUserMessage(const char* text) {
  // Without a message area the text is not logged either.
  if (text == nullptr || data_ == nullptr || data_->UserMessage == nullptr) return;
  UserMessageArea& area = *data_->UserMessage;
  CopyAtMost(area.Text, sizeof(area.Text), text, kUserMessageChars);
  area.Pending = 1;
  log_.WriteLine(area.Text);
}

void CMcduBasePage::UserMessagePrintf(const char* format, ...) {
  if (format == nullptr || data_ == nullptr || data_->UserMessage == nullptr) return;
  char buffer[1024];
  va_list arguments;
  va_start(arguments, format);
  // Formatting is bounded by the buffer first and cut to the message length afterwards; the log
  // receives the cut text.
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  UserMessageArea& area = *data_->UserMessage;
  CopyAtMost(area.Text, sizeof(area.Text), buffer, kUserMessageChars);
  log_.WriteLine(area.Text);
  area.Pending = 1;
}

void CMcduBasePage::ShowFormatError() { messages_.SetMessage("FORMAT ERROR", 0); }
void CMcduBasePage::ShowNotAllowed() { messages_.SetMessage("NOT ALLOWED", 0); }
void CMcduBasePage::SetColorMessage(const char* text, int32_t colour) { messages_.SetMessage(text, colour); }
void CMcduBasePage::SetMessage(const char* text) { messages_.SetMessage(text); }
void CMcduBasePage::ResetMessage() { messages_.ReSetMessage(); }

void CMcduBasePage::ShowNotInDataBase(const char* ident) {
  if (ident == nullptr) return;
  char text[kMcduTextSize] = {};
  // The fixed words take 17 characters, so a four-letter identifier makes 21. A long identifier
  // pushes the end of the phrase out of the buffer, where snprintf cuts it.
  std::snprintf(text, sizeof(text), "%s NOT IN DATA BASE", ident);
  SetMessage(text);
  SetScreenFlag(1, 1);
}

bool CMcduBasePage::IsClrText(const char* text) { return EqualIgnoringBlanks(text, "CLR"); }

void CMcduBasePage::SetScratchpad(const char* text) {
  std::memset(scratchpad_.Text, 0, sizeof(scratchpad_.Text));
  if (text != nullptr) CopyAtMost(scratchpad_.Text, sizeof(scratchpad_.Text), text, kMcduTextSize);
  scratchpad_.HasEntry = scratchpad_.Text[0] != '\0';
  // Without this reset, a number read from an earlier entry could be stored under the new text.
  scratchpad_.Decimal = 0.0;
  scratchpad_.Integer = 0;
}

void CMcduBasePage::CopyTextToField(McduEntryField* field) {
  if (field == nullptr) return;
  // The copy runs in either direction: an entry overwrites the field, while an empty scratchpad
  // leaves the field and its flags alone.
  if (scratchpad_.HasEntry) {
    CopyAtMost(field->Text, sizeof(field->Text), scratchpad_.Text, kMcduColumns);
    field->Entered = true;
    field->Changed = true;
    return;
  }
  // An empty scratchpad takes the field's text, so the pilot can copy it
  // elsewhere; an empty text would only queue an empty message.
  char text[kMcduTextSize] = {};
  CopyAtMost(text, sizeof(text), field->Text, kMcduColumns);
  if (text[0] != '\0') SetMessage(text);
}

void CMcduBasePage::CopyIntegerToField(McduEntryField* field) {
  // Only the number is stored; the field's text stays as it was.
  if (field == nullptr || !scratchpad_.HasEntry) return;
  field->Integer = scratchpad_.Integer;
  field->Entered = true;
  field->Changed = true;
}

void CMcduBasePage::UpdateFmcSharedInterface(McduEntryField* field) {
  if (field == nullptr) {
    // A null field is recorded as an error here, whereas the two store steps above ignore it.
    SetError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
    return;
  }
  if (!scratchpad_.HasEntry) return;
  field->Decimal = scratchpad_.Decimal;
  field->Entered = true;
  field->Changed = true;
}

void CMcduBasePage::SplitFromTo() {
  if (data_ == nullptr) return;
  char text[kMcduTextSize] = {};
  CopyAtMost(text, sizeof(text), data_->FROM.Text, kMcduColumns);
  // Size 5 means four characters and the terminator. "KABC/KDEF" fills both fields; "KABC" alone
  // leaves dashes in DEST.
  if (!GetSlashField(text, data_->ORIG, 5, 0)) generic_sim::CopyToField(data_->ORIG, "----");
  if (!GetSlashField(text, data_->DEST, 5, 1)) generic_sim::CopyToField(data_->DEST, "----");
}

void CMcduBasePage::ApplyNewDestination(int32_t slot) {
  if (data_ == nullptr || routeManager_ == nullptr || data_->NewDestination.NewDestPending == 0) return;
  // InsertNewDestination takes no argument, so the slot has to be in the shared record before the
  // call. The side's inserted flag is raised only afterwards.
  data_->NewDestination.NewDestSlot = slot;
  routeManager_->InsertNewDestination();
  data_->NewDestInserted[side_] = 1;
}
