#pragma once
// Reads the state file a program writes of its window (Dialog::StateText):
// the caption, the screen geometry, one line per control and the program's
// own lines.
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace test_support {

class WindowState {
 public:
  static WindowState Read(const std::string& path) {
    WindowState state;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
      state.valid_ = true;
      if (line.rfind("control id=", 0) == 0) {
        state.controls_[std::atoi(line.c_str() + 11)] = line;
      } else {
        const size_t space = line.find_first_of(" =");
        state.lines_[line.substr(0, space)] = line;
      }
    }
    return state;
  }

  bool IsValid() const { return valid_; }
  // The text of a control (unescaped), or "<none>" when it is not listed.
  std::string Text(int id) const {
    auto found = controls_.find(id);
    if (found == controls_.end()) return "<none>";
    const std::string& line = found->second;
    const size_t at = line.find(" text=");
    return Unescape(line.substr(at + 6));
  }
  // A word "key=value" of a control's line, or of a program line ("banner", "feeder", "screen").
  std::string Value(int id, const std::string& key) const {
    auto found = controls_.find(id);
    return found == controls_.end() ? std::string() : WordValue(found->second, key);
  }
  std::string LineValue(const std::string& line, const std::string& key) const {
    auto found = lines_.find(line);
    return found == lines_.end() ? std::string() : WordValue(found->second, key);
  }
  int LineInt(const std::string& line, const std::string& key) const {
    return std::atoi(LineValue(line, key).c_str());
  }
  std::string Caption() const {
    auto found = lines_.find("caption");
    return found == lines_.end() ? std::string() : Unescape(found->second.substr(8));
  }

 private:
  static std::string WordValue(const std::string& line, const std::string& key) {
    const std::string wanted = key + "=";
    size_t at = line.find(" " + wanted);
    if (at == std::string::npos) {
      if (line.rfind(wanted, 0) != 0) return {};
      at = 0;
    } else {
      ++at;
    }
    const size_t start = at + wanted.size();
    const size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  static std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        ++i;
        out += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
      } else {
        out += text[i];
      }
    }
    return out;
  }

  bool valid_ = false;
  std::map<int, std::string> controls_;
  std::map<std::string, std::string> lines_;
};

}  // namespace test_support
