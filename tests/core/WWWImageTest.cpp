// Web pictures into UI images, against loopback servers run by the test: an HTTPS one with
// a throwaway certificate that the loads are told to trust, and a plain HTTP one that must
// never be asked.
#include "core/WWWImage.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ClientConfig.h"
#include "engine/Http.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/UI.h"
#include "engine/UIImage.h"
#include "tests/core/CoreTest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngBytes.h"

namespace {

using core::WWWImage;
using engine::Node;
using testsupport::FreeLoopbackPort;
using testsupport::MakePng;

// Upper bound for waiting on the loopback server; never reached by a passing run.
constexpr float kWaitSeconds = 30.0f;

// 3x2, top row first: red, green, blue / white, grey, transparent.
const std::vector<uint8_t> kIconPixels = {
    255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
    255, 255, 255, 255, 128, 128, 128, 255, 0, 0, 0,   0,
};

// Serves the icon and a few bad answers; counts the requests it receives.
class IconServer {
 public:
  // A plain HTTP server when none is given.
  explicit IconServer(std::unique_ptr<httplib::Server> serverToRun)
      : server(serverToRun ? std::move(serverToRun) : std::make_unique<httplib::Server>()) {
    // The claimed size and the given pixel rows agree here (3 x 2), so this is the one picture
    // that decodes.
    const std::vector<uint8_t> icon = MakePng(3, 2, kIconPixels, 3, 2);
    // Claims 3000 x 3000: within the engine's default caps but over the component's pixel
    // cap, so refused before decoding.
    const std::vector<uint8_t> huge = MakePng(3000, 3000, kIconPixels, 3, 2);
    // An idle kept-alive connection can hold a server thread until this timeout, in seconds, so a
    // small value keeps Stop from waiting long.
    server->set_keep_alive_timeout(1);
    // The group captures the path without its leading slash. Both pictures are captured by value
    // because the constructor's locals are gone by the time a request arrives.
    server->Get(R"(/(.*))", [this, icon, huge](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      const std::string path = req.matches[1];
      if (path == "icon.png") {
        res.set_content(std::string(icon.begin(), icon.end()), "image/png");
      } else if (path == "huge.png") {
        res.set_content(std::string(huge.begin(), huge.end()), "image/png");
      } else if (path == "text") {
        res.set_content("not a picture", "text/plain");
      } else if (path == "broken.png") {
        // A PNG's signature (8 bytes) and header chunk (25 bytes) end at byte 33, so 40 bytes stop
        // inside the next chunk: the size is readable but the pixels are not.
        res.set_content(std::string(icon.begin(), icon.begin() + 40), "image/png");
      } else {
        // The body is a valid picture on purpose: only the status tells the loader to refuse it,
        // so a loader that looked at the bytes alone would fail the test.
        res.status = 404;
        res.set_content(std::string(icon.begin(), icon.end()), "image/png");
      }
    });
    running.Start(*server);
  }
  // Stops serving while every member is still alive, since the handler running on the server's
  // side uses this object's counter.
  ~IconServer() { running.Stop(); }
  std::string Url(const std::string& path, const char* scheme) const { return running.Url(path, scheme); }

  // Raised by the request handler and read by the test's thread, hence atomic.
  std::atomic<int> hits{0};

 private:
  std::unique_ptr<httplib::Server> server;
  testsupport::ServerThread running;
};

// What the image shows before a load. It differs from the icon in size (8 x 8 against 3 x 2) and
// pivot, and tests compare the pointer to tell whether it was replaced.
std::shared_ptr<engine::Sprite> OldPicture() {
  auto texture = engine::Texture::Create(8, 8);
  texture->Fill(engine::Color32(0, 0, 255, 255));
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f, "old");
}

class WWWImageTest : public coretest::CoreEngineTest {
 protected:
  // Members are initialised in declaration order, so certDir must stay declared before tls: the
  // certificate has to exist when the HTTPS server is made from it.
  WWWImageTest()
      : certDir(testsupport::MakeCertificateDir("wwwimage-test")),
        tls(testsupport::MakeTlsServer(certDir)),
        plain(std::make_unique<httplib::Server>()) {}
  ~WWWImageTest() override { std::filesystem::remove_all(certDir); }

