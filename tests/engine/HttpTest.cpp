// HTTP client against a loopback server run by the test itself.
#include "engine/Http.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngBytes.h"

namespace engine {
// Readable failure messages.
void PrintTo(HttpErrorKind kind, std::ostream* out) { *out << "HttpErrorKind(" << static_cast<int>(kind) << ")"; }
}  // namespace engine

namespace {

using engine::HttpClient;
using engine::HttpErrorKind;
using engine::HttpHeaders;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpRequestPtr;
using engine::ImageCaps;
using engine::ImagePixels;
using testsupport::FreeLoopbackPort;
using testsupport::MakePng;

// Upper bound for waiting on the loopback server; never reached by a passing run.
constexpr float kWaitSeconds = 30.0f;

// A 16x8 JPEG filled with (200, 40, 40), saved at quality 100.
const std::vector<uint8_t> kRedJpeg = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03,
  0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00,
  0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
  0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21,
  0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81,
  0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24,
  0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
  0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
  0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56,
  0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a,
  0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86,
  0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
  0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
  0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6,
  0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9,
  0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00,
  0x1f, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00,
  0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00,
  0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
  0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08,
  0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15,
  0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
  0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39,
  0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
  0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
  0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84,
  0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
  0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa,
  0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
  0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7,
  0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00,
  0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xfc,
  0xbf, 0xa2, 0x8a, 0x2b, 0xf8, 0x9c, 0xff, 0x00, 0xa8, 0x03, 0xff, 0xd9
};

// 3x2: red, green, blue / white, half-transparent grey, transparent black.
const std::vector<uint8_t> kSmallPixels = {
    255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
    255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0,   0,
};

// Returns a copy of the red JPEG whose header claims another size while the compressed data stays
// as it was. The search starts behind the two-byte start marker and stops at the first FF C0, the
// baseline frame header. After the marker come two length bytes and one precision byte, then
// height and width, each with the high byte first: 60000 is 0xEA60 and is stored as EA 60. The
// bound on i + 8 keeps the last write inside the vector.
std::vector<uint8_t> JpegWithSize(uint16_t width, uint16_t height) {
  std::vector<uint8_t> data = kRedJpeg;
  for (size_t i = 2; i + 8 < data.size(); ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xC0) {
      data[i + 5] = static_cast<uint8_t>(height >> 8);
      data[i + 6] = static_cast<uint8_t>(height);
      data[i + 7] = static_cast<uint8_t>(width >> 8);
      data[i + 8] = static_cast<uint8_t>(width);
      break;
    }
  }
  return data;
}

