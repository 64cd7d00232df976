#pragma once
// Reads values from ini-style text files: a section starts at the line that
// holds its key in square brackets, and holds "item = value" lines up to the
// next line with an opening bracket. The text is read once into its lines;
// every lookup scans them from the start.
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/OV_ErrorReport.h"

class Ini_File_Reader : public OV_ErrorReport {
 public:
  static constexpr int kLineSize = 1024;  // lines are read 1023 characters at a time

  Ini_File_Reader();
  ~Ini_File_Reader();

  bool OpenFile(const std::string& name);
  bool OpenFile(const char* name);
  // Reads from a stream instead of a file; the name appears in messages.
  bool OpenStream(std::unique_ptr<std::istream> stream, const std::string& name);
  bool IsOpen() const { return stream_ != nullptr; }
  const std::string& GetFileName() const { return fileName_; }

  // Moves to the line after "[key]"; true when found.
  bool FindKey(const char* key);
  // Searches the current section for the item; on success the value line
  // holds the matched line.
  bool FindItem(const char* item, bool removeBlanks);

  // Each lookup writes its destination only when the item is found.
  // Text with inner blanks kept, cut to size - 1 characters and terminated.
  bool LookForValue(const char* key, const char* item, char* destination, int size);
  bool LookForValue(const char* key, const char* item, std::string& destination);
  // Text with every blank removed.
  bool LookForValueWithoutBlanks(const char* key, const char* item, char* destination, int size);
  bool LookForValue(const char* key, const char* item, int32_t& destination);   // atoi
  bool LookForValue(const char* key, const char* item, int16_t& destination);   // low 16 bits
  bool LookForValue(const char* key, const char* item, uint32_t& destination);  // atoi
  bool LookForValue(const char* key, const char* item, float& destination);     // atof
  bool LookForValue(const char* key, const char* item, double& destination);    // atof
  // True when the value contains "true", "TRUE" or "True", or any '1'.
  bool LookForValue(const char* key, const char* item, bool& destination);
  // True when a line under the key, blanks and line feed removed, is the item.
  bool IsItemPresent(const char* key, const char* item);

 private:
  bool ReadLine();
  bool Rewind();
  void LoadLines();
  void ForgetLines();
  struct SectionItems {
    std::unordered_map<std::string_view, size_t> first;  // item -> its first line
    size_t stop = 0;                                 // the line after the scan's end
  };
  const SectionItems& SectionAt(size_t start);
  bool ItemOfLine(std::string_view line, std::string_view& item);
  bool TestLine(const char* item, bool removeBlanks);
  // Finds key and item and leaves the value text in value_.
  bool FindValue(const char* key, const char* item, bool removeBlanks);

  std::string fileName_;
  std::string valueLine_;
  std::string text_;                     // the whole text, read once
  std::vector<std::string_view> lines_;  // its lines as the line reads cut them
  std::deque<std::string> ownedItems_;   // item names that had blanks taken out
  bool linesLoaded_ = false;
  size_t nextLine_ = 0;
  std::string_view currentLine_;  // one of lines_
  std::unordered_map<std::string, size_t> keyLines_;  // "[key]" -> its line, or the line count
  std::unordered_map<size_t, SectionItems> sections_;
  std::string currentKey_;
  std::string value_;
  std::unique_ptr<std::istream> stream_;
};
