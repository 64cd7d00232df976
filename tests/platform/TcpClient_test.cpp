#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using platform::TcpClient;
using platform::TcpResult;

// A listening socket on a free loopback port, the peer of the client.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 4);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { Stop(); }
  void Stop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string Port() const { return std::to_string(port_); }
  // Accepts one connection, waiting at most a second.
  int Accept() {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, 1000) != 1) return -1;
    return accept(fd_, nullptr, nullptr);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Sends until the connection is made (bounded).
TcpResult SendWhenConnected(TcpClient& client, const std::string& data, int& sent) {
  TcpResult result = TcpResult::NotConnected;
  for (int tries = 0; tries < 100 && result == TcpResult::NotConnected; ++tries) {
    result = client.Send(data, sent);
    if (result == TcpResult::NotConnected) {
      pollfd none{};
      poll(&none, 0, 10);
    }
  }
  return result;
}

TEST(TcpClient, SendsOverANonBlockingConnection) {
  Listener listener;
  TcpClient client;
  ASSERT_TRUE(client.Resolve("127.0.0.1", listener.Port()));
  ASSERT_TRUE(client.Open());
  ASSERT_TRUE(client.SetNonBlocking());
  const TcpResult connected = client.Connect();
  ASSERT_TRUE(connected == TcpResult::Ok || connected == TcpResult::WouldBlock);
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  int sent = 0;
  ASSERT_EQ(SendWhenConnected(client, "$GPGGA\n", sent), TcpResult::Ok);
  EXPECT_EQ(sent, 7);
  client.Close();
  char buffer[32] = {};
  std::string received;
  ssize_t got = 0;
  while ((got = read(peer, buffer, sizeof buffer)) > 0) received.append(buffer, got);
  close(peer);
  EXPECT_EQ(received, "$GPGGA\n");
}

TEST(TcpClient, NoListenerIsAFailureWithTheSystemReason) {
  Listener listener;
  const std::string port = listener.Port();
  listener.Stop();  // nobody listens there now
  TcpClient client;
  ASSERT_TRUE(client.Resolve("127.0.0.1", port));
  ASSERT_TRUE(client.Open());
  ASSERT_TRUE(client.SetNonBlocking());
  TcpResult result = client.Connect();
  int sent = 0;
  if (result == TcpResult::WouldBlock) result = SendWhenConnected(client, "x", sent);
  EXPECT_EQ(result, TcpResult::Failed);
  EXPECT_EQ(client.LastError(), ECONNREFUSED);
  EXPECT_TRUE(client.LastErrorIsConnectFailure());
  EXPECT_FALSE(client.LastErrorText().empty());
}

TEST(TcpClient, PeerThatClosedGivesAnErrorNotASignal) {
  Listener listener;
  TcpClient client;
  ASSERT_TRUE(client.Resolve("127.0.0.1", listener.Port()));
  ASSERT_TRUE(client.Open());
  ASSERT_TRUE(client.SetNonBlocking());
  client.Connect();
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  close(peer);
  // The first send may still be taken; later ones fail with EPIPE or a reset.
  // A SIGPIPE would end the test program here.
  TcpResult result = TcpResult::Ok;
  int sent = 0;
  for (int i = 0; i < 50 && result != TcpResult::Failed; ++i) {
    result = client.Send("$GPRMC\n", sent);
    pollfd none{};
    poll(&none, 0, 2);
  }
  EXPECT_EQ(result, TcpResult::Failed);
  EXPECT_TRUE(client.LastError() == EPIPE || client.LastError() == ECONNRESET) << client.LastError();
  EXPECT_FALSE(client.LastErrorIsConnectFailure());
}

TEST(TcpClient, StepsWithoutTheirPredecessorFail) {
  TcpClient client;
  EXPECT_FALSE(client.Open());  // nothing resolved
  EXPECT_FALSE(client.SetNonBlocking());
  EXPECT_EQ(client.Connect(), TcpResult::Failed);
  int sent = 5;
  EXPECT_EQ(client.Send("x", sent), TcpResult::Failed);
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(client.Resolve("no such host.invalid", "51234"));
  EXPECT_FALSE(client.LastErrorText().empty());
}

}  // namespace
