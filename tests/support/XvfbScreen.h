#pragma once
// A virtual X display for tests (Debian xvfb) whose screen the test reads
// back: Xvfb keeps its frame buffer in an XWD file (-fbdir), so a pixel of
// what the programs drew can be checked without any capture tool.
#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace test_support {

class XvfbScreen {
 public:
  static constexpr const char* kXvfb = "/usr/bin/Xvfb";
  static bool Available() { return access(kXvfb, X_OK) == 0; }

  ~XvfbScreen() {
    server_.Terminate();
    if (claim_ >= 0) close(claim_);
  }

  // Starts a server on a free display number with one 24-bit screen.
  bool Start(const std::string& frameBufferDirectory, int width = 800, int height = 600) {
    directory_ = frameBufferDirectory;
    mkdir(directory_.c_str(), 0700);
    for (int display = 91; display < 140; ++display) {
      const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
      if (access(lock.c_str(), F_OK) == 0) continue;
      if (!Claim(display)) continue;
      const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      // -noreset: without it the server resets when the readiness probe's
      // connection closes, and a program connecting during the reset is refused.
      if (!server_.Start(kXvfb, {":" + std::to_string(display), "-screen", "0", screen, "-fbdir",
                                 directory_, "-nolisten", "tcp", "-noreset"})) {
        return false;
      }
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
      // The socket file appears before the server listens on it: the display
      // is ready once a client connection is accepted.
      if (PollUntil([&] { return Accepts(socket) || !server_.IsRunning(); }, 5000) &&
          server_.IsRunning()) {
        display_ = ":" + std::to_string(display);
        return true;
      }
      server_.Terminate();
      Release();
    }
    return false;
  }
  const std::string& Display() const { return display_; }

  // The colour at a screen pixel as 0xRRGGBB, or -1 when it cannot be read.
  long PixelAt(int x, int y) const {
    std::ifstream file(directory_ + "/Xvfb_screen0", std::ios::binary);
    std::vector<uint32_t> header(25);
    if (!file.read(reinterpret_cast<char*>(header.data()), 100)) return -1;
    for (auto& word : header) word = ntohl(word);  // XWD headers are big-endian
    const uint32_t headerSize = header[0], width = header[4], height = header[5];
    const uint32_t byteOrder = header[7], bitsPerPixel = header[11], bytesPerLine = header[12];
    const uint32_t redMask = header[14], greenMask = header[15], blueMask = header[16];
    const uint32_t colourCount = header[19];
    if (bitsPerPixel != 32 || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width ||
        static_cast<uint32_t>(y) >= height) {
      return -1;
    }
    const std::streamoff offset = headerSize + colourCount * 12 +
                                  static_cast<std::streamoff>(y) * bytesPerLine + x * 4;
    unsigned char bytes[4];
    file.seekg(offset);
    if (!file.read(reinterpret_cast<char*>(bytes), 4)) return -1;
    const uint32_t pixel = byteOrder == 0  // LSBFirst
                               ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24
                               : bytes[3] | bytes[2] << 8 | bytes[1] << 16 | static_cast<uint32_t>(bytes[0]) << 24;
    return (Channel(pixel, redMask) << 16) | (Channel(pixel, greenMask) << 8) | Channel(pixel, blueMask);
  }

 private:
  static bool Accepts(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
  }

  // Test programs running at once (CTest in parallel, several build trees)
  // would otherwise pick the same free number: the second server fails, but
  // its client connects to the first one and loses it when that test ends.
  // A display is ours while we hold an exclusive lock on its claim file; the
  // lock goes with the process, so a crashed test leaves nothing held.
  bool Claim(int display) {
    const std::string path = "/tmp/pelmora-xvfb-" + std::to_string(display) + ".claim";
    claim_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (claim_ < 0) return false;
    if (flock(claim_, LOCK_EX | LOCK_NB) == 0) return true;
    Release();
    return false;
  }
  void Release() {
    if (claim_ >= 0) close(claim_);
    claim_ = -1;
  }

  static long Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    return static_cast<long>((pixel & mask) >> shift);
  }

  ChildProcess server_;
  std::string directory_;
  std::string display_;
  int claim_ = -1;
};

}  // namespace test_support
