/*
 * Exercises the file that holds the pending tracking lines: its cipher text, its replay after a
 * restart, the handling of content that does not load, and a kill during a write. The fixture
 * tests queue events, step the engine past ten seconds so that a save runs, and then look at the
 * file itself or at what a restarted manager reads from it. The last test uses no fixture, because
 * it needs two processes on one folder and builds its own engines.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TrackingTestSupport.h"
#include "engine/storage/SafeFile.h"
#include "sdk/util/EncryUtil.h"

namespace {

using namespace tracking_test;

// The cache cipher worked out from the server address with OpenSSL alone:
// key and IV are the two halves of the hex MD5 of the registrable domain.
std::string DecryptIndependently(std::string text, const std::string& domain) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int mdLength = 0;
  EVP_Digest(domain.data(), domain.size(), md, &mdLength, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned i = 0; i < mdLength; ++i) hex += "0123456789abcdef"[md[i] >> 4], hex += "0123456789abcdef"[md[i] & 15];
  // The key and the IV are the hex characters themselves, not the bytes they stand for. MD5 gives
  // 16 bytes, so 32 characters, and each half is exactly the 16 bytes that AES-128-CBC takes.
  std::string key = hex.substr(0, 16), iv = hex.substr(16, 16);

  std::string raw(text.size(), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // A negative count means that the text is not base64. The empty result then makes the caller's
  // JSON parse fail.
  if (n < 0) return {};
  while (!text.empty() && text.back() == '=') text.pop_back(), --n;  // DecodeBlock counts padding as bytes
  // Example: 24 characters ending in "==" decode to 18 bytes by count. The loop takes off two,
  // which leaves the 16 bytes of one AES block. Without that the cipher text would not be a whole
  // number of blocks.
  raw.resize(static_cast<std::size_t>(n));

  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // One block of spare room, since OpenSSL may write up to a block more than the input length.
  std::string plain(raw.size() + 16, '\0');
  int a = 0, b = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                     reinterpret_cast<const unsigned char*>(iv.data()));
  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &a,
                    reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  // The last block goes behind the first a bytes and loses its padding here. A wrong key shows up
  // almost always as bad padding, so ok is then not 1.
  int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + a, &b);
  EVP_CIPHER_CTX_free(ctx);
  if (ok != 1) return {};
  plain.resize(static_cast<std::size_t>(a + b));
  return plain;
}

class BigDataCacheTest : public TrackingTest {
 protected:
  std::string CacheText() {
    std::string text;
    engine::SafeFile::ReadAll(Manager()->CachePath(), text);
    return text;
  }
};

// The info value mixes escaped quotes, a backslash, a tab, multi-byte characters and a control
// character, so that a slip in escaping or encoding shows. Decrypting without EncryUtil matters: a
// change made to both of its directions would still pass a round trip, but not this test.
TEST_F(BigDataCacheTest, TheCacheIsBase64OfTheAesCipherOfTheLinesUnderTheServerDomainKey) {
  Manager()->EnqueueEvent("level_start", "", 0, 1, "", R"({"level":"3","name":"a \" b \\ c\t é 😀 \u007f"})", false);
  engine().StepSeconds(10.5f);
  std::string text = CacheText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // The newline has to go first: it is outside the base64 alphabet checked next, and the padding
  // loop in DecryptIndependently looks at the last character.
  text.pop_back();
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);

  QOR::Json lines = QOR::Json::parse(DecryptIndependently(text, "zemora-games.com"));
  ASSERT_TRUE(lines.is_array());
  ASSERT_EQ(lines.size(), 1u);
  // Exactly three members, so adding one to the stored format fails here.
  EXPECT_EQ(lines[0].size(), 3u);
  EXPECT_EQ(lines[0]["logs"], Manager()->pending()[0].logs);
  EXPECT_EQ(lines[0]["createDate"], "2024-03-05 10:20:30");
  EXPECT_EQ(lines[0]["times"], 0);
}

// A lone 0xE9 byte is not valid UTF-8. The restart makes the value come from the file, where it
// has become U+FFFD, the bytes EF BF BD.
TEST_F(BigDataCacheTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
  Manager()->EnqueueEvent("bad", "caf\xe9", 0, 1, "", "", false);
  engine().StepSeconds(10.5f);
  Restart();
  ASSERT_EQ(Manager()->pending().size(), 1u);
  EXPECT_EQ(ReadEventLine(Manager()->pending()[0].logs).value, "caf\xef\xbf\xbd");
}

TEST_F(BigDataCacheTest, ARestartResumesThePendingLinesAndSendsThemAtOnce) {
  for (const char* name : {"a", "b", "c"}) Manager()->EnqueueEvent(name, "", 0, 1, "", "", false);
  const auto before = PendingLogs();
  engine().StepSeconds(10.5f);
  Restart();
  // This has to come before the look at stat.sent: the manager is made on first use after
  // Restart(), and only then loads the cache and sends.
  EXPECT_EQ(PendingLogs(), before);
  ASSERT_EQ(stat.sent.size(), 1u);
  EXPECT_EQ(stat.Lines(0), before);
}

TEST_F(BigDataCacheTest, AnUnreadableCacheIsKeptAsideAndTrackingStartsEmpty) {
  // The plain text is a well-formed list of lines, so nothing but the key makes this content
  // unreadable.
  auto otherKey = [] {
    return QOR::EncryUtil::EncryData(R"([{"logs":"x","createDate":"2024-03-05 10:20:30","times":0}])",
                                     "https://another-server.net", QOR::EncryUtil::EntryType::AES) +
           "\n";
  };
  auto encrypted = [](const char* json) {
    return QOR::EncryUtil::EncryData(json, "", QOR::EncryUtil::EntryType::AES) + "\n";
  };
  struct Case {
    const char* name;
    std::string content;
  };
  // The first four cases fail at successive stages: text that is no base64, a wrong key, JSON that
  // is no array, and a line without createDate. An empty file counts as unreadable too.
  const Case cases[] = {
      {"garbage", "this is not a cache\n"},
      {"another key", otherKey()},
      {"not an array", encrypted(R"({"logs":"x"})")},
      {"a member missing", encrypted(R"([{"logs":"x","times":0}])")},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old manager must be gone before the bad file is written, as an orderly exit may still
    // write its own lines. The new one loads the file at the first Manager() call below.
    Restart();
    const std::string path = folder() + "/qor_bigdata.cache";
    ASSERT_TRUE(engine::SafeFile::WriteAll(path, c.content));
    // Clears what the previous case left, so that the copy read below is this case's own.
    std::filesystem::remove(path + ".unreadable.1");
    engine::LogCapture log;
    EXPECT_TRUE(Manager()->pending().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cache unreadable"));
    std::string kept;
    ASSERT_TRUE(engine::SafeFile::ReadAll(path + ".unreadable.1", kept));
    EXPECT_EQ(kept, c.content);

    Manager()->EnqueueEvent("after", "", 0, 1, "", "", false);
    engine().StepSeconds(10.5f);  // the next save replaces the bad file
    Restart();
    EXPECT_EQ(Manager()->pending().size(), 1u);
  }
}

// Waits (bounded) for the first file event in folder on a file whose name
// holds fragment.
bool AwaitFileEvent(int inotifyFd, const std::string& fragment) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The buffer is read as inotify_event records, so it needs their alignment.
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{inotifyFd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(inotifyFd, buffer, sizeof buffer);
    // A failed read gives -1, so the loop is skipped and the wait goes on until the deadline.
    for (ssize_t at = 0; at < n;) {
      auto* e = reinterpret_cast<inotify_event*>(buffer + at);
      if (e->len > 0 && std::string(e->name).find(fragment) != std::string::npos) return true;
      // Records vary in length: a fixed header, then len bytes of padded name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return false;
}

// A child process is killed the moment it starts to write a new cache; the
// old cache must still read back whole.
TEST(BigDataCacheKillTest, AKillDuringACacheWriteLeavesTheOldCacheReadable) {
  engine::testing::TempFolder temp;
  const std::string& folder = temp.path();
  auto options = [&] {
    engine::EngineOptions o;
    o.application.persistent_data_path = folder;
    o.application.platform = engine::RuntimePlatform::Editor;
    return o;
  };
  // This send never calls its callback, so no line is ever answered and all stay pending. It is
  // set before getInstance() because a new manager may send at once.
  auto startManager = [] {
    UseTestConfig();
    QOR::BigDataManager::options().send = [](QOR::BigData&, std::function<void(QOR::StatOutcome)>) {};
    return QOR::Singletion<QOR::BigDataManager>::getInstance();
  };
  std::vector<std::string> old;
  {
    engine::Engine engine(options());
    auto manager = startManager();
    for (const char* name : {"old-a", "old-b", "old-c"}) manager->EnqueueEvent(name, "", 0, 1, "", "", false);
    engine.StepSeconds(10.5f);
    for (const auto& p : manager->pending()) old.push_back(p.logs);
  }

  // The watch is in place before the fork, so even the child's first write is seen.
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Engine engine(options());
    auto manager = startManager();
    QOR::QORConfig::Instance()->printLog = false;
    // A large cache, so that its write takes a while.
    for (int i = 0; i < 9000; ++i) manager->EnqueueEvent("new", "", i, 1, "", "", false);
    // The child must never leave this loop: returning would run the destructor of the temporary
    // folder that the parent still uses.
    for (;;) engine.StepSeconds(10.0f);
  }
  const bool writing = AwaitFileEvent(watch, "qor_bigdata");
  // SIGKILL cannot be caught, so the child runs no destructor and saves nothing more. Killing and
  // reaping come before the assertion on writing, so a failure leaves no process behind.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(watch);
  ASSERT_TRUE(writing) << "the child never wrote a cache";
  EXPECT_TRUE(WIFSIGNALED(status));

  engine::Engine engine(options());
  auto manager = startManager();
  EXPECT_FALSE(std::filesystem::exists(folder + "/qor_bigdata.cache.unreadable.1"));
  // More lines than the old ones are allowed, as the child may have got some of its own to disk
  // before the kill. The old ones must still come first and in order.
  ASSERT_GE(manager->pending().size(), old.size());
  for (std::size_t i = 0; i < old.size(); ++i) EXPECT_EQ(manager->pending()[i].logs, old[i]);
}

}  // namespace