// Serves the fixed routes used by the tests from a background thread. Handlers run on the server's
// threads while the test runs on its own, so the recorded post data, the slow counters and the
// file table are read and written under the mutex.
class LocalServer {
 public:
  // Takes over the given server, for example one set up for TLS, or creates a plain one when none
  // is passed. The routes are the same in both cases, and they are all registered before the
  // thread starts.
  explicit LocalServer(std::unique_ptr<httplib::Server> serverToRun = nullptr)
      : owned(serverToRun ? std::move(serverToRun) : std::make_unique<httplib::Server>()),
        server(*owned) {
    // In seconds. The client may keep a connection open after its answer; a short limit keeps such
    // an idle connection from holding up the server's stop for long.
    server.set_keep_alive_timeout(1);
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello world", "text/plain");
    });
    server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      // Tests read these three strings under the same lock once the answer has arrived.
      std::lock_guard<std::mutex> lock(mutex);
      postBody = req.body;
      postContentType = req.get_header_value("Content-Type");
      postToken = req.get_header_value("X-Token");
      res.set_content("got " + std::to_string(req.body.size()), "text/plain");
    });
    server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("missing", "text/plain");
    });
    server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int left = std::stoi(req.matches[1]);
      // /redirect/N takes exactly N redirects to reach /hello: 3 goes to 2, 2 goes to 1, and 1
      // goes to /hello.
      res.set_redirect(left <= 1 ? "/hello" : "/redirect/" + std::to_string(left - 1));
    });
    server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    // Same, without a Content-Length: the size is only known while receiving.
    server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // Read here and captured by value, because the content provider runs after this handler has
      // returned and the request's match can no longer be relied on.
      size_t size = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("application/octet-stream",
                                       [size](size_t, httplib::DataSink& sink) {
                                         std::string data(size, 'x');
                                         sink.write(data.data(), data.size());
                                         // Ends the chunked stream. With no length announced, this
                                         // is how the client learns that the body is complete.
                                         sink.done();
                                         return true;
                                       });
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer back until Release is called or 30 seconds have passed. The start is
      // counted and announced first, so a test can wait until its request has really reached the
      // server. Waiting on the condition gives up the mutex, which leaves the other handlers and
      // the counters reachable meanwhile.
      std::unique_lock<std::mutex> lock(mutex);
      ++slowStarted;
      changed.notify_all();
      // The flag is tested before sleeping, so a Release that came earlier is not missed.
      changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
      ++slowFinished;
      res.set_content("late", "text/plain");
    });
    server.Get(R"(/file/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      auto it = files.find(req.matches[1]);
      if (it == files.end()) {
        // An unknown name gives a 404 without a body; the image test uses this for its missing
        // file.
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    server.Get("/to-plain", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(redirectTarget);
    });
    // Last step of the constructor: from here on handlers can run and use the members.
    running.Start(server);
  }

  // Release has to come before Stop. A handler parked in /slow would otherwise sit out the rest of
  // its 30 seconds while the server is being stopped.
  ~LocalServer() {
    Release();
    running.Stop();
  }

  std::string Url(const std::string& path, const char* scheme = "http") const {
    return running.Url(path, scheme);
  }
  int Port() const { return running.Port(); }

  // Can be called while the server runs. A second file with the same name replaces the first.
  void AddFile(const std::string& name, const std::vector<uint8_t>& data) {
    std::lock_guard<std::mutex> lock(mutex);
    files[name] = std::string(data.begin(), data.end());
  }

  // One-way: the flag is not set back, so later requests to /slow are answered straight away.
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    // Handlers and the waiting test share one condition variable with different predicates, so all
    // of them are woken and each checks its own.
    changed.notify_all();
  }

  // Returns false if no request reached /slow within 30 seconds. The counter is not reset, so
  // after the first such request this returns at once.
  bool WaitForSlowStarted() {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [this] { return slowStarted > 0; });
  }

  // Counts handlers that got past their wait, whether by Release or by running out of time.
  int SlowFinished() {
    std::lock_guard<std::mutex> lock(mutex);
    return slowFinished;
  }

  // Public so that a test can hold it while it looks at the recorded post data.
  std::mutex mutex;
  std::string postBody, postContentType, postToken;
  std::string redirectTarget;  // for /to-plain; set before requesting it

 private:
  // Must be declared before the reference below: members are initialised in declaration order, and
  // the reference is bound to the object held here.
  std::unique_ptr<httplib::Server> owned;
  httplib::Server& server;
  // The members declared below this one are destroyed before it, yet handlers use them. That is
  // why the destructor stops the server itself and does not leave it to this member.
  testsupport::ServerThread running;
  std::condition_variable changed;
  bool released = false;
  int slowStarted = 0;
  int slowFinished = 0;
  std::map<std::string, std::string> files;
};

class HttpTest : public ::testing::Test {
 protected:
  // Drives the client until the request is done; the callback runs in here, on the test's thread.
  // A time-out is recorded as a failure but does not end the test. The request is returned so that
  // a call can be wrapped around client.Get.
  HttpRequestPtr Wait(const HttpRequestPtr& request) {
    EXPECT_TRUE(client.WaitUntilDone(*request, kWaitSeconds)) << request->GetUrl();
    return request;
  }

  LocalServer server;  // declared first: outlives the client
  HttpClient client;
};