  void SetUp() override {
    CoreEngineTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so a missing certificate is
    // reported here and not as a series of failed loads.
    ASSERT_TRUE(std::filesystem::exists(certDir + "/cert.pem"));
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Node* iconNode = Node::Create("Icon", canvas);
    auto* rt = iconNode->AddComponent<engine::RectTransform>();
    // Neither the old sprite's size nor the icon's, so the size alone shows whether a load resized
    // the image.
    rt->SetSizeDelta({64, 64});
    image = iconNode->AddComponent<engine::ui::Image>();
    old = OldPicture();
    image->SetSprite(old);
    // The loader sits on a node of its own, which lets a test destroy the image or the loader and
    // keep the other.
    www = Node::Create("Promotion")->AddComponent<WWWImage>();
  }

  // A load trusting the test's certificate; counts the callbacks.
  void Init(const std::string& url) {
    www->httpOptions.caFile = certDir + "/cert.pem";
    www->Init(url, image, [this](WWWImage* done) {
      ++calls;
      lastCaller = done;
    });
  }

  // Runs frames until the callback count reaches `count` (or a bound of frames passes),
  // waiting for the worker whenever a request is out.
  void RunUntilCalls(int count) {
    // Replies are handed over by engine frames, so blocking on the client alone would never raise
    // the count. With nothing pending, frames simply run on. Reaching the bound of 50 frames is
    // not reported here, so callers check the count themselves.
    engine::HttpClient& client = eng->GetSystem<engine::HttpSystem>().GetClient();
    for (int i = 0; i < 50 && calls < count; ++i) {
      if (client.GetPendingCount() > 0) client.WaitForResult(kWaitSeconds);
      eng->RunFrame();
    }
  }

  std::string certDir;
  IconServer tls;
  IconServer plain;
  // A Ref, not a raw pointer, so it reads as null once the node is destroyed.
  engine::Ref<engine::ui::Image> image;
  std::shared_ptr<engine::Sprite> old;
  WWWImage* www = nullptr;
  int calls = 0;
  WWWImage* lastCaller = nullptr;
};

TEST_F(WWWImageTest, ALoadedPictureFillsTheImageAtItsNativeSize) {
  Init(tls.Url("/icon.png", "https"));
  www->Load();
  // Load only starts the work; the callback has to come from a later frame.
  EXPECT_EQ(calls, 0);
  RunUntilCalls(1);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(lastCaller, www);

  const std::shared_ptr<engine::Sprite>& sprite = image->GetSprite();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite, old);
  EXPECT_FLOAT_EQ(sprite->GetRect().x, 0.0f);
  EXPECT_FLOAT_EQ(sprite->GetRect().y, 0.0f);
  EXPECT_FLOAT_EQ(sprite->GetRect().width, 3.0f);
  EXPECT_FLOAT_EQ(sprite->GetRect().height, 2.0f);
  EXPECT_FLOAT_EQ(sprite->GetPivot().x, 0.0f);
  EXPECT_FLOAT_EQ(sprite->GetPivot().y, 0.0f);
  // The node's rectangle must shrink from 64 x 64 to the picture's 3 x 2.
  const engine::Vector2 size = image->GetNode()->GetComponent<engine::RectTransform>()->GetSize();
  EXPECT_FLOAT_EQ(size.x, 3.0f);
  EXPECT_FLOAT_EQ(size.y, 2.0f);

  // Texture rows run bottom to top: the picture's top-left red pixel is at (0, 1).
  const engine::Texture& texture = *sprite->GetTexture();
  struct Pixel {
    int32_t x, y;
    engine::Color32 colour;
  };
  const Pixel pixels[] = {
      {0, 1, {255, 0, 0, 255}}, {1, 1, {0, 255, 0, 255}},     {2, 1, {0, 0, 255, 255}},
      {0, 0, {255, 255, 255, 255}}, {1, 0, {128, 128, 128, 255}}, {2, 0, {0, 0, 0, 0}},
  };
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const engine::Color32 c = texture.GetPixel32(p.x, p.y);
    EXPECT_EQ(c.r, p.colour.r);
    EXPECT_EQ(c.g, p.colour.g);
    EXPECT_EQ(c.b, p.colour.b);
    EXPECT_EQ(c.a, p.colour.a);
  }
}

