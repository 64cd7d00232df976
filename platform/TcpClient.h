#pragma once
// A TCP client socket for short connections: resolve, open, connect without
// blocking, send, close. Results say whether the step succeeded, is still in
// progress, or failed; the system's error number of the last failed step is
// kept for the caller's log. Sending never raises SIGPIPE.
#include <string>
#include <string_view>

struct addrinfo;

namespace platform {

enum class TcpResult {
  Ok,
  // Connect: the connection is being made (EINPROGRESS, EWOULDBLOCK).
  WouldBlock,
  // Send: the connection is not made yet (EAGAIN, EWOULDBLOCK, ENOTCONN);
  // trying again later may succeed.
  NotConnected,
  Failed,
};

class TcpClient {
 public:
  TcpClient();
  ~TcpClient();  // closes the socket and releases the address
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Looks the host and the service up (no hints: the first answer is used).
  bool Resolve(std::string_view host, std::string_view service);
  // A stream socket of the resolved address's family.
  bool Open();
  bool SetNonBlocking();
  TcpResult Connect();
  // Sends what the system takes of the data; sentBytes holds the count
  // (a part counts: the caller decides what a short send means).
  TcpResult Send(std::string_view data, int& sentBytes);
  void Close();
  void ReleaseAddress();

  bool IsOpen() const { return socket_ >= 0; }
  // errno of the last failed step (for a failed lookup: the resolver's code).
  int LastError() const { return lastError_; }
  std::string LastErrorText() const;
  // The last failure says the connection could not be made (refused,
  // unreachable, timed out). A connect that was still in progress reports
  // that on the first send.
  bool LastErrorIsConnectFailure() const;

 private:
  int socket_ = -1;
  ::addrinfo* address_ = nullptr;
  int lastError_ = 0;
  bool lookupFailed_ = false;
};

}  // namespace platform