TEST_F(HttpTest, GetDeliversStatusHeadersAndBodyOnTheCallingThread) {
  int calls = 0;
  std::thread::id callbackThread;
  HttpRequestPtr request = client.Get(server.Url("/hello"));
  // Setting the callback after Get is not a race with the worker: a result is handed over only
  // when this thread polls.
  request->SetCallback([&](HttpRequest& done) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    EXPECT_TRUE(done.IsDone());
  });
  // Holds however fast the server answers, since nothing has been polled yet.
  EXPECT_FALSE(request->IsDone());
  Wait(request);

  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->GetError(), "");
  EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::None);
  EXPECT_EQ(request->GetStatusCode(), 200);
  EXPECT_EQ(request->GetText(), "hello world");
  // The server sent X-Reply; looking it up in lower case shows that header names are matched
  // without regard to case.
  EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
  EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
  // A header that did not arrive reads as an empty string, the same as one with an empty value.
  EXPECT_EQ(request->GetResponseHeader("X-Missing"), "");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(client.GetPendingCount(), 0);

  // A callback set after completion runs at once; nothing runs twice.
  int late = 0;
  request->SetCallback([&](HttpRequest&) { ++late; });
  client.Poll();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, FinishedResultBecomesVisibleOnlyWhenPolled) {
  bool called = false;
  HttpRequestPtr request = client.Get(server.Url("/hello"));
  request->SetCallback([&](HttpRequest&) { called = true; });
  // Waits until the worker has a result ready, but does not hand it over. Only the Poll below
  // changes what the request shows.
  ASSERT_TRUE(client.WaitForResult(kWaitSeconds));
  EXPECT_FALSE(request->IsDone());
  EXPECT_FALSE(called);
  EXPECT_EQ(request->GetText(), "");
  // Poll returns how many requests it completed.
  EXPECT_EQ(client.Poll(), 1);
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(request->GetText(), "hello world");
}

TEST_F(HttpTest, RequestKeptAliveUntilItsCallbackRuns) {
  std::string text;
  // The returned pointer is a temporary that is gone at the end of this statement, so from here on
  // only the client keeps the request alive.
  client.Get(server.Url("/hello"))->SetCallback([&](HttpRequest& r) { text = r.GetText(); });
  // There is no request left to pass to Wait, so the loop does the same by hand. It ends when the
  // text arrives, when nothing is pending, or after 100 rounds, and so cannot hang on a lost
  // result.
  for (int i = 0; i < 100 && text.empty() && client.GetPendingCount() > 0; ++i) {
    client.WaitForResult(kWaitSeconds);
    client.Poll();
  }
  EXPECT_EQ(text, "hello world");
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
  // The NUL is added as a string of length one, since a NUL inside a literal would cut the text
  // short on conversion. The body then checks that UTF-8 and bytes behind a NUL are sent by
  // length.
  const std::string body = std::string("{\"name\":\"小明\",\"n\":1}") + std::string(1, '\0') + "end";
  HttpRequestPtr request =
      Wait(client.Post(server.Url("/echo"), body,
                       {{"Content-Type", "application/json;charset=utf-8"}, {"X-Token", "abc 123"}}));
  EXPECT_TRUE(request->Succeeded()) << request->GetError();
  EXPECT_EQ(request->GetText(), "got " + std::to_string(body.size()));
  // The answer has arrived, but the handler's thread wrote these strings, so they are read under
  // its mutex.
  std::lock_guard<std::mutex> lock(server.mutex);
  EXPECT_EQ(server.postBody, body);
  EXPECT_EQ(server.postContentType, "application/json;charset=utf-8");
  EXPECT_EQ(server.postToken, "abc 123");
}

TEST_F(HttpTest, HttpErrorStatusIsNotANetworkError) {
  // An answer with an error status is still an answer: the error text is empty, the kind is None
  // and the body is kept. Succeeded is false all the same, so code that looks only at the error
  // kind would take a 404 for a success.
  for (int status : {404, 500, 503}) {
    HttpRequestPtr request = Wait(client.Get(server.Url("/status/" + std::to_string(status))));
    EXPECT_EQ(request->GetStatusCode(), status);
    EXPECT_EQ(request->GetError(), "") << status;
    EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::None);
    EXPECT_EQ(request->GetText(), "missing");
    EXPECT_FALSE(request->Succeeded());
  }
}

TEST_F(HttpTest, ConnectionRefusedIsANetworkError) {
  // Nothing listens on a port that is free, so the connection is refused.
  std::string url = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/hello";
  bool called = false;
  HttpRequestPtr request = client.Get(url);
  request->SetCallback([&](HttpRequest&) { called = true; });
  Wait(request);
  EXPECT_TRUE(called);
  EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::Network);
  EXPECT_NE(request->GetError(), "");
  // Zero stands for no answer at all, which sets this case apart from an HTTP error status.
  EXPECT_EQ(request->GetStatusCode(), 0);
  EXPECT_TRUE(request->GetBody().empty());
  EXPECT_FALSE(request->Succeeded());
}

