/*
 * Talks to the HTTP test server over plain sockets and checks what comes back: files from a
 * directory, scripted replies, connections left open and virtual hosts. Exchange sends one request
 * and reads until the connection ends, and BodyOf then cuts off the header. Each test sets up its
 * directories, routes or default reply first and then calls Start, which must succeed before
 * anything is sent. The clients connect to port 80 on loopback addresses, so the process must be
 * allowed to bind that port and nothing else may hold it there.
 */
#include "trailnet/testing/http_test_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace velquin::testing {
namespace {

using namespace std::chrono_literals;

// Sends request to address:80 and returns everything the server sent back.
std::string Exchange(const std::string& request, const std::string& address = "127.0.0.1") {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(80);
  ::inet_pton(AF_INET, address.c_str(), &server.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(fd);
    // A text of its own, so that a refused connection can be told from one that was accepted and
    // closed without a reply. The virtual host test compares with it.
    return "connect failed";
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string response;
  char block[4096];
  // Reading goes on until the peer closes or an error comes, so this suits only replies that end
  // the connection. The test of the silent server uses its own socket for that reason.
  ssize_t n;
  while ((n = ::recv(fd, block, sizeof block, 0)) > 0) response.append(block, n);
  ::close(fd);
  return response;
}

// The result is empty both when there is no end of header and when the body itself is empty. The
// separator is four bytes long, hence the 4.
std::string BodyOf(const std::string& response) {
  size_t end = response.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : response.substr(end + 4);
}

TEST(HttpTestServer, ServesFilesAndNotFoundAndRecordsRequests) {
  TempDir site;
  site.Write("docs/page.htm", "<html>page</html>");
  site.Write("index.html", "home");
  HttpTestServer server(site.Path());
  ASSERT_TRUE(server.Start()) << server.Error();

  std::string page = Exchange("GET /docs/page.htm HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(page.starts_with("HTTP/1.0 200 OK\r\n")) << page;
  // The file's text is 17 bytes: 6 for the opening tag, 4 for the word and 7 for the closing tag.
  EXPECT_NE(std::string::npos, page.find("Content-Length: 17\r\n"));
  EXPECT_EQ("<html>page</html>", BodyOf(page));
  EXPECT_EQ("home", BodyOf(Exchange("GET / HTTP/1.0\r\n\r\n")));
  EXPECT_EQ("", BodyOf(Exchange("HEAD /docs/page.htm HTTP/1.0\r\n\r\n")));
  EXPECT_EQ(NotFoundPage(), Exchange("GET /missing.htm HTTP/1.0\r\n\r\n"));
  // A path that climbs out of the site directory gets the same page as a missing file.
  EXPECT_EQ(NotFoundPage(), Exchange("GET /docs/../../etc/passwd HTTP/1.0\r\n\r\n"));

  // One record for each Exchange above, the two that found nothing included. The text is kept as
  // it was sent, with the dots in the path unresolved.
  ASSERT_EQ(5u, server.Requests().size());
  EXPECT_EQ("GET /docs/page.htm HTTP/1.0\r\n\r\n", server.Requests()[0]);
  EXPECT_EQ("GET /docs/../../etc/passwd HTTP/1.0\r\n\r\n", server.LastRequest());
}

TEST(HttpTestServer, ScriptedReplies) {
  HttpTestServer server;
  server.Route("/echo", Reply::Echo());
  server.Route("/gone", Reply::Page(404, "no such page"));
  server.Route("/close", Reply::CloseAtOnce());
  server.Route("/long", Reply::LongHeader(3000, "body"));
  server.Route("/slow", Reply::Trickle("abcdef", 2, 20ms));
  server.Route("/raw", Reply::Bytes("no header at all"));
  ASSERT_TRUE(server.Start()) << server.Error();

  std::string request = "GET /echo HTTP/1.0\r\nHost: a b\r\n\r\n";
  // The echo returns the request as the body, so a test can compare byte for byte what reached the
  // server.
  EXPECT_EQ(request, BodyOf(Exchange(request)));
  std::string gone = Exchange("GET /gone HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(gone.starts_with("HTTP/1.0 404 Not Found\r\n")) << gone;
  EXPECT_EQ("no such page", BodyOf(gone));
  EXPECT_EQ("", Exchange("GET /close HTTP/1.0\r\n\r\n"));
  std::string longHeader = Exchange("GET /long HTTP/1.0\r\n\r\n");
  // find gives the place where the four closing bytes begin, so a header of 3000 bytes gives 2996.
  // If they were missing, npos would pass here, but the body check below would fail.
  EXPECT_GE(longHeader.find("\r\n\r\n"), 3000u - 4);
  EXPECT_EQ("body", BodyOf(longHeader));
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ("abcdef", BodyOf(Exchange("GET /slow HTTP/1.0\r\n\r\n")));
  // Six bytes in pieces of two make three pieces with two pauses of 20 ms between them.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 40ms);  // two pauses at least
  EXPECT_EQ("no header at all", Exchange("GET /raw HTTP/1.0\r\n\r\n"));
  // Other targets still get files (none here: 404).
  EXPECT_EQ(NotFoundPage(), Exchange("GET /other HTTP/1.0\r\n\r\n"));
}

TEST(HttpTestServer, SilentServerKeepsTheConnectionUntilStopped) {
  HttpTestServer server;
  server.SetDefaultReply(Reply::Silent());
  ASSERT_TRUE(server.Start()) << server.Error();
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(80);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ::send(fd, "GET / HTTP/1.0\r\n\r\n", 18, 0);
  // Wait until the request has been read. Otherwise the silence measured below could just mean
  // that the server had not got to it yet.
  ASSERT_TRUE(server.WaitForRequests(1, 5s));
  // 200000 microseconds. Without a time-out the recv below would block, as the server sends
  // nothing.
  timeval wait{0, 200000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte;
  // The value tells the two cases apart: -1 is the time-out on an open connection, while 0 would
  // mean that the server had closed it.
  EXPECT_EQ(-1, ::recv(fd, &byte, 1, 0));  // nothing within 200 ms
  EXPECT_EQ(0u, server.FinishedConnections());
  server.Stop();
  EXPECT_EQ(0, ::recv(fd, &byte, 1, 0));  // closed by the stop
  EXPECT_EQ(1u, server.FinishedConnections());
  ::close(fd);
}

TEST(HttpTestServer, VirtualHostsAndMappedNames) {
  TempDir main, other;
  main.Write("a.htm", "main site");
  other.Write("a.htm", "other site");
  // The names must be mapped before they are looked up, and an empty string is the result that
  // lets the test go on.
  ASSERT_EQ("", MapHostName("www.other.test", "127.0.0.2"));
  ASSERT_EQ("", MapHostName("www.main.test", "127.0.0.3"));
  addrinfo hints{}, *found = nullptr;
  hints.ai_family = AF_INET;
  ASSERT_EQ(0, ::getaddrinfo("www.main.test", nullptr, &hints, &found));
  char text[INET_ADDRSTRLEN];
  ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text,
              sizeof text);
  ::freeaddrinfo(found);
  EXPECT_STREQ("127.0.0.3", text);

  HttpTestServer server(main.Path());
  server.AddVirtualHost("www.other.test", other.Path());
  ASSERT_TRUE(server.Start("127.0.0.2")) << server.Error();
  // The Host header picks the directory. The same path without that header, below, comes from the
  // main one.
  EXPECT_EQ("other site",
            BodyOf(Exchange("GET /a.htm HTTP/1.0\r\nHost: www.other.test\r\n\r\n", "127.0.0.2")));
  EXPECT_EQ("main site", BodyOf(Exchange("GET /a.htm HTTP/1.0\r\n\r\n", "127.0.0.2")));
  EXPECT_EQ("connect failed", Exchange("GET /a.htm HTTP/1.0\r\n\r\n", "127.0.0.1"));
}

}  // namespace
}  // namespace velquin::testing
