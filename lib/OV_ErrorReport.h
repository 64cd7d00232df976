#pragma once
// Base of nearly every class: one place for the text of the object's last
// failure, and a short list of error ids already reported so that a failure
// repeating every tick enters the text only once.
#include <array>
#include <cstdint>
#include <string>

class OV_ErrorReport {
 public:
  static constexpr int kMaxReportedIds = 50;
  static constexpr size_t kPartLimit = 1024;  // a longer part is cut to 1023

  OV_ErrorReport();
  ~OV_ErrorReport();

  // Copies the message into the object's own 256-byte text and returns it
  // (at most 255 characters; valid while the object lives).
  const char* GetErrorText();
  // The whole composed message, uncut.
  const std::string& GetMessage() const { return message_; }

  void SetError(const char* where, const char* what);
  void SetErrorWithDetail(const char* where, const char* what, const char* detail);
  void SetErrorWithNumber(const char* where, const char* what, int32_t number);
  void SetErrorText(const char* text);
  void SetErrorString(const std::string& message);

  // True when the id is already listed; a new id is stored. Once the list is
  // full nothing is stored or searched and the answer is always false.
  bool HasBeenReported(int32_t id);

  // The "once" setters answer true when the id had already been reported and
  // nothing changed.
  bool SetErrorOnce(const char* where, const char* what, int32_t id);
  bool SetErrorWithDetailOnce(const char* where, const char* what, const char* detail, int32_t id);
  bool SetErrorWithNumberOnce(const char* where, const char* what, int32_t number, int32_t id);
  bool SetErrorTextOnce(const char* text, int32_t id);

 private:
  std::array<char, 256> lastErrorText_{};
  std::string message_;
  std::array<int32_t, kMaxReportedIds> reportedIds_{};
  int32_t reportedIdCount_ = 0;
  std::array<char, 256> numberText_{};
};