TEST_F(HttpTest, SlowServerHitsTheRequestTimeOut) {
  HttpOptions options;
  // Far below the 30 seconds for which /slow holds its answer, so it is the client that gives up.
  options.timeoutSeconds = 0.3f;
  HttpRequestPtr request = Wait(client.Get(server.Url("/slow"), {}, options));
  EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::Timeout);
  EXPECT_NE(request->GetError().find("timed out"), std::string::npos) << request->GetError();
  EXPECT_TRUE(request->GetText().empty());
  EXPECT_FALSE(request->Succeeded());
}

TEST_F(HttpTest, ResponseBodyCap) {
  struct Case {
    const char* path;
    size_t cap;
    bool ok;
  };
  // The cap is inclusive: 100 bytes pass a cap of 100 and 101 do not. The chunked cases announce
  // no length, so there the limit has to be applied to the data as it comes in.
  const Case cases[] = {
      {"/bytes/100", 100, true},    {"/bytes/101", 100, false},
      {"/chunked/100", 100, true},  {"/chunked/101", 100, false},
      {"/chunked/5000", 4096, false},
  };
  for (const Case& c : cases) {
    HttpOptions options;
    options.maxBodyBytes = c.cap;
    HttpRequestPtr request = Wait(client.Get(server.Url(c.path), {}, options));
    SCOPED_TRACE(c.path);
    if (c.ok) {
      EXPECT_TRUE(request->Succeeded()) << request->GetError();
      EXPECT_EQ(request->GetBody().size(), c.cap);
    } else {
      EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::TooLarge);
      EXPECT_NE(request->GetError().find("cap"), std::string::npos) << request->GetError();
      // What had been received before the cap was hit is not handed out as a partial body.
      EXPECT_TRUE(request->GetBody().empty());
    }
  }
}

TEST_F(HttpTest, RedirectsAreFollowedUpToTheLimit) {
  HttpOptions options;
  // /redirect/5 uses up the limit exactly and still arrives; /redirect/6 needs one more and fails.
  options.maxRedirects = 5;
  HttpRequestPtr followed = Wait(client.Get(server.Url("/redirect/5"), {}, options));
  EXPECT_TRUE(followed->Succeeded()) << followed->GetError();
  EXPECT_EQ(followed->GetText(), "hello world");
  EXPECT_EQ(followed->GetResponseHeader("X-Reply"), "yes");  // headers of the last response

  HttpRequestPtr tooMany = Wait(client.Get(server.Url("/redirect/6"), {}, options));
  EXPECT_EQ(tooMany->GetErrorKind(), HttpErrorKind::Network);
  EXPECT_NE(tooMany->GetError(), "");
  EXPECT_NE(tooMany->GetText(), "hello world");
}

TEST_F(HttpTest, RefusedRequestsFailThroughPoll) {
  struct Case {
    std::string url;
    HttpHeaders headers;
  };
  // Schemes other than http and https, an empty address, a line break in a header value, and
  // header names that are empty or contain a space. A line break let through would put a second
  // header into the request.
  const Case cases[] = {
      {"file:///etc/passwd", {}},
      {"ftp://127.0.0.1/x", {}},
      {"", {}},
      {server.Url("/hello"), {{"X-Bad", "a\r\nInjected: yes"}}},
      {server.Url("/hello"), {{"Bad Name", "v"}}},
      {server.Url("/hello"), {{"", "v"}}},
  };
  for (const Case& c : cases) {
    bool called = false;
    HttpRequestPtr request = client.Get(c.url, c.headers);
    request->SetCallback([&](HttpRequest&) { called = true; });
    // A refused request is not done on return from Get, although it needs no network. The caller
    // can therefore set its callback first and handle this failure like the others.
    EXPECT_FALSE(request->IsDone());
    Wait(request);
    EXPECT_TRUE(called) << c.url;
    EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::BadRequest) << c.url;
    EXPECT_EQ(request->GetStatusCode(), 0);
  }
}

