/*
 * Runs GIF decoders on the shared worker thread and checks that every decoder reports its end
 * once, whether it was decoded, removed or cancelled by a shutdown. Tally supplies the callbacks
 * and counts them under a lock, while the test thread waits on it. Each worker test calls Shutdown
 * before its Tally goes out of scope, because the callbacks point into it. The last test needs no
 * worker and covers how frames share one texture.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "app/images/GifDecodeThread.h"
#include "app/images/GifDecoder.h"
#include "engine/core/Engine.h"
#include "tests/app/images/GifTestSupport.h"

namespace {

using giftest::Builder;
using giftest::Bytes;

Bytes TwoFrames() {
  return Builder(4, 4, giftest::Palette(4))
      .Add({0, 0, 4, 4, std::vector<std::uint8_t>(16, 1)})
      .Add({0, 0, 2, 2, {2, 2, 2, 2}})
      .Bytes_();
}

// Counts, under a lock, what the decoders report from the worker thread.
struct Tally {
  std::mutex m;
  std::condition_variable cv;
  int completes = 0, withFrames = 0, dones = 0, frames = 0;

  // The callbacks capture this Tally by address, so it must outlive the decoders' work. Only
  // completion wakes the waiting thread; frames are counted silently.
  std::shared_ptr<QOR::GifDecoder> Make(const Bytes& bytes) {
    return std::make_shared<QOR::GifDecoder>(
        bytes,
        [this](const QOR::GifFrames* f, int, int, int) {
          std::lock_guard<std::mutex> g(m);
          ++completes;
          withFrames += f != nullptr;
          cv.notify_all();
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp,
        [this](std::shared_ptr<QOR::GifFrame>) {
          std::lock_guard<std::mutex> g(m);
          ++frames;
        },
        nullptr);
  }
  // Waits for at least n, since more may have completed before the waiter wakes. There is no time
  // limit: a decoder that gets lost shows up as a test that hangs.
  void WaitForCompletes(int n) {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return completes >= n; });
  }
};

class GifWorkerTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
  // Runs after the test body's locals are gone, so it is just a last stop for a worker instance
  // the body left behind.
  void TearDown() override { QOR::GifDecodeThread::Shutdown(); }
};

// The worker is not started until the slots have been checked, so the counts cannot change in
// between. Registering a decoder twice succeeds but takes one slot, and slot numbers out of range
// are ignored.
TEST_F(GifWorkerTest, SlotsRegisterOnceAndClearWithinBounds) {
  Tally t;
  auto worker = QOR::GifDecodeThread::Instance(QOR::GifThreadPriority::BelowNormal, false);
  EXPECT_EQ(worker, QOR::GifDecodeThread::Instance(QOR::GifThreadPriority::BelowNormal, false));
  auto a = t.Make(TwoFrames());
  auto b = t.Make(TwoFrames());
  EXPECT_TRUE(worker->RegisterDecoder(a));
  EXPECT_TRUE(worker->RegisterDecoder(a));
  EXPECT_TRUE(worker->RegisterDecoder(b));
  EXPECT_EQ(worker->ActiveDecoderCount(), 2);
  worker->ClearSlot(99);
  worker->ClearSlot(-1);
  EXPECT_EQ(worker->ActiveDecoderCount(), 2);
  worker->ClearSlot(0);
  EXPECT_EQ(worker->ActiveDecoderCount(), 1);
  worker->StartWorker();
  t.WaitForCompletes(1);
  QOR::GifDecodeThread::Shutdown();
  EXPECT_EQ(t.withFrames, 1) << "only the decoder left in a slot ran";
  EXPECT_TRUE(worker->stopped());
  EXPECT_NE(worker, QOR::GifDecodeThread::Instance(QOR::GifThreadPriority::BelowNormal, false));
}

TEST_F(GifWorkerTest, RemovingTheOnlyDecoderWhileItDecodesStopsAfterTheFrame) {
  Tally t;
  auto d = t.Make(TwoFrames());
  std::mutex m;
  std::condition_variable cv;
  bool inFrame = false, release = false;
  // Holds the worker inside frame 0 until the test lets go, which makes the removal fall in the
  // middle of a frame. It captures locals by reference, so the worker must have ended before the
  // test returns.
  d->set_frameHook([&](int index) {
    if (index != 0) return;
    std::unique_lock<std::mutex> l(m);
    inFrame = true;
    cv.notify_all();
    cv.wait(l, [&] { return release; });
  });
  auto worker = QOR::GifDecodeThread::Instance(QOR::GifThreadPriority::BelowNormal, false);
  worker->RegisterDecoder(d);
  worker->StartWorker();
  {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return inFrame; });
  }
  // Must return while the worker is still held in the hook, because release is set further down; a
  // removal that waited for the pass would deadlock here. Completion is reported without frames
  // before this call returns.
  worker->RemoveDecoder(d);
  EXPECT_EQ(t.completes, 1);
  EXPECT_EQ(t.withFrames, 0);
  EXPECT_EQ(worker->ActiveDecoderCount(), 0);
  EXPECT_TRUE(worker->stopped());
  {
    std::lock_guard<std::mutex> l(m);
    release = true;
  }
  cv.notify_all();
  QOR::GifDecodeThread::Shutdown();
  EXPECT_EQ(t.completes, 1) << "onComplete once";
  EXPECT_EQ(t.frames, 0) << "the frame in progress is not handed out after the cancel";
  EXPECT_FALSE(d->decoding());
}

// Submits while the worker may be running out of work, so that some submissions can fall just as a
// pass ends. With two frames each, 200 decoders must hand out 400.
TEST_F(GifWorkerTest, ManySubmissionsWhilePassesEndLoseNothing) {
  Tally t;
  constexpr int kDecoders = 200;
  std::vector<std::shared_ptr<QOR::GifDecoder>> all;
  for (int i = 0; i < kDecoders; ++i) {
    all.push_back(t.Make(TwoFrames()));
    QOR::GifDecodeThread::Submit(all.back());
  }
  t.WaitForCompletes(kDecoders);
  QOR::GifDecodeThread::Shutdown();
  EXPECT_EQ(t.completes, kDecoders);
  EXPECT_EQ(t.withFrames, kDecoders);
  EXPECT_EQ(t.frames, 2 * kDecoders);
}

TEST_F(GifWorkerTest, ShutdownCancelsPendingDecodersOnce) {
  Tally t;
  std::vector<std::shared_ptr<QOR::GifDecoder>> all;
  for (int i = 0; i < 20; ++i) {
    all.push_back(t.Make(TwoFrames()));
    QOR::GifDecodeThread::Submit(all.back());
  }
  // How many decoders have finished by now depends on timing, so the sum of completions is checked
  // and not how many had frames.
  QOR::GifDecodeThread::Shutdown();
  EXPECT_EQ(t.completes, 20) << "decoded or cancelled, each reports once";
}

TEST(GifFrameTest, OneSharedTextureAndSpritesMadeOnce) {
  engine::Engine engine;
  auto pixels = [](std::uint8_t v, int n) { return std::vector<engine::Color32>(n, {v, v, v, 255}); };
  QOR::GifFrame f3(pixels(3, 4), 2, 2, 0.1f, engine::FilterMode::Point, engine::TextureWrapMode::Clamp);
  QOR::GifFrame f4(pixels(4, 4), 2, 2, 0.1f, engine::FilterMode::Point, engine::TextureWrapMode::Clamp);
  std::shared_ptr<engine::Texture2D> texture;
  // The texture variable is passed by reference and filled on the first call. Later calls with the
  // same size upload into that texture, so it shows the frame asked for last.
  auto s3 = f3.SharedSprite(texture);
  auto* first = texture.get();
  auto s4 = f4.SharedSprite(texture);
  auto again = f3.SharedSprite(texture);
  EXPECT_EQ(texture.get(), first);
  EXPECT_EQ(texture->version(), 3u) << "three uploads";
  EXPECT_EQ(again, s3) << "frame 3's sprite is made once";
  EXPECT_EQ(texture->GetPixels32()[0].r, 3);
  EXPECT_EQ(s3->texture(), texture);
  EXPECT_EQ(s3->normalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(s3->pixelsPerUnit(), 100.0f);

  // Another size: a new texture; the old one goes with the last sprite over it.
  std::weak_ptr<engine::Texture2D> old = texture;
  QOR::GifFrame big(pixels(5, 9), 3, 3, 0.1f, engine::FilterMode::Point, engine::TextureWrapMode::Clamp);
  big.SharedSprite(texture);
  EXPECT_NE(texture.get(), first);
  // The old texture is held through the sprites, by the frames and by the locals here, so both
  // have to let go before it can expire.
  f3.Release();
  f4.Release();
  s3.reset();
  s4.reset();
  again.reset();
  EXPECT_TRUE(old.expired());
  // A second release changes nothing, and a released frame gives no sprite.
  f3.Release();
  EXPECT_TRUE(f3.released());
  EXPECT_EQ(f3.SharedSprite(texture), nullptr);
}

}  // namespace
