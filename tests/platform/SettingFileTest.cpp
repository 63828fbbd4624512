/*
 * Checks settings storage from the bottom up: 7-bit varints and texts, then the versioned
 * serializer, then the helper that saves to and loads from a file. The expected byte arrays pin
 * the stored format: three header bytes, a version, a varint count, then names and values as
 * length-prefixed texts. The file cases share one path in the fixture's data folder, so what one
 * helper saves is what the next one loads. Failures are provoked through damaged bytes, a fault
 * hook in the atomic file writer and a blocked temporary path.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Node.h"
#include "platform/setting/BinaryExtension.h"
#include "platform/setting/DefaultSetting.h"
#include "platform/setting/DefaultSettingHelper.h"
#include "platform/setting/DefaultSettingSerializer.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;
using platform::DefaultSetting;
using platform::DefaultSettingHelper;
using platform::DefaultSettingSerializer;
using platform::GameFrameworkException;
using platformtest::PlatformTest;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened reads as no bytes, the same as an empty one.
Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take raw bytes, whitespace included; formatted reading would skip it.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ---- 7-bit varints ----

class VarintTest : public PlatformTest {};

// Seven bits go into a byte, lowest group first, and the high bit says another byte follows. 300
// is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then 0x02.
TEST_F(VarintTest, UnsignedValuesAtTheGroupBoundaries) {
  struct Case {
    uint32_t value;
    Bytes bytes;
  };
  // The pairs sit on both sides of 2^7, 2^14, 2^21 and 2^28, where the encoding grows by a byte.
  // The largest value leaves 32 - 28 = 4 bits for its fifth byte, hence 0x0F.
  const Case cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {2097151, {0xFF, 0xFF, 0x7F}},
      {2097152, {0x80, 0x80, 0x80, 0x01}},
      {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
      {268435456, {0x80, 0x80, 0x80, 0x80, 0x01}},
      {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bytes out;
    BinaryWriter writer(out);
    platform::BinaryExtension::Write7BitEncodedUInt32(writer, c.value);
    EXPECT_EQ(out, c.bytes);
    BinaryReader reader(out);
    EXPECT_EQ(platform::BinaryExtension::Read7BitEncodedUInt32(reader), c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST_F(VarintTest, SignedAndWideValues) {
  Bytes out;
  BinaryWriter writer(out);
  // Negative numbers are written as their unsigned bit pattern, so -1 takes the full five bytes,
  // or ten for 64 bits, where the last byte holds the one remaining bit.
  writer.Write7BitEncodedInt32(-1);
  EXPECT_EQ(out, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
  out.clear();
  writer.Write7BitEncodedInt64(-1);
  EXPECT_EQ(out, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  // 1 << 35 has five empty groups before its set bit, so it needs a sixth byte, which the 32-bit
  // form does not allow.
  const int64_t wide[] = {0, 1, -1, INT64_MIN, INT64_MAX, int64_t{1} << 35};
  for (int64_t v : wide) {
    out.clear();
    writer.Write7BitEncodedInt64(v);
    BinaryReader reader(out);
    EXPECT_EQ(reader.Read7BitEncodedInt64(), v);
  }
  const int32_t narrow[] = {0, -1, INT32_MIN, INT32_MAX, 128};
  for (int32_t v : narrow) {
    out.clear();
    writer.Write7BitEncodedInt32(v);
    BinaryReader reader(out);
    EXPECT_EQ(reader.Read7BitEncodedInt32(), v);
  }
}

// `logged` tells the two failures apart: a malformed number is logged and thrown, while data that
// just ends is thrown without that message.
TEST_F(VarintTest, OverlongAndCutEncodingsAreRefused) {
  struct Case {
    Bytes bytes;
    bool wide;
    bool logged;
  };
  // The fifth byte starts at bit 28, so 0x10 there would be bit 32; the tenth starts at bit 63, so
  // 0x02 would be bit 64. Bytes(10, 0x80) needs its parentheses: braces would make a list of two
  // bytes.
  const Case cases[] = {
      {{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, false, true},  // a sixth byte
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x10}, false, true},        // more than 32 bits
      {{0x80, 0x80}, false, false},                          // cut short
      {{}, false, false},
      {Bytes(10, 0x80), true, true},  // an eleventh byte would follow
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, true, true},
  };
  for (const Case& c : cases) {
    // The log gathers over the whole case, so a message from an earlier round would otherwise
    // count for this one.
    ClearLog();
    BinaryReader reader(c.bytes);
    if (c.wide) {
      EXPECT_THROW(reader.Read7BitEncodedUInt64(), GameFrameworkException);
    } else {
      EXPECT_THROW(reader.Read7BitEncodedUInt32(), GameFrameworkException);
    }
    EXPECT_EQ(LoggedExact("7 bit encoded int is invalid."), c.logged) << c.bytes.size();
    // A failed read puts the position back to where it began, even after several bytes were taken.
    EXPECT_EQ(reader.GetPosition(), 0u);
  }
}

TEST_F(VarintTest, TextsLongerThanTheDataAreRefused) {
  // The prefix promises five bytes but three follow.
  const Bytes data{0x05, 'a', 'b', 'c'};
  BinaryReader reader(data);
  EXPECT_THROW(reader.ReadString(), GameFrameworkException);
  EXPECT_EQ(reader.GetPosition(), 0u);
  // Decodes to a length of -1, which must be refused before it is used as a size.
  const Bytes negative{0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  BinaryReader negativeReader(negative);
  EXPECT_THROW(negativeReader.ReadString(), GameFrameworkException);
  BinaryReader bytesReader(data);
  EXPECT_THROW(bytesReader.ReadBytes(5), GameFrameworkException);
  // Reading all four bytes after the failed request for five shows that the failure consumed
  // nothing.
  EXPECT_EQ(bytesReader.ReadBytes(4).size(), 4u);
}

TEST_F(VarintTest, EncryptedTexts) {
  const Bytes key{0x5A, 0xA5, 0x3C};
  Bytes out;
  BinaryWriter writer(out);
  platform::BinaryExtension::WriteEncryptedString(writer, "秘密 text", key);
  platform::BinaryExtension::WriteEncryptedString(writer, "", key);
  // The length counts UTF-8 bytes, not characters: two Chinese characters of three bytes each plus
  // " text" make 11.
  ASSERT_EQ(out[0], 11u);
  // The bytes on disk are not the text.
  EXPECT_EQ(std::string(out.begin() + 1, out.begin() + 12).find("text"), std::string::npos);
  EXPECT_EQ(out.back(), 0u);
  BinaryReader reader(out);
  EXPECT_EQ(platform::BinaryExtension::ReadEncryptedString(reader, key), "秘密 text");
  EXPECT_EQ(platform::BinaryExtension::ReadEncryptedString(reader, key), "");
  EXPECT_TRUE(reader.AtEnd());

  // Too long: refused, and the text itself stays out of the log.
  const std::string secret(256, 's');
  // The length is a single byte here, so 255 is the longest text. A refused text writes nothing
  // and does not throw; the 255-byte one below adds 1 + 255 = 256 bytes.
  const size_t before = out.size();
  platform::BinaryExtension::WriteEncryptedString(writer, secret, key);
  EXPECT_EQ(out.size(), before);
  EXPECT_TRUE(LoggedExact("String '<256 bytes>' is too long."));
  for (const auto& line : Lines()) EXPECT_EQ(line.text.find("ssss"), std::string::npos);
  platform::BinaryExtension::WriteEncryptedString(writer, std::string(255, 's'), key);
  EXPECT_EQ(out.size(), before + 256);
}

// ---- the serializer and the settings body ----

class SerializerTest : public PlatformTest {
 protected:
  // The read callback keeps a reference to `target`, which must therefore outlive the returned
  // serializer. No try-get callback is registered, and HeaderAndVersionChecks relies on that.
  DefaultSettingSerializer MakeSerializer(DefaultSetting& target) {
    DefaultSettingSerializer s;
    s.RegisterSerializeCallback(0, [](BinaryWriter& w, const DefaultSetting& d) {
      d.Serialize(w);
      return true;
    });
    s.RegisterDeserializeCallback(0, [&target](BinaryReader& r) {
      target.Deserialize(r);
      // The empty deleter keeps the shared pointer from deleting an object that belongs to the
      // caller.
      return std::shared_ptr<DefaultSetting>(&target, [](DefaultSetting*) {});
    });
    return s;
  }
};

TEST_F(SerializerTest, FileLayoutByteForByte) {
  DefaultSetting settings;
  DefaultSettingSerializer serializer = MakeSerializer(settings);
  Bytes empty;
  ASSERT_TRUE(serializer.Serialize(empty, settings));
  EXPECT_EQ(empty, (Bytes{0x47, 0x46, 0x53, 0x00, 0x00}));

  // Set as b, a, c but expected as a, b, c: the file is ordered by name, not by insertion. Values
  // are stored as text, so true is '1' and -5 is two characters.
  settings.SetBool("b", true);
  settings.SetInt("a", -5);
  settings.SetString("c", "中");
  Bytes three;
  ASSERT_TRUE(serializer.Serialize(three, settings));
  EXPECT_EQ(three, (Bytes{0x47, 0x46, 0x53, 0x00, 0x03,   // header, version, count
                          0x01, 'a', 0x02, '-', '5',      // names in order
                          0x01, 'b', 0x01, '1',           //
                          0x01, 'c', 0x03, 0xE4, 0xB8, 0xAD}));

  DefaultSetting longName;
  longName.SetString(std::string(128, 'n'), std::string(127, 'v'));
  Bytes longBytes;
  ASSERT_TRUE(MakeSerializer(longName).Serialize(longBytes, longName));
  // A 128-byte name needs a two-byte length and a 127-byte value still fits one: 5 + 2 + 128 + 1 +
  // 127 = 263. The value's length byte is thus at index 7 + 128 = 135.
  ASSERT_EQ(longBytes.size(), 5u + 2 + 128 + 1 + 127);
  EXPECT_EQ(longBytes[5], 0x80);
  EXPECT_EQ(longBytes[6], 0x01);
  EXPECT_EQ(longBytes[7 + 128], 0x7F);
}

TEST_F(SerializerTest, ReadingBackFillsTheSameObject) {
  DefaultSetting source;
  // The floats are compared exactly after the round trip, so their text form must carry enough
  // digits to give back the same value.
  source.SetFloat("f", 0.1f);
  source.SetFloat("tiny", 1e-7f);
  source.SetInt("max", INT32_MAX);
  source.SetString("empty", "");
  Bytes bytes;
  ASSERT_TRUE(MakeSerializer(source).Serialize(bytes, source));
  DefaultSetting target;
  // Must be gone afterwards: reading replaces the contents and does not merge into them.
  target.SetString("stale", "x");
  std::shared_ptr<DefaultSetting> read = MakeSerializer(target).Deserialize(bytes);
  EXPECT_EQ(read.get(), &target);
  EXPECT_EQ(target.GetAllSettingNames(), (std::vector<std::string>{"empty", "f", "max", "tiny"}));
  EXPECT_EQ(target.GetFloat("f"), 0.1f);
  EXPECT_EQ(target.GetFloat("tiny"), 1e-7f);
  EXPECT_EQ(target.GetInt("max"), INT32_MAX);
  // A stored empty text counts as present, so the default is not used.
  EXPECT_EQ(target.GetString("empty", "default"), "");
}

TEST_F(SerializerTest, HeaderAndVersionChecks) {
  DefaultSetting settings;
  DefaultSettingSerializer serializer = MakeSerializer(settings);

  // Another header is reported and reading goes on.
  const Bytes wrongHeader{'G', 'F', 0x01, 0x00, 0x01, 0x01, 'k', 0x01, 'v'};
  ASSERT_NE(serializer.Deserialize(wrongHeader), nullptr);
  // The unprintable third byte appears in the message as an escape, not raw.
  EXPECT_TRUE(LoggedExact("Header is invalid, need 'GFS', current 'GF\\x01'."));
  EXPECT_EQ(settings.GetString("k"), "v");

  const Bytes unknownVersion{0x47, 0x46, 0x53, 0x07, 0x00};
  EXPECT_THROW(serializer.Deserialize(unknownVersion), GameFrameworkException);
  EXPECT_TRUE(LoggedExact("Deserialize callback '7' is not exist."));

  // The third argument asks for a version explicitly instead of taking the latest.
  Bytes out;
  EXPECT_THROW(serializer.Serialize(out, settings, 3), GameFrameworkException);
  EXPECT_TRUE(LoggedExact("Serialize callback '3' is not exist."));

  std::any value;
  // Without a try-get callback for the version the answer is false, not an exception, and `value`
  // stays unset.
  EXPECT_FALSE(serializer.TryGetValue(Bytes{0x47, 0x46, 0x53, 0x00, 0x00}, "k", value));
  EXPECT_FALSE(value.has_value());
}

TEST_F(SerializerTest, RegistrationRules) {
  DefaultSettingSerializer serializer;
  Bytes out;
  DefaultSetting settings;
  EXPECT_THROW(serializer.Serialize(out, settings), GameFrameworkException);
  EXPECT_TRUE(LoggedExact("No serialize callback registered."));

  // Writes no body, so the output below is just the header and the version.
  auto writer = [](BinaryWriter&, const DefaultSetting&) { return true; };
  // Registered in falling order to show that the latest version is the highest number, not the
  // last one added.
  serializer.RegisterSerializeCallback(2, writer);
  serializer.RegisterSerializeCallback(1, writer);
  EXPECT_EQ(serializer.GetLatestSerializeCallbackVersion(), 2);
  out.clear();
  ASSERT_TRUE(serializer.Serialize(out, settings));
  EXPECT_EQ(out, (Bytes{0x47, 0x46, 0x53, 0x02}));

  // A null callback is logged and does not throw, unlike a missing one at serialize time.
  serializer.RegisterSerializeCallback(4, nullptr);
  serializer.RegisterDeserializeCallback(0, nullptr);
  serializer.RegisterTryGetValueCallback(0, nullptr);
  EXPECT_TRUE(LoggedExact("Serialize callback is invalid."));
  EXPECT_TRUE(LoggedExact("Deserialize callback is invalid."));
  EXPECT_TRUE(LoggedExact("Try get value callback is invalid."));
}

TEST_F(SerializerTest, SettingValuesAsText) {
  DefaultSetting settings;
  settings.SetString("two", "2");
  settings.SetString("word", "abc");
  settings.SetString("spaced", " 12 ");
  EXPECT_TRUE(settings.GetBool("two"));
  EXPECT_EQ(settings.GetInt("spaced"), 12);
  EXPECT_THROW(settings.GetInt("word"), platform::FormatException);
  // The default covers a missing name, not a value that cannot be parsed.
  EXPECT_THROW(settings.GetBool("word", false), platform::FormatException);
  EXPECT_THROW(settings.GetFloat("word"), platform::FormatException);

  ClearLog();
  // Without a default a missing name gives 0 and a log line; with one, as below, it stays silent.
  EXPECT_EQ(settings.GetInt("missing"), 0);
  EXPECT_TRUE(LoggedExact("Setting 'missing' is not exist."));
  ClearLog();
  EXPECT_EQ(settings.GetInt("missing", 9), 9);
  EXPECT_TRUE(settings.GetBool("missing", true));
  EXPECT_TRUE(Lines().empty());

  EXPECT_FALSE(settings.RemoveSetting("missing"));
  EXPECT_EQ(settings.Count(), 3);
  EXPECT_THROW(settings.GetAllSettingNames(nullptr), GameFrameworkException);
  // The old entry must vanish: the list is replaced, not appended to.
  std::vector<std::string> names{"old"};
  settings.GetAllSettingNames(&names);
  EXPECT_EQ(names, (std::vector<std::string>{"spaced", "two", "word"}));
}

// ---- the settings file ----

class SettingFileTest : public PlatformTest {
 protected:
  // A new node per call gives a helper with settings of its own, so it sees another helper's
  // values through the file alone.
  DefaultSettingHelper* NewHelper() {
    engine::Node* node = engine::Node::Create("Settings");
    return node->AddComponent<DefaultSettingHelper>();
  }
  std::filesystem::path FilePath() { return dataDir / DefaultSettingHelper::SettingFileName; }
  // A file with a few settings, as the helper saves it.
  Bytes GoodFile() {
    DefaultSettingHelper* helper = NewHelper();
    helper->SetInt("App_Language5", 2);
    helper->SetBool("Music", false);
    helper->SetFloat("Volume", 0.75f);
    helper->SetString("Name", "小明");
    // EXPECT, because ASSERT returns without a value and would not compile in a function that
    // returns Bytes.
    EXPECT_TRUE(helper->Save());
    return ReadAll(FilePath());
  }
};

TEST_F(SettingFileTest, SaveAndLoadRoundTrip) {
  DefaultSettingHelper* helper = NewHelper();
  EXPECT_EQ(helper->GetFilePath(), FilePath().string());
  // A missing file is a normal first start and loads as success; an existing file of zero bytes
  // counts as damaged, see below.
  EXPECT_TRUE(helper->Load());  // no file yet
  EXPECT_EQ(helper->Count(), 0);
  helper->SetInt("App_Language5", 1);
  helper->SetBool("Music", true);
  helper->SetFloat("Volume", 0.3f);
  helper->SetString("Name", "Ann");
  ASSERT_TRUE(helper->Save());
  // Readable and writable by the owner, with no rights for group or others.
  EXPECT_EQ((std::filesystem::status(FilePath()).permissions() & std::filesystem::perms::all),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(std::filesystem::exists(FilePath().string() + ".tmp"));

  DefaultSettingHelper* again = NewHelper();
  ASSERT_TRUE(again->Load());
  EXPECT_EQ(again->GetAllSettingNames(), (std::vector<std::string>{"App_Language5", "Music", "Name", "Volume"}));
  EXPECT_EQ(again->GetInt("App_Language5"), 1);
  EXPECT_TRUE(again->GetBool("Music"));
  EXPECT_EQ(again->GetFloat("Volume"), 0.3f);
  EXPECT_EQ(again->GetString("Name"), "Ann");

  // Saved again unchanged, the file is the same bytes.
  const Bytes first = ReadAll(FilePath());
  // Holds because the names are ordered and a loaded number turns back into the same text.
  ASSERT_TRUE(again->Save());
  EXPECT_EQ(ReadAll(FilePath()), first);
  EXPECT_EQ(CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(SettingFileTest, DamagedFilesGiveDefaults) {
  const Bytes good = GoodFile();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Both entries are named "a". The later arrays spoil the count: six varint bytes, then INT32_MAX
  // with no entries behind it, then -1.
  Bytes repeated{0x47, 0x46, 0x53, 0x00, 0x02, 0x01, 'a', 0x01, '1', 0x01, 'a', 0x01, '2'};
  Bytes badVarint{0x47, 0x46, 0x53, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  Bytes hugeCount{0x47, 0x46, 0x53, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07};
  Bytes negativeCount{0x47, 0x46, 0x53, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  std::vector<Case> cases = {
      {"empty", {}},
      {"unknown version", {0x47, 0x46, 0x53, 0x01, 0x00}},
      {"repeated name", repeated},
      {"bad varint", badVarint},
      {"huge count", hugeCount},
      {"negative count", negativeCount},
      {"garbage", Bytes(64, 0xEE)},
  };
  // Every cut of a good file.
  for (size_t n = 0; n < good.size(); ++n) {
    // `n` stops one short of the full size, since the whole file would load properly.
    cases.push_back({"cut", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.bytes.size()));
    WriteAll(FilePath(), c.bytes);
    ClearLog();
    DefaultSettingHelper* helper = NewHelper();
    // Put in memory first to show that a failed load drops earlier settings too: Count() is 0
    // afterwards.
    helper->SetString("before", "x");
    EXPECT_FALSE(helper->Load());
    EXPECT_EQ(helper->Count(), 0);
    EXPECT_EQ(helper->GetInt("App_Language5", 0), 0);
    EXPECT_TRUE(LoggedContaining("is damaged", engine::LogLevel::Error));
    // Set aside for a look later; the next save starts a fresh file.
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    // The copy matches the rejected bytes exactly, and each round replaces the copy left by the
    // round before.
    EXPECT_EQ(ReadAll(FilePath().string() + ".damaged"), c.bytes);
    EXPECT_TRUE(helper->Save());
    EXPECT_EQ(ReadAll(FilePath()), (Bytes{0x47, 0x46, 0x53, 0x00, 0x00}));
  }
}

TEST_F(SettingFileTest, AFailedSaveKeepsTheOldFile) {
  const Bytes good = GoodFile();
  DefaultSettingHelper* helper = NewHelper();
  ASSERT_TRUE(helper->Load());
  helper->SetString("Name", "changed");
  struct Case {
    bool beforeRename;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    ClearLog();
    // The hook fails either while data is being written (false) or when the new file is complete
    // but not yet renamed (true). Until the rename the old file is untouched.
    engine::AtomicFile::SetFaultHookForTests([&](size_t, bool beforeRename) {
      if (beforeRename == c.beforeRename) throw std::runtime_error("disk full");
    });
    // The exception must not escape Save(); it becomes false and a log line.
    EXPECT_FALSE(helper->Save());
    EXPECT_TRUE(LoggedContaining("the old file is kept", engine::LogLevel::Error));
    EXPECT_EQ(ReadAll(FilePath()), good);
    EXPECT_FALSE(std::filesystem::exists(FilePath().string() + ".tmp"));
  }
  // The hook refers to the loop's variables, which are gone now, so it has to be removed before
  // the next save. The helper still holds "changed", so saving again is enough.
  engine::AtomicFile::SetFaultHookForTests(nullptr);
  ASSERT_TRUE(helper->Save());
  DefaultSettingHelper* again = NewHelper();
  ASSERT_TRUE(again->Load());
  EXPECT_EQ(again->GetString("Name"), "changed");
}

TEST_F(SettingFileTest, ACrashDuringASaveLeavesTheOldFile) {
  // The fast style forks right here, so the child has this helper and this folder. The threadsafe
  // style would run the case again from its start in a new process.
  GTEST_FLAG_SET(death_test_style, "fast");
  const Bytes good = GoodFile();
  DefaultSettingHelper* helper = NewHelper();
  ASSERT_TRUE(helper->Load());
  // Big enough to need several chunks.
  helper->SetString("Big", std::string(3 * engine::AtomicFile::ChunkSize, 'b'));
  struct Case {
    bool beforeRename;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    // _exit skips destructors and exit handlers, so nothing tidies up, much like a real crash.
    // Code 7 proves the hook fired; 0 would mean the save ran to its end. The hook is set in the
    // child, so the parent's later saves run without it.
    EXPECT_EXIT(
        {
          engine::AtomicFile::SetFaultHookForTests([&](size_t written, bool beforeRename) {
            // The process dies with part (or all) of the new file written.
            if (beforeRename == c.beforeRename && written > 0) _exit(7);
          });
          helper->Save();
          _exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(ReadAll(FilePath()), good);
    // A new helper is needed because the parent's `helper` still holds "Big" in memory; this one
    // shows what is really on disk.
    DefaultSettingHelper* after = NewHelper();
    ASSERT_TRUE(after->Load());
    EXPECT_EQ(after->GetString("Name"), "小明");
    EXPECT_FALSE(after->HasSetting("Big"));
  }
  // The left-over temporary file does not stand in the way of the next save.
  ASSERT_TRUE(helper->Save());
  DefaultSettingHelper* last = NewHelper();
  ASSERT_TRUE(last->Load());
  EXPECT_TRUE(last->HasSetting("Big"));
}

TEST_F(SettingFileTest, AnUnwritableFolderFailsTheSave) {
  DefaultSettingHelper* helper = NewHelper();
  helper->SetInt("a", 1);
  // The temporary file's place is taken by a folder.
  std::filesystem::create_directories(FilePath().string() + ".tmp");
  // A folder in that place blocks the write even for root, whom permission bits would not stop.
  EXPECT_FALSE(helper->Save());
  EXPECT_TRUE(LoggedContaining("cannot save", engine::LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

}  // namespace