TEST_F(HttpTest, AbortCompletesAtOnceWithoutCallback) {
  bool called = false;
  HttpRequestPtr request = client.Get(server.Url("/slow"));
  request->SetCallback([&](HttpRequest&) { called = true; });
  // Makes sure that the request is in progress on the server and not still queued in the client
  // when it is aborted.
  ASSERT_TRUE(server.WaitForSlowStarted());
  request->Abort();
  // No Poll is needed here: Abort changes the request at once and takes it off the pending count.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetError(), "cancelled");
  EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::Cancelled);
  EXPECT_EQ(client.GetPendingCount(), 0);

  // Let the server answer, then run a later request through the same worker: the aborted
  // one never comes back.
  server.Release();
  HttpRequestPtr later = Wait(client.Get(server.Url("/hello")));
  EXPECT_TRUE(later->Succeeded());
  client.Poll();
  EXPECT_FALSE(called);
  EXPECT_EQ(request->GetError(), "cancelled");
  EXPECT_TRUE(request->GetBody().empty());

  // A callback set after a normal completion runs at once; on an aborted request it is dropped.
  // Aborting a second time changes nothing.
  request->SetCallback([&](HttpRequest&) { called = true; });
  request->Abort();
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, ShutdownCancelsPendingRequestsWithoutWaitingForThem) {
  bool called = false;
  HttpRequestPtr request = client.Get(server.Url("/slow"));
  request->SetCallback([&](HttpRequest&) { called = true; });
  // With the request known to be on the server, Shutdown has a transfer under way to cancel.
  ASSERT_TRUE(server.WaitForSlowStarted());
  client.Shutdown();
  // Nothing has called Release, so the handler is still parked. Had Shutdown waited for the
  // answer, this count would be 1.
  EXPECT_EQ(server.SlowFinished(), 0);  // the worker did not wait for the answer
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetError(), "cancelled");
  EXPECT_FALSE(called);

  // After Shutdown a new request comes back already done and cancelled, so there is nothing left
  // for Poll to deliver.
  HttpRequestPtr after = client.Get(server.Url("/hello"));
  EXPECT_TRUE(after->IsDone());
  EXPECT_EQ(after->GetErrorKind(), HttpErrorKind::Cancelled);
  EXPECT_EQ(client.Poll(), 0);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, CallbackExceptionIsLoggedAndContained) {
  std::vector<std::string> errors;
  // Refers to the local vector and is removed again below, before the checks that can end the test
  // early.
  engine::Log::SetListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  bool secondCalled = false;
  HttpRequestPtr first = client.Get(server.Url("/hello"));
  first->SetCallback([](HttpRequest&) { throw std::runtime_error("callback failed"); });
  // Waits behind a callback that throws, to show that the exception does not keep later results
  // from being delivered.
  HttpRequestPtr second = client.Get(server.Url("/hello"));
  second->SetCallback([&](HttpRequest&) { secondCalled = true; });
  EXPECT_NO_THROW({
    Wait(first);
    Wait(second);
  });
  engine::Log::SetListener(nullptr);
  EXPECT_TRUE(secondCalled);
  // One throwing callback leaves exactly one error line, and it carries the exception's text.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("callback failed"), std::string::npos);
}

