#pragma once
// Reads values from ini-style text files: a section starts at the line that
// holds its key in square brackets, and holds "item = value" lines up to the
// next line with an opening bracket. The text is read once into its lines;
// each key's line and each section's items are found once.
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

  // For a reader of optional items that never reports a miss (a restore
  // reads hundreds, most of them possibly absent): a key or item not found
  // then leaves the error text as it is instead of composing one each time.
  void SetQuietMisses(bool quiet) { quietMisses_ = quiet; }

 private:
  bool ReadLine();
  bool Rewind();
  void LoadLines();
  void ForgetLines();
  // The first line of each item of a section, by item.
  struct SectionItems {
    static constexpr size_t kEmpty = static_cast<size_t>(-1);
    struct Slot {
      std::string_view item;
      size_t line = kEmpty;
    };
    std::vector<Slot> slots;  // a power of two, at most half of them used
    size_t stop = 0;          // the line after the scan's end
    size_t SlotOf(std::string_view item) const;
    const size_t* Find(std::string_view item) const;  // its line, or none
  };
  const SectionItems& SectionAt(size_t start);
  bool ItemOfLine(std::string_view line, std::string_view& item);
  size_t FirstLineHolding(std::string_view search) const;
  size_t Offset(std::string_view line) const { return static_cast<size_t>(line.data() - text_.data()); }
  bool TestLine(const char* item, bool removeBlanks);
  // Finds key and item and leaves the value text in value_.
  bool FindValue(const char* key, const char* item, bool removeBlanks);
  void TakeValue(std::string_view line, bool removeBlanks);
  // The key of the last lookup, its line and its section's items.
  struct LastKey {
    std::string name;
    size_t line = 0;
    const SectionItems* items = nullptr;
    bool valid = false;
  };

  std::string fileName_;
  std::string valueLine_;
  std::string text_;                     // the whole text, read once
  std::vector<std::string_view> lines_;  // its lines as the line reads cut them
  std::deque<std::string> ownedItems_;   // item names that had blanks taken out
  bool linesLoaded_ = false;
  size_t nextLine_ = 0;
  std::string_view currentLine_;  // one of lines_
  std::unordered_map<std::string, size_t> keyLines_;  // "[key]" -> its line, or the line count
  std::unordered_map<size_t, SectionItems> sections_;  // nodes: an item table stays where it is
  LastKey lastKey_;
  bool quietMisses_ = false;
  std::string value_;
  std::unique_ptr<std::istream> stream_;
};
