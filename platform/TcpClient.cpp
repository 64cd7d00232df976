#include "platform/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/SystemError.h"

namespace platform {

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
  Close();
  ReleaseAddress();
}

bool TcpClient::Resolve(std::string_view host, std::string_view service) {
  ReleaseAddress();
  const std::string hostText(host);
  const std::string serviceText(service);
  const int result = getaddrinfo(hostText.c_str(), serviceText.c_str(), nullptr, &address_);
  if (result != 0) {
    address_ = nullptr;
    lastError_ = result;
    lookupFailed_ = true;
    return false;
  }
  return true;
}

bool TcpClient::Open() {
  Close();
  if (!address_) {
    lastError_ = EDESTADDRREQ;
    lookupFailed_ = false;
    return false;
  }
  socket_ = socket(address_->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    lastError_ = errno;
    lookupFailed_ = false;
    return false;
  }
  return true;
}

bool TcpClient::SetNonBlocking() {
  const int flags = socket_ >= 0 ? fcntl(socket_, F_GETFL, 0) : -1;
  if (flags < 0 || fcntl(socket_, F_SETFL, flags | O_NONBLOCK) < 0) {
    lastError_ = socket_ >= 0 ? errno : EBADF;
    lookupFailed_ = false;
    return false;
  }
  return true;
}

TcpResult TcpClient::Connect() {
  if (socket_ < 0 || !address_) {
    lastError_ = EBADF;
    lookupFailed_ = false;
    return TcpResult::Failed;
  }
  if (connect(socket_, address_->ai_addr, address_->ai_addrlen) == 0) return TcpResult::Ok;
  lastError_ = errno;
  lookupFailed_ = false;
  if (lastError_ == EINPROGRESS || lastError_ == EWOULDBLOCK || lastError_ == EAGAIN) {
    return TcpResult::WouldBlock;
  }
  return TcpResult::Failed;
}

TcpResult TcpClient::Send(std::string_view data, int& sentBytes) {
  sentBytes = 0;
  if (socket_ < 0) {
    lastError_ = EBADF;
    lookupFailed_ = false;
    return TcpResult::Failed;
  }
  const ssize_t result = send(socket_, data.data(), data.size(), MSG_NOSIGNAL);
  if (result >= 0) {
    sentBytes = static_cast<int>(result);
    return TcpResult::Ok;
  }
  lastError_ = errno;
  lookupFailed_ = false;
  if (lastError_ == EAGAIN || lastError_ == EWOULDBLOCK || lastError_ == ENOTCONN) {
    return TcpResult::NotConnected;
  }
  return TcpResult::Failed;
}

void TcpClient::Close() {
  if (socket_ >= 0) {
    close(socket_);
    socket_ = -1;
  }
}

void TcpClient::ReleaseAddress() {
  if (address_) {
    freeaddrinfo(address_);
    address_ = nullptr;
  }
}

std::string TcpClient::LastErrorText() const {
  if (lookupFailed_) return gai_strerror(lastError_);
  return SystemErrorText(lastError_);
}

}  // namespace platform

namespace platform {

bool TcpClient::LastErrorIsConnectFailure() const {
  if (lookupFailed_) return false;
  return lastError_ == ECONNREFUSED || lastError_ == ETIMEDOUT || lastError_ == EHOSTUNREACH ||
         lastError_ == ENETUNREACH;
}

}  // namespace platform