TEST_F(HttpTest, ImageDownloads) {
  std::vector<uint8_t> bigPixels(64 * 64 * 4, 200);
  server.AddFile("small.png", MakePng(3, 2, kSmallPixels));
  // The header claims 100000x100000 while the data holds six pixels. The claimed count of
  // 10,000,000,000 does not fit in 32 bits, so a product that wrapped round could slip under the
  // pixel cap.
  server.AddFile("huge.png", MakePng(100000, 100000, kSmallPixels, 3, 2));
  server.AddFile("wide.png", MakePng(64, 64, bigPixels));
  server.AddFile("red.jpg", kRedJpeg);
  // 3,600,000,000 pixels fit in 32 unsigned bits but not in 31, which covers the signed case.
  server.AddFile("huge.jpg", JpegWithSize(60000, 60000));
  server.AddFile("text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});

  ImageCaps smallCaps;
  smallCaps.maxPixels = 1000;  // 64x64 = 4096 is over
  ImageCaps tinyBytes;
  tinyBytes.maxBytes = 64;     // the 64x64 PNG is larger than this
  struct Case {
    const char* path;
    ImageCaps caps;
    HttpErrorKind kind;
    int32_t width, height;
    const char* errorHas;
  };
  // The size errors name the dimensions found in the header or the cap that was passed. A 404
  // counts as a bad image here, while a plain Get reports no error kind for it. The file called
  // text.png shows that the content decides and not the name.
  const Case cases[] = {
      {"/file/small.png", {}, HttpErrorKind::None, 3, 2, ""},
      {"/file/red.jpg", {}, HttpErrorKind::None, 16, 8, ""},
      {"/file/huge.png", {}, HttpErrorKind::TooLarge, 0, 0, "100000x100000"},
      {"/file/huge.jpg", {}, HttpErrorKind::TooLarge, 0, 0, "60000x60000"},
      {"/file/wide.png", smallCaps, HttpErrorKind::TooLarge, 0, 0, "pixels"},
      {"/file/wide.png", tinyBytes, HttpErrorKind::TooLarge, 0, 0, "64 bytes"},
      {"/file/text.png", {}, HttpErrorKind::BadImage, 0, 0, "not a PNG or JPEG"},
      {"/file/missing.png", {}, HttpErrorKind::BadImage, 0, 0, "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequestPtr request = Wait(client.GetImage(server.Url(c.path), c.caps));
    EXPECT_EQ(request->GetErrorKind(), c.kind) << request->GetError();
    // An empty errorHas is found in every string, so the rows that succeed pass this check without
    // a condition of their own.
    EXPECT_NE(request->GetError().find(c.errorHas), std::string::npos) << request->GetError();
    EXPECT_EQ(request->HasImage(), c.kind == HttpErrorKind::None);
    EXPECT_EQ(request->GetImage().width, c.width);
    EXPECT_EQ(request->GetImage().height, c.height);
    // Without an image, width and height are 0 and the expected buffer is empty.
    EXPECT_EQ(request->GetImage().rgba.size(), static_cast<size_t>(c.width * c.height * 4));
  }
}

TEST_F(HttpTest, DownloadedPngKeepsItsPixelsTopRowFirst) {
  server.AddFile("small.png", MakePng(3, 2, kSmallPixels));
  HttpRequestPtr request = Wait(client.GetImage(server.Url("/file/small.png")));
  ASSERT_TRUE(request->HasImage()) << request->GetError();
  // Moves the pixels out of the request, which has no image afterwards, so the result has to be
  // kept by the caller.
  ImagePixels image = request->TakeImage();
  EXPECT_FALSE(request->HasImage());
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // Equal byte for byte: rows run from the top, and colour is not multiplied by alpha. The
  // half-transparent grey stays at 128; multiplied it would be about 64.
  EXPECT_EQ(image.rgba, kSmallPixels);
}

// Uses the static Http functions, which work through the client of the running engine, in place of
// a client owned by the test. Covers a frame that delivers a result, an engine destroyed with a
// request open, and a request made with no engine left.
TEST(HttpEngine, RequestsCompleteInTheEngineFrameAndStopWithTheEngine) {
  LocalServer server;
  engine::EngineOptions options;
  options.fixedDeltaTime = 1.0f / 60.0f;
  // Held by pointer so that the engine can be destroyed in the middle of the test while the server
  // and the requests live on.
  auto running = std::make_unique<engine::Engine>(options);

  bool called = false;
  HttpRequestPtr request = engine::Http::Get(server.Url("/hello"));
  request->SetCallback([&](HttpRequest&) { called = true; });
  HttpClient& client = running->GetSystem<engine::HttpSystem>().GetClient();
  ASSERT_TRUE(client.WaitForResult(kWaitSeconds));
  EXPECT_FALSE(request->IsDone());  // finished, but not before the next frame begins
  // No explicit Poll: running the frame delivers the result.
  running->RunFrame();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(request->GetText(), "hello world");

  bool slowCalled = false;
  HttpRequestPtr slow = engine::Http::Get(server.Url("/slow"));
  slow->SetCallback([&](HttpRequest&) { slowCalled = true; });
  ASSERT_TRUE(server.WaitForSlowStarted());
  // Destroying the engine cancels what is pending without running callbacks. The test's own
  // pointer keeps the request readable afterwards.
  running.reset();
  EXPECT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->GetErrorKind(), HttpErrorKind::Cancelled);
  EXPECT_FALSE(slowCalled);

  // Without an engine there is no client and no frame to deliver a failure, so the request is
  // returned already done. The kind is BadRequest, not Cancelled.
  HttpRequestPtr orphan = engine::Http::Get(server.Url("/hello"));
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_EQ(orphan->GetErrorKind(), HttpErrorKind::BadRequest);
}

// Runs a plain and a TLS server side by side, with a certificate made for each test in a directory
// of its own. The directory is declared first because the TLS server is built from it; the client
// is declared last and so goes away before both servers.
class HttpsTest : public ::testing::Test {
 protected:
  HttpsTest()
      : dir(testsupport::MakeCertificateDir("http-test")), tls(testsupport::MakeTlsServer(dir)) {}
  ~HttpsTest() override { std::filesystem::remove_all(dir); }

  // Options that accept the test's own certificate. Default options do not know it, which is what
  // the unknown issuer case relies on.
  HttpOptions Trusting() const {
    HttpOptions options;
    options.caFile = dir + "/cert.pem";
    return options;
  }
  HttpRequestPtr Wait(const HttpRequestPtr& request) {
    EXPECT_TRUE(client.WaitUntilDone(*request, kWaitSeconds)) << request->GetUrl();
    return request;
  }

  std::string dir;
  LocalServer plain;
  LocalServer tls;
  HttpClient client;
};

TEST_F(HttpsTest, ServerCertificateIsVerified) {
  ASSERT_TRUE(std::filesystem::exists(dir + "/cert.pem"));
  // Reaches the same server under a name that its certificate does not list.
  const std::string byName = "https://localhost:" + std::to_string(tls.Port()) + "/hello";
  struct Case {
    const char* name;
    std::string url;
    bool trusted;
    bool ok;
  };
  // The last case trusts the certificate and still fails: a known issuer is not enough, the host
  // name has to match as well.
  const Case cases[] = {
      {"unknown issuer", tls.Url("/hello", "https"), false, false},
      {"trusted", tls.Url("/hello", "https"), true, true},
      {"name not in the certificate", byName, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequestPtr request =
        Wait(client.Get(c.url, {}, c.trusted ? Trusting() : HttpOptions()));
    if (c.ok) {
      EXPECT_TRUE(request->Succeeded()) << request->GetError();
      EXPECT_EQ(request->GetText(), "hello world");
    } else {
      EXPECT_EQ(request->GetErrorKind(), HttpErrorKind::Network);
      // Certificate trouble has no kind of its own; only the message tells it apart from other
      // network failures.
      EXPECT_NE(request->GetError().find("certificate"), std::string::npos)
          << request->GetError();
      EXPECT_TRUE(request->GetBody().empty());
    }
  }
}

TEST_F(HttpsTest, RedirectFromHttpsNeverFallsBackToPlainHttp) {
  tls.redirectTarget = plain.Url("/hello");
  HttpRequestPtr downgraded = Wait(client.Get(tls.Url("/to-plain", "https"), {}, Trusting()));
  // The plain server is running and would have answered, so the failure comes from the client
  // refusing to leave https.
  EXPECT_EQ(downgraded->GetErrorKind(), HttpErrorKind::Network);
  EXPECT_NE(downgraded->GetText(), "hello world");

  // The same route with an https target succeeds, which shows that it is the change of scheme that
  // is refused and not redirects as such.
  tls.redirectTarget = tls.Url("/hello", "https");
  HttpRequestPtr secure = Wait(client.Get(tls.Url("/to-plain", "https"), {}, Trusting()));
  EXPECT_TRUE(secure->Succeeded()) << secure->GetError();
  EXPECT_EQ(secure->GetText(), "hello world");
}

TEST(HttpImage, DecodedJpegHasItsColour) {
  ImagePixels image;
  std::string error;
  // Decodes straight from memory with default caps; no server or client is involved.
  ASSERT_TRUE(engine::Http::DecodeImage(kRedJpeg.data(), kRedJpeg.size(), {}, image, error))
      << error;
  ASSERT_EQ(image.rgba.size(), 16u * 8u * 4u);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // JPEG is lossy, so the colours may be off by a few steps. It has no alpha channel, and the
    // decoder fills in 255.
    EXPECT_NEAR(image.rgba[i], 200, 4);
    EXPECT_NEAR(image.rgba[i + 1], 40, 4);
    EXPECT_NEAR(image.rgba[i + 2], 40, 4);
    EXPECT_EQ(image.rgba[i + 3], 255);
  }
}

TEST(HttpImage, HeaderSizeReadingRejectsDamagedData) {
  std::vector<uint8_t> png = MakePng(3, 2, kSmallPixels);
  // The segment length 0x0004 counts its own two bytes, so two data bytes follow. The end marker
  // comes next, before a frame header has given a size.
  std::vector<uint8_t> jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                      0xFF, 0xD9};
  // Claims a segment of 0x7FFF, that is 32767 bytes, in a buffer of eight; skipping ahead by it
  // would leave the buffer.
  std::vector<uint8_t> jpegBadLength = {0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 0x00, 0x00};
  // An extra FF before a marker is legal padding. Behind FF C0 come the length 0x000B, precision
  // 8, height 0x0007 and width 0x0005, so the result is 5 wide and 7 high; different values would
  // expose a swap.
  std::vector<uint8_t> jpegFill = {0xFF, 0xD8, 0xFF, 0xFF, 0xC0, 0x00, 0x0B, 0x08,
                                   0x00, 0x07, 0x00, 0x05, 0x01, 0x01, 0x11, 0x00};
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    bool ok;
    int32_t width, height;
  };
  // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so a cut after 20 bytes
  // leaves the width whole and the height missing.
  const Case cases[] = {
      {"png", png, true, 3, 2},
      {"png cut in its header", std::vector<uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
      {"jpeg", kRedJpeg, true, 16, 8},
      {"jpeg cut before its frame", std::vector<uint8_t>(kRedJpeg.begin(), kRedJpeg.begin() + 100),
       false, 0, 0},
      {"jpeg without frame", jpegNoFrame, false, 0, 0},
      {"jpeg segment past the end", jpegBadLength, false, 0, 0},
      {"jpeg with fill byte", jpegFill, true, 5, 7},
      {"empty", {}, false, 0, 0},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Start values that no case expects, so a reader that reports success without setting them is
    // caught.
    int32_t width = -1, height = -1;
    EXPECT_EQ(engine::Http::ReadImageSize(c.data.data(), c.data.size(), width, height), c.ok)
        << c.name;
    if (c.ok) {
      EXPECT_EQ(width, c.width) << c.name;
      EXPECT_EQ(height, c.height) << c.name;
    }
  }
}