TEST_F(WWWImageTest, AFailedLoadKeepsTheOldPictureAndStillCallsBack) {
  struct Case {
    const char* name;
    std::string url;
    bool trusted;
    int plainHits;  // requests the plain HTTP server may see
  };
  // The cases share one image and loader, so each one relies on those before it having left the
  // old picture in place.
  const Case cases[] = {
      {"plain http is refused", plain.Url("/icon.png", "http"), true, 0},
      {"plain http in capitals is refused", plain.Url("/icon.png", "HTTP"), true, 0},
      {"another scheme is refused", "ftp://127.0.0.1/icon.png", true, 0},
      {"not found", tls.Url("/missing.png", "https"), true, 0},
      {"not a picture", tls.Url("/text", "https"), true, 0},
      {"damaged picture", tls.Url("/broken.png", "https"), true, 0},
      {"over the size caps", tls.Url("/huge.png", "https"), true, 0},
      {"untrusted certificate", tls.Url("/icon.png", "https"), false, 0},
      {"nobody listening", "https://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/icon.png", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    Init(c.url);
    // Done after Init and before Load, so it takes effect only because Load is what reads the
    // options. Without the file, nothing vouches for the throwaway certificate.
    if (!c.trusted) www->httpOptions.caFile.clear();
    www->Load();
    EXPECT_EQ(calls, 0) << "the callback never runs inside Load";
    RunUntilCalls(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastCaller, www);
    EXPECT_EQ(image->GetSprite(), old);
    const engine::Vector2 size = image->GetNode()->GetComponent<engine::RectTransform>()->GetSize();
    EXPECT_FLOAT_EQ(size.x, 64.0f);
    // The counter is not reset between cases, so 0 means that no case so far has reached the plain
    // server.
    EXPECT_EQ(plain.hits.load(), c.plainHits);
  }
}

TEST_F(WWWImageTest, ARefusedSchemeIsLoggedWithoutTheAddress) {
  // Created before the load so that the refusal message falls within the capture.
  coretest::LogCapture log;
  Init("http://127.0.0.1:1/icon.png?token=secret");
  www->Load();
  RunUntilCalls(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("only https")) << "the engine log is always on";
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(WWWImageTest, AnEmptyUrlDoesNothing) {
  Init("");
  www->Load();
  // A few frames give a late callback or request the chance to show up.
  eng->RunFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tls.hits.load(), 0);
  EXPECT_EQ(image->GetSprite(), old);
}

TEST_F(WWWImageTest, EachLoadCallsBackOnce) {
  Init(tls.Url("/icon.png", "https"));
  www->Load();
  // Issued while the first request is still unanswered: it must neither replace that one nor be
  // merged with it, so the server sees two requests.
  www->Load();
  RunUntilCalls(2);
  // RunUntilCalls stops at the second callback; these frames would expose a third.
  eng->RunFrames(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tls.hits.load(), 2);
}

TEST_F(WWWImageTest, AnImageGoneBeforeTheReplyIsLeftAloneButTheCallbackRuns) {
  Init(tls.Url("/icon.png", "https"));
  www->Load();
  // Only the image's node goes. The loader lives on and still owes its callback, but has no image
  // to fill.
  engine::Object::Destroy(image->GetNode());
  RunUntilCalls(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(image);
}

TEST_F(WWWImageTest, ALoaderGoneBeforeTheReplyNeverCallsBack) {
  Init(tls.Url("/icon.png", "https"));
  www->Load();
  engine::Object::Destroy(www->GetNode());
  // Lets the destruction take effect before any reply is waited for.
  eng->RunFrames(3);
  engine::HttpClient& client = eng->GetSystem<engine::HttpSystem>().GetClient();
  // The request may already have been dropped with its loader; waiting with nothing pending could
  // use up the whole time limit.
  if (client.GetPendingCount() > 0) client.WaitForResult(kWaitSeconds);
  eng->RunFrames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(image->GetSprite(), old);
}

TEST_F(WWWImageTest, AnEngineStoppedMidLoadEndsCleanly) {
  Init(tls.Url("/icon.png", "https"));
  www->Load();
  // Tears the engine down with the request still out. Afterwards only the fixture's own counter is
  // read, as the nodes went with the engine.
  eng.reset();
  EXPECT_EQ(calls, 0);
}

}  // namespace
