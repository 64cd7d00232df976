#include "lib/Ini_File_Reader.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "lib/TextFunctions.h"
#include "platform/SystemError.h"

namespace {
constexpr size_t kMaxKeyInSearch = 1021;

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::string TabsAsBlanks(std::string text) {
  for (char& c : text) {
    if (c == '\t') c = ' ';
  }
  return text;
}

bool IsTrueText(const std::string& value) {
  return value.find("true") != std::string::npos || value.find("TRUE") != std::string::npos ||
         value.find("True") != std::string::npos || value.find('1') != std::string::npos;
}

const char* Text(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

Ini_File_Reader::Ini_File_Reader() = default;
Ini_File_Reader::~Ini_File_Reader() = default;

bool Ini_File_Reader::OpenFile(const char* name) { return OpenFile(std::string(Text(name))); }

bool Ini_File_Reader::OpenFile(const std::string& name) {
  stream_.reset();
  if (name.empty()) {
    SetError("Ini_File_Reader::OpenFile", "Ini_File_Reader::OpenFile - File Name Given was NULL");
    return false;
  }
  fileName_ = name;
  auto file = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (!file->is_open()) {
    const int error = errno;
    SetErrorWithDetail("SettingsFileClass::OpenFileForReading", platform::SystemErrorText(error).c_str(),
                       name.c_str());
    return false;
  }
  stream_ = std::move(file);
  return true;
}

bool Ini_File_Reader::OpenStream(std::unique_ptr<std::istream> stream, const std::string& name) {
  fileName_ = name;
  stream_ = std::move(stream);
  return stream_ != nullptr;
}

bool Ini_File_Reader::ReadLine() {
  currentLine_.clear();
  if (!stream_) return false;
  // As a C line read of 1024 bytes: up to and with the line feed, at most 1023
  // characters, so a longer line arrives as several lines.
  std::streambuf* buffer = stream_->rdbuf();
  while (currentLine_.size() < kLineSize - 1) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    currentLine_.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !currentLine_.empty();
}

bool Ini_File_Reader::Rewind() {
  if (!stream_) return false;
  stream_->clear();
  stream_->seekg(0);
  return !stream_->fail();
}

bool Ini_File_Reader::FindKey(const char* key) {
  if (!Rewind()) return false;
  const std::string_view name(Text(key));
  const std::string search = "[" + std::string(name.substr(0, kMaxKeyInSearch)) + "]";
  while (ReadLine()) {
    if (currentLine_.find(search) != std::string::npos) return true;
  }
  return false;
}

bool Ini_File_Reader::TestLine(const char* item, bool removeBlanks) {
  const std::string line = TabsAsBlanks(currentLine_);
  if (line.find('=') == std::string::npos) return false;
  const size_t first = line.find_first_not_of(' ');
  const std::string formA = first == std::string::npos ? std::string() : line.substr(first);
  const std::string formB = WithoutBlanks(line);
  const size_t equals = formB.find('=');
  valueLine_ = removeBlanks ? formB.substr(equals) : formA;
  return formB.compare(0, equals, Text(item)) == 0 && std::string_view(Text(item)).size() == equals;
}

bool Ini_File_Reader::FindItem(const char* item, bool removeBlanks) {
  while (ReadLine()) {
    if (TestLine(item, removeBlanks)) return true;
    if (currentLine_.find('[') != std::string::npos) return false;
  }
  return false;
}

bool Ini_File_Reader::FindValue(const char* key, const char* item, bool removeBlanks) {
  currentKey_ = Text(key);
  if (!FindKey(key)) {
    SetErrorString("Ini_File_Reader::LookForValue\nDid not find Key [" + currentKey_ + "]\nin file \n" +
                   fileName_);
    return false;
  }
  if (!FindItem(item, removeBlanks)) {
    SetErrorString("Ini_File_Reader::LookForValue\nDid not find Item <" + std::string(Text(item)) +
                   "> under Key [" + currentKey_ + "]\nin file \n" + fileName_);
    return false;
  }
  std::string_view value(valueLine_);
  value.remove_prefix(value.find('=') + 1);
  // The line feed ends the value; so does the carriage return of a file
  // written with CR LF line ends, which would otherwise end every path.
  value = value.substr(0, value.find_first_of("\r\n"));
  const size_t first = value.find_first_not_of(' ');
  value_ = first == std::string_view::npos ? std::string() : std::string(value.substr(first));
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, char* destination, int size) {
  if (!FindValue(key, item, false)) return false;
  SafeStrCopy(destination, value_.c_str(), size);
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, std::string& destination) {
  if (!FindValue(key, item, false)) return false;
  destination = value_;
  return true;
}

bool Ini_File_Reader::LookForValueWithoutBlanks(const char* key, const char* item, char* destination,
                                                int size) {
  if (!FindValue(key, item, true)) return false;
  SafeStrCopy(destination, value_.c_str(), size);
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, int32_t& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = std::atoi(value_.c_str());
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, int16_t& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = static_cast<int16_t>(static_cast<uint16_t>(std::atoi(value_.c_str()) & 0xFFFF));
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, uint32_t& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = static_cast<uint32_t>(std::atoi(value_.c_str()));
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, float& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = static_cast<float>(std::atof(value_.c_str()));
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, double& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = std::atof(value_.c_str());
  return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, bool& destination) {
  if (!FindValue(key, item, true)) return false;
  destination = IsTrueText(value_);
  return true;
}

bool Ini_File_Reader::IsItemPresent(const char* key, const char* item) {
  if (!FindKey(key)) return false;
  while (ReadLine()) {
    std::string line = WithoutBlanks(currentLine_);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line == Text(item)) return true;
    if (line.find('[') != std::string::npos) return false;
  }
  return false;
}
