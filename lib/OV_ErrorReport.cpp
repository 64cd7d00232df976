#include "lib/OV_ErrorReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {
std::string_view BoundedPart(const char* text) {
  std::string_view part = text ? std::string_view(text) : std::string_view();
  if (part.size() > OV_ErrorReport::kPartLimit) part = part.substr(0, OV_ErrorReport::kPartLimit - 1);
  return part;
}
}  // namespace

OV_ErrorReport::OV_ErrorReport() = default;
OV_ErrorReport::~OV_ErrorReport() = default;

const char* OV_ErrorReport::GetErrorText() {
  lastErrorText_.fill('\0');
  const size_t count = std::min(message_.size(), lastErrorText_.size());
  std::memcpy(lastErrorText_.data(), message_.data(), count);
  lastErrorText_.back() = '\0';
  return lastErrorText_.data();
}

void OV_ErrorReport::SetError(const char* where, const char* what) {
  message_.assign(BoundedPart(where));
  message_.push_back('\n');
  message_.append(BoundedPart(what));
}

void OV_ErrorReport::SetErrorWithDetail(const char* where, const char* what, const char* detail) {
  SetError(where, what);
  message_.push_back('\n');
  message_.append(BoundedPart(detail));
}

void OV_ErrorReport::SetErrorWithNumber(const char* where, const char* what, int32_t number) {
  std::snprintf(numberText_.data(), numberText_.size(), ">%d<", number);
  SetErrorWithDetail(where, what, numberText_.data());
}

void OV_ErrorReport::SetErrorText(const char* text) { message_.assign(text ? text : ""); }

void OV_ErrorReport::SetErrorString(const std::string& message) { message_ = message; }

bool OV_ErrorReport::HasBeenReported(int32_t id) {
  if (reportedIdCount_ >= kMaxReportedIds) return false;
  const auto end = reportedIds_.begin() + reportedIdCount_;
  if (std::find(reportedIds_.begin(), end, id) != end) return true;
  reportedIds_[static_cast<size_t>(reportedIdCount_++)] = id;
  return false;
}

bool OV_ErrorReport::SetErrorOnce(const char* where, const char* what, int32_t id) {
  if (HasBeenReported(id)) return true;
  SetError(where, what);
  return false;
}

bool OV_ErrorReport::SetErrorWithDetailOnce(const char* where, const char* what, const char* detail,
                                            int32_t id) {
  reportedIdCount_ = std::min(reportedIdCount_, kMaxReportedIds);
  if (HasBeenReported(id)) return true;
  SetErrorWithDetail(where, what, detail);
  return false;
}

bool OV_ErrorReport::SetErrorWithNumberOnce(const char* where, const char* what, int32_t number,
                                            int32_t id) {
  if (HasBeenReported(id)) return true;
  SetErrorWithNumber(where, what, number);
  return false;
}

bool OV_ErrorReport::SetErrorTextOnce(const char* text, int32_t id) {
  if (HasBeenReported(id)) return true;
  SetErrorText(text);
  return false;
}
