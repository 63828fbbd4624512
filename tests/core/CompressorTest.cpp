/*
 * Checks gzip packing from several sides: what Compress writes is read back by Uncompress and by
 * zlib's own file reader, and a member built directly with zlib is read by Uncompress. Damaged
 * input must come back as an empty optional, so each successful result is tested with has_value or
 * compared as an optional before its contents are used. The base64 tests check the encoding alone
 * first, then the forms that wrap a whole gzip member in it.
 */
#include "core/Compressor.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using core::Compressor;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run and a failure can be repeated. The cast keeps the low 8 bits of each draw.
Bytes Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// An independent reader: zlib's own gzip file interface.
Bytes ReadWithGzFile(const Bytes& member) {
  const std::filesystem::path dir = testsupport::MakeTempDir("gz");
  const std::string path = (dir / "member.gz").string();
  {
    // The inner block closes the stream, which flushes the file before gzopen reads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(member.data()), static_cast<std::streamsize>(member.size()));
  }
  Bytes text;
  gzFile in = gzopen(path.c_str(), "rb");
  EXPECT_NE(in, nullptr);
  if (in) {
    uint8_t buffer[4096];
    // gzread returns 0 at the end of the data and a negative number on an error, so the check
    // after the loop tells a complete read from a broken one.
    int n = 0;
    while ((n = gzread(in, buffer, sizeof(buffer))) > 0) text.insert(text.end(), buffer, buffer + n);
    EXPECT_EQ(n, 0);
    gzclose(in);
  }
  std::filesystem::remove_all(dir);
  return text;
}

// A gzip member written by another writer, with an original file name and a comment in its
// header, at the best compression.
Bytes ForeignMember(const Bytes& payload) {
  z_stream s{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper.
  EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  gz_header header{};
  char name[] = "archive.json";
  char comment[] = "written elsewhere";
  header.name = reinterpret_cast<Bytef*>(name);
  header.comment = reinterpret_cast<Bytef*>(comment);
  header.os = 3;
  header.time = 1700000000;
  // Must come after deflateInit2 and before the first deflate. zlib keeps the pointer, so header,
  // name and comment have to live until the header is written.
  deflateSetHeader(&s, &header);
  // One deflate call with Z_FINISH returns Z_STREAM_END only if the whole member fits, hence a
  // buffer sized by the bound plus some slack, cut to total_out afterwards.
  Bytes out(deflateBound(&s, static_cast<uLong>(payload.size())) + 64);
  s.next_in = const_cast<Bytef*>(payload.data());
  s.avail_in = static_cast<uInt>(payload.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

TEST(CompressorTest, RoundTripsAndWritesStandardGzip) {
  struct Case {
    const char* name;
    Bytes payload;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"ascii", ToBytes("{\"mapsData\":[]}")},
      {"utf8", ToBytes("{\"名字\":\"小明的学校\",\"emoji\":\"\xF0\x9F\x8E\x92\"}")},
      {"all byte values", [] {
         Bytes b;
         for (int32_t i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
         return b;
       }()},
      {"incompressible 300k", Noise(300000, 7)},
      {"repetitive 2M", Bytes(2 * 1024 * 1024, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes member = Compressor::Compress(c.payload);
    // The fixed gzip header takes 10 bytes and the trailer 8, so no member is shorter than 18.
    ASSERT_GE(member.size(), 18u);
    // gzread passes files without this magic through unchanged, so the zlib reader alone would not
    // prove that the output is gzip.
    EXPECT_EQ(member[0], 0x1f);
    EXPECT_EQ(member[1], 0x8b);
    EXPECT_EQ(member[2], 8);  // deflate
    std::optional<Bytes> back = Compressor::Uncompress(member);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.payload);
    EXPECT_EQ(ReadWithGzFile(member), c.payload);
  }
}

TEST(CompressorTest, TextFormsKeepUtf8AsItIs) {
  const std::string text = "{\"1\":\"1001\",\"名\":\"\xE5\xAD\xA6\"}";
  const Bytes member = Compressor::Compress(std::string_view(text));
  EXPECT_EQ(Compressor::Compress(ToBytes(text)), member);
  std::optional<std::string> back = Compressor::UncompressToString(member);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

TEST(CompressorTest, ReadsAMemberOfAnotherWriter) {
  const Bytes payload = ToBytes(std::string(5000, 'x') + "end");
  std::optional<Bytes> back = Compressor::Uncompress(ForeignMember(payload));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, payload);
}

TEST(CompressorTest, BadInputFailsInsteadOfCrashing) {
  const Bytes good = Compressor::Compress(ToBytes("{\"mapsData\":[{\"key\":\"1\",\"data\":[]}]}"));
  // Copies the good member for each case, so one change never carries over into the next.
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    Bytes input;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"not gzip", ToBytes("{\"mapsData\":[]}")},
      {"magic only", {0x1f, 0x8b}},
      {"zlib stream, not gzip", [] {
         Bytes src = ToBytes("hello hello hello");
         Bytes out(compressBound(static_cast<uLong>(src.size())));
         uLongf len = static_cast<uLongf>(out.size());
         // len goes in as the capacity of out and comes back as the size written.
         compress(out.data(), &len, src.data(), static_cast<uLong>(src.size()));
         out.resize(len);
         return out;
       }()},
      {"bad method", with([](Bytes& b) { b.at(2) = 7; })},
      {"body byte flipped", with([](Bytes& b) { b.at(12) ^= 0x55; })},
      {"checksum wrong", with([](Bytes& b) { b.at(b.size() - 6) ^= 1; })},
      {"length wrong", with([](Bytes& b) { b.at(b.size() - 1) ^= 1; })},
      {"bytes after the member", with([](Bytes& b) { b.push_back(0); })},
      {"two members", with([&](Bytes& b) { b.insert(b.end(), good.begin(), good.end()); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Compressor::Uncompress(c.input).has_value());
    EXPECT_FALSE(Compressor::UncompressToString(c.input).has_value());
  }
  // Every cut of a member fails.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(Compressor::Uncompress(std::span<const uint8_t>(good.data(), cut)).has_value());
  }
}

TEST(CompressorTest, Base64MatchesTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // "f" is 01100110: its first six bits are 25, "Z", and the other two padded with zeros are 32,
  // "g". The last pair needs the alphabet with "/" rather than the URL form.
  const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Compressor::ToBase64(ToBytes(c.plain)), c.encoded);
    std::optional<Bytes> back = Compressor::FromBase64(c.encoded);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, ToBytes(c.plain));
  }
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "====", "Zm9v!A==", "=Zm9", "Zm 9v", "Zm9v\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Compressor::FromBase64(bad).has_value());
  }
}

TEST(CompressorTest, Base64FormRoundTrips) {
  for (const Bytes& payload : {Bytes{}, ToBytes("carried text"), Noise(10001, 3)}) {
    const std::string text = Compressor::CompressToString(payload);
    EXPECT_EQ(text.size() % 4, 0u);
    std::optional<Bytes> member = Compressor::FromBase64(text);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(Compressor::Uncompress(*member), payload);
    std::optional<Bytes> back = Compressor::UncompressToBytes(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, payload);
  }
  // The first text fails at the base64 step; the second decodes well and fails at the gzip step.
  EXPECT_FALSE(Compressor::UncompressToBytes("not base64!").has_value());
  EXPECT_FALSE(Compressor::UncompressToBytes(Compressor::ToBase64(ToBytes("plain, not gzip"))).has_value());
}

}  // namespace