TEST(HttpImage, DamagedPngBodyFailsCleanly) {
  std::vector<uint8_t> png = MakePng(3, 2, kSmallPixels);
  // The closing IEND chunk takes 12 bytes, so removing 20 reaches into the chunk before it. The
  // header stays whole, which means the size can still be read and the failure has to come from
  // decoding.
  png.resize(png.size() - 20);  // IDAT cut short
  ImagePixels image;
  std::string error;
  EXPECT_FALSE(engine::Http::DecodeImage(png.data(), png.size(), {}, image, error));
  EXPECT_NE(error, "");
  // A failed decode leaves no half-filled pixels behind.
  EXPECT_TRUE(image.rgba.empty());
}

TEST(HttpEscape, EscapesEverythingButUnreservedCharacters) {
  struct Case {
    std::string in, out;
  };
  // Text is escaped byte by byte in upper-case hex, so one Chinese character turns into three
  // escapes. A space becomes %20 and not a plus sign, and a real plus is escaped too. The last
  // case passes its length because the string starts with a NUL, which would otherwise end it.
  const Case cases[] = {
      {"", ""},
      {"abcXYZ019", "abcXYZ019"},
      {"-_.~", "-_.~"},
      {"a b", "a%20b"},
      {"a+b=c&d", "a%2Bb%3Dc%26d"},
      {"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"张三", "%E5%BC%A0%E4%B8%89"},
      {"小明 Li", "%E5%B0%8F%E6%98%8E%20Li"},
      {std::string("\0\n\x7f\xff", 4), "%00%0A%7F%FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Http::EscapeURL(c.in), c.out) << c.in;
}

}  // namespace
