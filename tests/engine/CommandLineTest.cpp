/*
 * Feeds argument lists to CommandLine::Parse and checks the result it returns: ok with filled
 * options, or not ok with an error text. The accepted runs cover the defaults, one scripted run
 * using most options, and help. The refused runs sit in a table that pairs each argument list with
 * its exact message, so rewording a message in the parser means changing the table too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CommandLine.h"

using engine::CommandLine;
using engine::CommandLineResult;

namespace {

TEST(CommandLine, DefaultsWithNoArguments) {
  CommandLineResult r = CommandLine::Parse({});
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.options.headless);
  // 0 can only mean that no count was given, because an explicit "--frames 0" is refused.
  EXPECT_EQ(r.options.frames, 0);
  EXPECT_EQ(r.options.fixedDeltaTime, 0.0f);
  // The seed is optional rather than defaulting to 0, since 0 is itself an accepted seed.
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_TRUE(r.options.screenshots.empty());
}

TEST(CommandLine, ReadsAScriptedRun) {
  // Mixes the two spellings, "--name value" and "--name=value". The seed is 2^64-1, the largest
  // accepted, and 29 is the last frame of a 30-frame run because frames count from 0.
  CommandLineResult r = CommandLine::Parse({"--headless", "--frames", "30", "--fixed-dt=0.0166667", "--seed",
                                            "18446744073709551615", "--data-dir", "/tmp/d", "--content-dir=/tmp/c",
                                            "--script", "in.script", "--screenshot", "a@b.png@0", "--screenshot",
                                            "shot.png@29", "--size", "640x480"});
  ASSERT_TRUE(r.ok) << r.error;
  const engine::CommandLineOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_FLOAT_EQ(o.fixedDeltaTime, 0.0166667f);
  EXPECT_EQ(o.seed.value(), 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "/tmp/c");
  EXPECT_EQ(o.scriptPath, "in.script");
  // Must be fatal, as the lines below index both entries.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].path, "a@b.png");  // the last '@' splits
  EXPECT_EQ(o.screenshots[0].frame, 0);
  EXPECT_EQ(o.screenshots[1].path, "shot.png");
  EXPECT_EQ(o.screenshots[1].frame, 29);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
}

TEST(CommandLine, HelpIsAnOption) {
  EXPECT_TRUE(CommandLine::Parse({"--help"}).options.help);
  EXPECT_TRUE(CommandLine::Parse({"-h"}).options.help);
  EXPECT_NE(CommandLine::Usage("schoolplay").find("--screenshot FILE@N"), std::string::npos);
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  // Several rows sit just past a limit: 18446744073709551616 is 2^64, one above the largest seed,
  // and a.png@10 asks for frame 10 of a run whose frames are 0 to 9. "3x" shows that a number must
  // use up its whole text, and "--data-dir=" that an empty value counts as a missing one.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "0"}, "--frames: '0' is not a positive whole number"},
      {{"--frames", "-3"}, "--frames: '-3' is not a positive whole number"},
      {{"--frames", "3x"}, "--frames: '3x' is not a positive whole number"},
      {{"--frames", "99999999999"}, "--frames: '99999999999' is not a positive whole number"},
      {{"--fixed-dt", "0"}, "--fixed-dt: '0' is not a number of seconds above 0 and at most 1"},
      {{"--fixed-dt", "inf"}, "--fixed-dt: 'inf' is not a number of seconds above 0 and at most 1"},
      {{"--fixed-dt", "2"}, "--fixed-dt: '2' is not a number of seconds above 0 and at most 1"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 2^64-1"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is not a whole number from 0 to 2^64-1"},
      {{"--data-dir"}, "--data-dir needs a path"},
      {{"--data-dir="}, "--data-dir needs a path"},
      {{"--script"}, "--script needs a path"},
      {{"--screenshot", "shot.png"}, "--screenshot: 'shot.png' is not FILE@FRAME"},
      {{"--screenshot", "@3"}, "--screenshot: '@3' is not FILE@FRAME"},
      {{"--screenshot", "a.png@-1"}, "--screenshot: frame '-1' is not a whole number from 0"},
      {{"--frames", "10", "--screenshot", "a.png@10"},
       "--screenshot a.png@10: the run stops after 10 frames (the last is 9)"},
      {{"--size", "1280"}, "--size: '1280' is not WIDTHxHEIGHT with sides from 1 to 8192"},
      {{"--size", "0x720"}, "--size: '0x720' is not WIDTHxHEIGHT with sides from 1 to 8192"},
      {{"--size", "20000x10"}, "--size: '20000x10' is not WIDTHxHEIGHT with sides from 1 to 8192"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = CommandLine::Parse(c.args);
    // Naming the first argument in a failure needs a non-empty list in each row.
    EXPECT_FALSE(r.ok) << c.args[0];
    EXPECT_EQ(r.error, c.expected) << c.args[0];
  }
}

}  // namespace
