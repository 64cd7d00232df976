#pragma once
// A TCP listener on the loopback address for tests: the far end of the
// programs' connections. Port 0 takes a free port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace test_support {

class LoopbackListener {
 public:
  explicit LoopbackListener(int port = 0, int backlog = 16) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, backlog) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() { Stop(); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool IsListening() const { return fd_ >= 0; }
  void Stop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  int Port() const { return port_; }
  std::string PortText() const { return std::to_string(port_); }

  // Accepts one connection, waiting at most timeoutMs; -1 when none came.
  int Accept(int timeoutMs) {
    pollfd wait{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&wait, 1, timeoutMs) != 1) return -1;
    return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }

  // Accepts one connection and reads it to its end (at most timeoutMs for
  // each wait); empty when no connection came.
  std::string ReceiveOne(int timeoutMs, bool* connected = nullptr) {
    const int peer = Accept(timeoutMs);
    if (connected) *connected = peer >= 0;
    if (peer < 0) return {};
    std::string received;
    char buffer[512];
    for (;;) {
      pollfd wait{peer, POLLIN, 0};
      if (poll(&wait, 1, timeoutMs) != 1) break;
      const ssize_t got = read(peer, buffer, sizeof buffer);
      if (got <= 0) break;
      received.append(buffer, static_cast<size_t>(got));
    }
    close(peer);
    return received;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace test_support
