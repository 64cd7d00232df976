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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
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
  lastKey_ = LastKey{};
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
    const size_t end = std::min(newLine == std::string_view::npos ? text.size() : newLine + 1, start + (kLineSize - 1));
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

// The first line that holds "[key]", found once per key; a run of lookups
// under one key (a restore reads hundreds) finds it without a search text.
bool Ini_File_Reader::FindKey(const char* key) {
  if (!Rewind()) return false;
  if (!linesLoaded_) LoadLines();
  const std::string_view name(Text(key));
  if (!lastKey_.valid || name != lastKey_.name) {
    const std::string search = "[" + std::string(name.substr(0, kMaxKeyInSearch)) + "]";
    auto [found, added] = keyLines_.try_emplace(search, lines_.size());
    if (added) found->second = FirstLineHolding(search);
    lastKey_.name.assign(name);
    lastKey_.line = found->second;
    lastKey_.items = nullptr;
    lastKey_.valid = true;
  }
  nextLine_ = lastKey_.line;
  return ReadLine() && lastKey_.line < lines_.size();
}

// The first line that holds the text, found by one search of the whole
// text: a find that runs over the end of its line (across a line feed or a
// 1023-character cut) belongs to no line and the search goes on.
size_t Ini_File_Reader::FirstLineHolding(std::string_view search) const {
  const std::string_view text(text_);
  size_t line = 0;
  for (size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, at + 1)) {
    while (line < lines_.size() && Offset(lines_[line]) + lines_[line].size() <= at) ++line;
    if (line == lines_.size()) break;
    if (at + search.size() <= Offset(lines_[line]) + lines_[line].size()) return line;
  }
  return lines_.size();
}

// The item a line names: the text before its first '=' without blanks and
// tabs (kept in the reader when blanks had to be taken out); false for a
// line without '='.
bool Ini_File_Reader::ItemOfLine(std::string_view line, std::string_view& item) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  size_t first = 0, last = equals;
  while (first < last && IsBlank(line[first])) ++first;
  while (last > first && IsBlank(line[last - 1])) --last;
  const std::string_view head = line.substr(first, last - first);
  if (std::none_of(head.begin(), head.end(), IsBlank)) {
    item = head;
    return true;
  }
  std::string& owned = ownedItems_.emplace_back(head);
  owned.erase(std::remove_if(owned.begin(), owned.end(), IsBlank), owned.end());
  item = owned;
  return true;
}

// The items of the section whose lines start here, each at its first line,
// up to and with the next line that holds an opening bracket: what a scan
// of FindItem from this line would find.
// Kept as one open-addressed table: one block for the whole section where a
// node-based table would take an allocation per item.
const Ini_File_Reader::SectionItems& Ini_File_Reader::SectionAt(size_t start) {
  auto [section, added] = sections_.try_emplace(start);
  if (!added) return section->second;
  SectionItems& items = section->second;
  items.stop = lines_.size();
  for (size_t i = start; i < lines_.size(); ++i) {
    if (lines_[i].find('[') != std::string_view::npos) {
      items.stop = i + 1;
      break;
    }
  }
  size_t size = 16;
  while (size < 2 * (items.stop - start)) size *= 2;
  items.slots.assign(size, SectionItems::Slot{});
  std::string_view item;
  for (size_t i = start; i < items.stop; ++i) {
    if (!ItemOfLine(lines_[i], item)) continue;
    SectionItems::Slot& slot = items.slots[items.SlotOf(item)];
    if (slot.line == SectionItems::kEmpty) slot = {item, i};  // the first line of an item stays
  }
  return items;
}

// The slot holding the item, else the empty slot where it would go.
size_t Ini_File_Reader::SectionItems::SlotOf(std::string_view item) const {
  const size_t mask = slots.size() - 1;
  for (size_t at = std::hash<std::string_view>{}(item) & mask;; at = (at + 1) & mask) {
    if (slots[at].line == kEmpty || slots[at].item == item) return at;
  }
}

const size_t* Ini_File_Reader::SectionItems::Find(std::string_view item) const {
  const Slot& slot = slots[SlotOf(item)];
  return slot.line == kEmpty ? nullptr : &slot.line;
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

// The value part of an item's line: what follows its first '=' up to the
// line feed (or the carriage return of a CR LF file, which would otherwise
// end every path), tabs read as blanks; leading blanks dropped, or with
// removeBlanks every blank.
void Ini_File_Reader::TakeValue(std::string_view line, bool removeBlanks) {
  std::string_view value = line.substr(line.find('=') + 1);
  value = value.substr(0, std::min(value.find('\n'), value.find('\r')));
  if (removeBlanks) {
    value_.assign(value);
    value_.erase(std::remove_if(value_.begin(), value_.end(), IsBlank), value_.end());
    return;
  }
  size_t first = 0;
  while (first < value.size() && IsBlank(value[first])) ++first;
  value_.assign(value.substr(first));
  std::replace(value_.begin(), value_.end(), '\t', ' ');
}

bool Ini_File_Reader::FindValue(const char* key, const char* item, bool removeBlanks) {
  if (!FindKey(key)) {
    if (!quietMisses_)
      SetErrorString("Ini_File_Reader::LookForValue\nDid not find Key [" + std::string(Text(key)) + "]\nin file \n" +
                     fileName_);
    return false;
  }
  // The section's items are indexed once: a restore reads hundreds of them.
  if (lastKey_.items == nullptr) lastKey_.items = &SectionAt(nextLine_);
  const SectionItems& section = *lastKey_.items;
  const size_t* found = section.Find(Text(item));
  if (found == nullptr) {
    nextLine_ = section.stop;
    if (!quietMisses_)
      SetErrorString("Ini_File_Reader::LookForValue\nDid not find Item <" + std::string(Text(item)) +
                     "> under Key [" + std::string(Text(key)) + "]\nin file \n" + fileName_);
    return false;
  }
  // The index holds each item as the line names it, so its line is the one a
  // scan would match.
  nextLine_ = *found;
  ReadLine();
  TakeValue(currentLine_, removeBlanks);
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
