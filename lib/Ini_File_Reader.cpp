#include "lib/Ini_File_Reader.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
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
  ForgetLines();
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
  ForgetLines();
  return stream_ != nullptr;
}

void Ini_File_Reader::ForgetLines() {
  text_.clear();
  ownedItems_.clear();
  lines_.clear();
  keyLines_.clear();
  sections_.clear();
  linesLoaded_ = false;
  nextLine_ = 0;
  currentLine_ = {};
}

// The text is read once, at the first lookup, into its lines: as a C line
// read of 1024 bytes, up to and with the line feed, at most 1023 characters,
// so a longer line arrives as several lines. Every lookup then scans the
// lines in memory instead of reading the file again.
void Ini_File_Reader::LoadLines() {
  linesLoaded_ = true;
  std::ostringstream all;
  all << stream_->rdbuf();
  text_ = std::move(all).str();
  const std::string_view text(text_);
  for (size_t start = 0; start < text.size();) {
    const size_t newLine = text.find('\n', start);
    const size_t end = std::min({newLine == std::string_view::npos ? text.size() : newLine + 1, text.size(),
                                 start + (kLineSize - 1)});
    lines_.push_back(text.substr(start, end - start));
    start = end;
  }
}

bool Ini_File_Reader::ReadLine() {
  currentLine_ = {};
  if (!stream_) return false;
  if (!linesLoaded_) LoadLines();
  if (nextLine_ >= lines_.size()) return false;
  currentLine_ = lines_[nextLine_++];
  return true;
}

bool Ini_File_Reader::Rewind() {
  if (!stream_) return false;
  nextLine_ = 0;
  return true;
}

// The first line that holds "[key]", found once per key.
bool Ini_File_Reader::FindKey(const char* key) {
  if (!Rewind()) return false;
  if (!linesLoaded_) LoadLines();
  const std::string_view name(Text(key));
  const std::string search = "[" + std::string(name.substr(0, kMaxKeyInSearch)) + "]";
  auto [found, added] = keyLines_.try_emplace(search, lines_.size());
  if (added) {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].find(search) != std::string_view::npos) {
        found->second = i;
        break;
      }
    }
  }
  nextLine_ = found->second;
  return ReadLine() && found->second < lines_.size();
}

// The item a line names: the text before its first '=' without blanks and
// tabs (kept in the reader when blanks had to be taken out); false for a
// line without '='.
bool Ini_File_Reader::ItemOfLine(std::string_view line, std::string_view& item) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view head = line.substr(0, equals);
  const size_t first = head.find_first_not_of(" \t");
  head = first == std::string_view::npos ? std::string_view() : head.substr(first, head.find_last_not_of(" \t") + 1 - first);
  if (head.find_first_of(" \t") == std::string_view::npos) {
    item = head;
    return true;
  }
  std::string& owned = ownedItems_.emplace_back();
  for (const char c : head) {
    if (c != ' ' && c != '\t') owned.push_back(c);
  }
  item = owned;
  return true;
}

// The items of the section whose lines start here, each at its first line,
// up to and with the next line that holds an opening bracket: what a scan
// of FindItem from this line would find.
const Ini_File_Reader::SectionItems& Ini_File_Reader::SectionAt(size_t start) {
  auto [section, added] = sections_.try_emplace(start);
  if (!added) return section->second;
  SectionItems& items = section->second;
  items.stop = lines_.size();
  std::string_view item;
  for (size_t i = start; i < lines_.size(); ++i) {
    if (ItemOfLine(lines_[i], item)) items.first.try_emplace(item, i);
    if (lines_[i].find('[') != std::string_view::npos) {
      items.stop = i + 1;
      break;
    }
  }
  return items;
}

bool Ini_File_Reader::TestLine(const char* item, bool removeBlanks) {
  const std::string_view line = currentLine_;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view wanted(Text(item));
  size_t matched = 0;
  for (size_t i = 0; i < equals; ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') continue;
    if (matched == wanted.size() || c != wanted[matched]) return false;
    ++matched;
  }
  if (matched != wanted.size()) return false;
  const std::string blanks = TabsAsBlanks(std::string(line));
  if (removeBlanks) {
    const std::string formB = WithoutBlanks(blanks);
    valueLine_ = formB.substr(formB.find('='));
  } else {
    const size_t first = blanks.find_first_not_of(' ');
    valueLine_ = first == std::string::npos ? std::string() : blanks.substr(first);
  }
  return true;
}

bool Ini_File_Reader::FindItem(const char* item, bool removeBlanks) {
  while (ReadLine()) {
    if (TestLine(item, removeBlanks)) return true;
    if (currentLine_.find('[') != std::string_view::npos) return false;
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
  // The section's items are indexed once: a restore reads hundreds of them.
  const SectionItems& section = SectionAt(nextLine_);
  const auto found = section.first.find(Text(item));
  nextLine_ = found != section.first.end() ? found->second : section.stop;
  if (found == section.first.end() || !ReadLine() || !TestLine(item, removeBlanks)) {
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
