/*
 * Loads pictures and GIFs from a local server through the cache manager and shows them on a
 * WebImage, checking the caches, the request queues, failures and playback. Tests usually Put a
 * file, start a load and pump engine frames until its callback has run. Hits then tells whether an
 * answer came over the network or from a cache. Disk files live in the fixture's folder and
 * outlast an engine restart, which lets a test act as a later run of the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/images/FileUtil.h"
#include "app/images/GifDecodeThread.h"
#include "app/images/WebImage.h"
#include "app/images/WebImageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/images/GifTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerServer.h"
#include "tests/support/StallingServer.h"
#include "tests/support/TempFolder.h"

namespace {

using giftest::Bytes;

Bytes Png(int w, int h) {
  engine::Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, {x / float(w), y / float(h), 0.5f, 1});
  return t.EncodeToPNG();
}

// Frame i is filled with index i % 4 and has a delay of 5 hundredths of a second.
Bytes Gif(int frames, int size = 8) {
  giftest::Builder b(size, size, giftest::Palette(4));
  for (int i = 0; i < frames; ++i) {
    b.Control(1, 5);
    b.Add({0, 0, size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), i % 4)});
  }
  return b.Bytes_();
}

class WebImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEngine();
    server_ = std::make_unique<PeerServer>();
    ASSERT_TRUE(server_->started());
  }
  void TearDown() override {
    // The worker has to stop while the engine still exists.
    QOR::GifDecodeThread::Shutdown();
    engine_.reset();
  }
  // The old engine is destroyed before the new one is made, so the two do not overlap. Both use
  // the same data folder: calling this again empties the memory caches and keeps the disk caches.
  void StartEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(data_.Options());
  }
  // Stores the bytes on the server and returns the address they are served under. The control path
  // used for storing differs from that address.
  std::string Put(const std::string& name, const Bytes& bytes) {
    server_->Ask("PUT", "/__peer/files/" + name, std::string(bytes.begin(), bytes.end()));
    return server_->url() + "/files/" + name;
  }
  // Counts the requests the server saw for the name. A name it has not listed counts as 0.
  int Hits(const std::string& name) {
    auto j = nlohmann::json::parse(server_->Ask("GET", "/__peer/files-hits", ""));
    return j.value(name, 0);
  }
  // Answers take real time and the decoder runs on its own thread.
  // The decoding worker runs at a lower priority, so a busy machine can hold
  // it back for many frames: each frame first waits for its pass to end.
  bool PumpUntil(const std::function<bool()>& done) {
    return engine::testing::PumpUntil(
        *engine_,
        [&] {
          QOR::GifDecodeThread::WaitIdle(std::chrono::milliseconds(20));
          return done();
        },
        20000);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0f / 60.0f);
  }
  // The Image is added before the WebImage, which shows its picture through that component on the
  // same object.
  QOR::WebImage* View(const std::string& name = "view") {
    auto* go = engine::Engine::Current().CreateGameObject(name, std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Image>();
    return go->AddComponent<QOR::WebImage>();
  }

  // Declared first and so destroyed last: the folder must still be there while the engine and the
  // server shut down.
  engine::testing::TempFolder data_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<PeerServer> server_;
};

// Requests for one address share a download and are answered in reverse order with the same
// sprite. A request whose owner was destroyed in the meantime is dropped without a callback.
TEST_F(WebImageTest, OneDownloadServesEveryWaitingRequestNewestFirst) {
  const std::string url = Put("a.png", Png(4, 2));
  auto* manager = QOR::WebImageManager::Instance();
  auto* first = engine::GameObject::Create("first");
  auto* second = engine::GameObject::Create("second");
  auto* gone = engine::GameObject::Create("gone");
  std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> calls;
  manager->LoadImage(
      url, [&](auto s) { calls.emplace_back("first", s); }, first);
  manager->LoadImage(
      url, [&](auto s) { calls.emplace_back("gone", s); }, gone);
  manager->LoadImage(
      url, [&](auto s) { calls.emplace_back("second", s); }, second);
  // Gone before the answer, which lands in the frame after the request.
  engine::DestroyImmediate(gone);
  ASSERT_TRUE(PumpUntil([&] { return calls.size() >= 2; }));
  // Gives a surplus callback the chance to arrive before the exact count is checked.
  Frames(3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "second");
  EXPECT_EQ(calls[1].first, "first");
  EXPECT_EQ(calls[0].second, calls[1].second);
  EXPECT_EQ(calls[0].second->rect().width, 4);
  EXPECT_EQ(calls[0].second->normalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(Hits("a.png"), 1);

  // The cache file holds PNG data under the address's key.
  std::ifstream cached(manager->ImageCachePath(url), std::ios::binary);
  Bytes head(8);
  cached.read(reinterpret_cast<char*>(head.data()), 8);
  EXPECT_EQ(head, (Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));

  // A memory hit needs no request and no disk read.
  std::filesystem::remove(manager->ImageCachePath(url));
  std::shared_ptr<engine::Sprite> again;
  manager->LoadImage(
      url, [&](auto s) { again = s; }, first);
  ASSERT_TRUE(PumpUntil([&] { return again != nullptr; }));
  EXPECT_EQ(again, calls[0].second);
  EXPECT_EQ(Hits("a.png"), 1);
}

TEST_F(WebImageTest, ALaterRunReadsTheDiskCache) {
  const std::string url = Put("b.png", Png(3, 3));
  std::shared_ptr<engine::Sprite> sprite;
  auto* go = engine::GameObject::Create("req");
  QOR::WebImageManager::Instance()->LoadImage(
      url, [&](auto s) { sprite = s; }, go);
  ASSERT_TRUE(PumpUntil([&] { return sprite != nullptr; }));
  // Without this, the wait after the restart would be satisfied at once by the first run's sprite.
  sprite.reset();

  StartEngine();
  // The first owner belonged to the destroyed engine, so the new run needs its own.
  go = engine::GameObject::Create("req");
  QOR::WebImageManager::Instance()->LoadImage(
      url, [&](auto s) { sprite = s; }, go);
  ASSERT_TRUE(PumpUntil([&] { return sprite != nullptr; }));
  EXPECT_EQ(sprite->rect().width, 3);
  EXPECT_EQ(Hits("b.png"), 1) << "the second run made no request";
}

// The good picture is requested last, so its callback arriving alone shows that both failures
// before it were passed over in silence.
TEST_F(WebImageTest, FailuresGetNoCallbackAndTheQueueMovesOn) {
  const std::string missing = server_->url() + "/files/missing.png";
  const std::string notPicture = Put("text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  const std::string good = Put("c.png", Png(2, 2));
  auto* go = engine::GameObject::Create("req");
  std::vector<std::string> called;
  auto* manager = QOR::WebImageManager::Instance();
  manager->LoadImage(
      missing, [&](auto) { called.push_back("missing"); }, go);
  manager->LoadImage(
      notPicture, [&](auto) { called.push_back("text"); }, go);
  manager->LoadImage(
      good, [&](auto) { called.push_back("good"); }, go);
  bool emptyCalled = false;
  manager->LoadImage(
      "", [&](auto s) { emptyCalled = s == nullptr; }, go);
  EXPECT_TRUE(emptyCalled) << "an empty address answers at once with no sprite";
  ASSERT_TRUE(PumpUntil([&] { return !called.empty(); }));
  EXPECT_EQ(called, std::vector<std::string>{"good"});
  // A body that does not decode must not reach the cache, or later loads would read it again.
  EXPECT_FALSE(std::filesystem::exists(manager->ImageCachePath(notPicture)));
}

// GIF requests report the raw file bytes. Unlike a picture request, one with an empty address gets
// no callback at all.
TEST_F(WebImageTest, GifQueueCachesBytesAndFailsQuietly) {
  const Bytes gif = Gif(2);
  const std::string url = Put("d.gif", gif);
  auto* go = engine::GameObject::Create("req");
  auto* manager = QOR::WebImageManager::Instance();
  std::vector<std::string> called;
  manager->LoadGif(
      server_->url() + "/files/none.gif", [&](auto&) { called.push_back("none"); }, go);
  manager->LoadGif(
      "", [&](auto&) { called.push_back("empty"); }, go);
  Bytes got;
  manager->LoadGif(
      url,
      [&](auto& b) {
        got = b;
        called.push_back("d");
      },
      go);
  ASSERT_TRUE(PumpUntil([&] { return !called.empty(); }));
  EXPECT_EQ(called, std::vector<std::string>{"d"});
  EXPECT_EQ(got, gif);
  std::ifstream cached(QOR::WebImageManager::GifCachePath(url), std::ios::binary);
  Bytes onDisk((std::istreambuf_iterator<char>(cached)), std::istreambuf_iterator<char>());
  EXPECT_EQ(onDisk, gif) << "the .bat file holds the body unchanged";
  // Position 0 means that the path starts with the data folder.
  EXPECT_EQ(QOR::WebImageManager::GifCachePath(url).find(data_.path() + "/"), 0u);

  Bytes again;
  manager->LoadGif(
      url, [&](auto& b) { again = b; }, go);
  // Checked without running a frame, so the callback must have run inside LoadGif.
  EXPECT_EQ(again, gif) << "a cache hit is reported at once";
  EXPECT_EQ(Hits("d.gif"), 1);
}

// Follows one view through a first GIF, the same address again, another GIF and a static picture.
TEST_F(WebImageTest, AGifPlaysOnTheViewAndTheSameAddressOnlyResumes) {
  const std::string url = Put("e.gif", Gif(3, 6));
  auto* view = View();
  Frames(1);
  view->SetUrl(url, 60, 30);
  ASSERT_TRUE(PumpUntil([&] { return view->frameCount() == 3; }));
  ASSERT_TRUE(PumpUntil([&] { return view->GetComponent<engine::Image>()->sprite() != nullptr; }));
  EXPECT_TRUE(view->playing());
  EXPECT_EQ(view->width(), 6);
  // The 6x6 GIF goes into a 60x30 box. The smaller of the scales 10 and 5 wins, which gives 30x30
  // and keeps the aspect.
  EXPECT_EQ(view->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{30, 30}));
  EXPECT_EQ(view->GetComponent<engine::Image>()->sprite()->texture(), view->sharedTexture());

  view->Pause();
  view->SetUrl(url);
  EXPECT_TRUE(view->playing());
  EXPECT_EQ(view->frameCount(), 3u) << "resumed, not reloaded";
  EXPECT_EQ(Hits("e.gif"), 1);

  // Another GIF: the old frames go first, nothing is mixed.
  const std::string other = Put("f.gif", Gif(2, 5));
  view->SetUrl(other);
  // Checked before any frame runs: SetUrl itself has to drop the old frames.
  EXPECT_EQ(view->frameCount(), 0u);
  // Waiting for the end of decoding as well makes sure that no further frame can arrive after the
  // count is taken.
  ASSERT_TRUE(PumpUntil([&] { return view->frameCount() == 2 && !view->decoding(); }));
  Frames(2);
  EXPECT_EQ(view->frameCount(), 2u);
  EXPECT_EQ(view->width(), 5);

  // ".GIF" is a static picture's address.
  const std::string upper = Put("g.GIF", Png(2, 2));
  view->SetUrl(upper);
  ASSERT_TRUE(PumpUntil([&] {
    auto s = view->GetComponent<engine::Image>()->sprite();
    return s && s->rect().width == 2;
  }));
  EXPECT_FALSE(view->playing());
}

// The GIF has 40 frames of 200x200, 1,600,000 pixels in all, so that decoding is likely to be
// still under way when the view is destroyed.
TEST_F(WebImageTest, AViewDestroyedWhileItsGifDecodes) {
  const std::string url = Put("big.gif", Gif(40, 200));
  auto* view = View();
  view->SetUrl(url);
  // Filled bytes mean that the download is over, so the view is destroyed after that stage and not
  // while it waits for the network.
  ASSERT_TRUE(PumpUntil([&] { return !view->gifBytes().empty(); }));
  engine::Destroy(view->gameObject());
  Frames(2);
  // Its decode is called off as the view goes, without waiting for the worker's pass.
  EXPECT_TRUE(QOR::GifDecodeThread::WaitIdle(std::chrono::milliseconds(0)));
  QOR::GifDecodeThread::Shutdown();
  Frames(2);  // no frame reaches the destroyed view (the sanitizers would say)
}

// The two GIFs differ in length so that the count tells them apart: 2 would be the old one, 3 the
// new one and 5 a mixture.
TEST_F(WebImageTest, LateBytesForAnOldAddressAreDropped) {
  const std::string a = Put("late-a.gif", Gif(2));
  const std::string b = Put("late-b.gif", Gif(3));
  auto* view = View();
  view->SetUrl(a);
  view->SetUrl(b);
  ASSERT_TRUE(PumpUntil([&] { return view->frameCount() == 3 && !view->decoding(); }));
  Frames(5);
  EXPECT_EQ(view->frameCount(), 3u);
  EXPECT_EQ(view->currentUrl(), b);
}

// Pictures and GIFs wait in separate queues. Each gets a request that stalls, followed by a good
// one, and the good one can start only when the 300 ms limit ends the first.
TEST_F(WebImageTest, AStalledDownloadEndsAtItsLimitAndTheNextOneStarts) {
  zemora_test::StallingServer stalling;
  ASSERT_GT(stalling.port(), 0);
  auto* manager = QOR::WebImageManager::Instance();
  QOR::WebImageOptions options;
  options.transferTimeout = std::chrono::milliseconds(300);
  manager->set_options(options);
  auto* go = engine::GameObject::Create("req");
  engine::LogCapture log;
  std::vector<std::string> called;
  manager->LoadImage(
      stalling.Url("/stalls.png"), [&](auto) { called.push_back("stalled picture"); }, go);
  manager->LoadImage(
      Put("after.png", Png(2, 2)), [&](auto) { called.push_back("picture after it"); }, go);
  manager->LoadGif(
      stalling.Url("/stalls.gif"), [&](auto&) { called.push_back("stalled gif"); }, go);
  manager->LoadGif(
      Put("after.gif", Gif(1)), [&](auto&) { called.push_back("gif after it"); }, go);
  // Uses the plain pump, as no decoding is involved, and a lower limit than the fixture's so that
  // a stuck queue fails sooner.
  ASSERT_TRUE(engine::testing::PumpUntil(
      *engine_, [&] { return called.size() >= 2; }, 600))
      << "still waiting";
  // The order between the two queues is not fixed, so the names are sorted before they are
  // compared.
  std::sort(called.begin(), called.end());
  EXPECT_EQ(called, (std::vector<std::string>{"gif after it", "picture after it"}));
  EXPECT_EQ(stalling.requests(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "timed out"));
}

// A cache file that exists but does not decode must not block its address for good: it is logged,
// fetched once from the server and overwritten with the served bytes.
TEST_F(WebImageTest, ACacheFileThatGivesNoPictureIsRemovedAndFetchedAgain) {
  const Bytes png = Png(3, 2), gif = Gif(2);
  const std::string pngUrl = Put("damaged.png", png), gifUrl = Put("damaged.gif", gif);
  auto* manager = QOR::WebImageManager::Instance();
  const Bytes damage{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  ASSERT_TRUE(QOR::FileUtil::Instance().WriteAllBytesSafe(manager->ImageCachePath(pngUrl), damage));
  ASSERT_TRUE(QOR::FileUtil::Instance().WriteAllBytesSafe(QOR::WebImageManager::GifCachePath(gifUrl), damage));
  auto* go = engine::GameObject::Create("req");
  engine::LogCapture log;
  std::shared_ptr<engine::Sprite> sprite;
  Bytes bytes;
  manager->LoadImage(
      pngUrl, [&](auto s) { sprite = s; }, go);
  manager->LoadGif(
      gifUrl, [&](auto& b) { bytes = b; }, go);
  ASSERT_TRUE(PumpUntil([&] { return sprite && !bytes.empty(); }));
  EXPECT_EQ(sprite->rect().width, 3);
  EXPECT_EQ(bytes, gif);
  EXPECT_EQ(Hits("damaged.png"), 1);
  EXPECT_EQ(Hits("damaged.gif"), 1);
  EXPECT_EQ(QOR::FileUtil::Instance().ReadAllBytesIfExists(manager->ImageCachePath(pngUrl)), png);
  EXPECT_EQ(QOR::FileUtil::Instance().ReadAllBytesIfExists(QOR::WebImageManager::GifCachePath(gifUrl)), gif);
  EXPECT_EQ(log.Count("gives no picture"), 2u);
}

// The limit is inclusive: with 12 pixels allowed, 4x3 = 12 loads and 4x4 = 16 is refused, leaving
// no cache file. By default it equals the limit for a GIF frame.
TEST_F(WebImageTest, AStaticPictureOverThePixelBudgetIsRefused) {
  EXPECT_EQ(QOR::WebImageOptions{}.maxPicturePixels, QOR::GifDecodeLimits{}.maxFramePixels);
  auto* manager = QOR::WebImageManager::Instance();
  QOR::WebImageOptions options;
  options.maxPicturePixels = 12;
  manager->set_options(options);
  const std::string over = Put("over.png", Png(4, 4)), within = Put("within.png", Png(4, 3));
  auto* go = engine::GameObject::Create("req");
  engine::LogCapture log;
  std::vector<std::string> called;
  manager->LoadImage(
      over, [&](auto) { called.push_back("over"); }, go);
  manager->LoadImage(
      within, [&](auto) { called.push_back("within"); }, go);
  ASSERT_TRUE(PumpUntil([&] { return !called.empty(); }));
  EXPECT_EQ(called, std::vector<std::string>{"within"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is 4x4 pixels, more than the 12 a picture may have; refused"));
  EXPECT_FALSE(std::filesystem::exists(manager->ImageCachePath(over)));
}

// The cache has room for 128 bytes and a 4x4 picture takes 64. After a, b and a again, b is the
// one unused for longest, so loading c pushes it out.
TEST_F(WebImageTest, TheMemoryCacheKeepsTheRecentlyUsedWithinItsBytes) {
  auto* manager = QOR::WebImageManager::Instance();
  QOR::WebImageOptions options;
  options.memoryCacheBytes = 2 * 4 * 4 * 4;  // two pictures of 4x4
  manager->set_options(options);
  const std::string a = Put("lru-a.png", Png(4, 4)), b = Put("lru-b.png", Png(4, 4)), c = Put("lru-c.png", Png(4, 4));
  auto* go = engine::GameObject::Create("req");
  // Loads one address and waits for its sprite, so that the loads, and with them the order of use,
  // do not overlap.
  auto load = [&](const std::string& url) {
    std::shared_ptr<engine::Sprite> sprite;
    manager->LoadImage(
        url, [&](auto s) { sprite = s; }, go);
    EXPECT_TRUE(PumpUntil([&] { return sprite != nullptr; })) << url;
    return sprite;
  };
  // These sprites stay held to the end, so a sprite made anew cannot turn up at an old address and
  // pass for the cached one.
  const auto firstA = load(a), firstB = load(b);
  EXPECT_EQ(load(a), firstA) << "a is now the most recently used";
  const auto firstC = load(c);
  EXPECT_EQ(manager->spriteCacheSize(), 2u);
  EXPECT_EQ(manager->spriteCacheBytes(), options.memoryCacheBytes);
  EXPECT_EQ(load(c), firstC);
  EXPECT_EQ(load(a), firstA);
  EXPECT_NE(load(b), firstB) << "b went first and is made again";
  EXPECT_EQ(Hits("lru-b.png"), 1) << "from its cache file";
}

// Checks how frame delays become playback intervals, without a server or the fixture.
TEST(WebImagePlayback, IntervalsAndSpeed) {
  engine::Engine engine;
  giftest::Builder b(2, 2, giftest::Palette(4));
  // A value of -1 stands for a frame without a control block, which differs from a control with
  // delay 0.
  for (int delay : {0, 1, -1, 5}) {
    if (delay >= 0) b.Control(1, delay);
    b.Add({0, 0, 2, 2, {1, 1, 1, 1}});
  }
  // Served from the GIF cache, so no server is needed.
  const std::string url = "http://127.0.0.1:9/playback.gif";
  Bytes bytes = b.Bytes_();
  ASSERT_TRUE(QOR::FileUtil::Instance().WriteAllBytesSafe(QOR::WebImageManager::GifCachePath(url), bytes));
  auto* go = engine::Engine::Current().CreateGameObject("view", std::make_unique<engine::RectTransform>());
  go->AddComponent<engine::Image>();
  auto* view = go->AddComponent<QOR::WebImage>();
  EXPECT_FLOAT_EQ(view->interval(), 0.1f) << "no frames";
  view->SetUrl(url);
  // No frame runs while it decodes, so that playback starts below from its first frame.
  ASSERT_TRUE(QOR::GifDecodeThread::WaitIdle(std::chrono::seconds(20)));
  ASSERT_EQ(view->frameCount(), 4u);
  view->Pause();
  std::vector<float> intervals;
  // Runs one engine frame for each step. The first step lands on frame 0, so four steps end on
  // index 3, and each recorded interval belongs to the frame just shown.
  for (int i = 0; i < 4; ++i) {
    view->Resume();
    engine.RunFrame(1.0f);  // long enough for one step
    view->Pause();
    intervals.push_back(view->interval());
  }
  EXPECT_EQ(view->spriteIndex(), 3);
  // Delays of 0 and 1 hundredth both play at 0.1 s, a frame without a control at one sixtieth, and
  // 5 hundredths unchanged.
  EXPECT_FLOAT_EQ(intervals[0], 0.1f);
  EXPECT_FLOAT_EQ(intervals[1], 0.1f);
  EXPECT_FLOAT_EQ(intervals[2], 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(intervals[3], 0.05f);

  // A speed of 0 is raised to 0.01, so playback slows down but does not stop.
  view->set_playbackSpeed(0);
  EXPECT_FLOAT_EQ(view->playbackSpeed(), 0.01f);
  QOR::GifDecodeThread::Shutdown();
}

// The smaller of the two scales applies to both sides: 200x100 in a 50x50 box scales by min(0.25,
// 0.5) = 0.25 to 50x25. A box with a zero side gives a size of zero.
TEST(WebImageFit, FitSizeKeepsTheAspect) {
  struct Case {
    engine::Vector2 size, box, fitted;
  };
  for (const auto& c : std::vector<Case>{{{200, 100}, {50, 50}, {50, 25}},
                                         {{100, 200}, {50, 50}, {25, 50}},
                                         {{100, 100}, {40, 40}, {40, 40}},
                                         {{100, 100}, {0, 40}, {0, 0}}}) {
    EXPECT_EQ(QOR::WebImage::FitSize(c.size, c.box), c.fitted);
  }
}

TEST(FileUtilTest, WritesWholeFilesAndReportsFailure) {
  // The process id keeps test runs at the same time apart, and the removal clears what an earlier
  // process with the same id may have left.
  auto dir = std::filesystem::temp_directory_path() / ("zemora-fileutil-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto& util = QOR::FileUtil::Instance();
  EXPECT_FALSE(util.ReadAllBytesIfExists((dir / "none").string()).has_value());
  // Neither the folder nor its subfolder exists yet, so the write has to create both.
  ASSERT_TRUE(util.WriteAllBytesSafe((dir / "sub" / "x.bat").string(), {1, 2, 3}));
  EXPECT_EQ(util.ReadAllBytesIfExists((dir / "sub" / "x.bat").string()), (Bytes{1, 2, 3}));
  testing::internal::CaptureStdout();
  // The parent of this path is the regular file written above, so no folder can be made there. The
  // failure must come back as false with a message on standard output, not as an exception.
  EXPECT_FALSE(util.WriteAllBytesSafe((dir / "sub" / "x.bat" / "under-a-file").string(), {1}));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Exception caught in process: "), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
