/*
 * Script text is parsed from memory and the resulting commands, waits and start lines are compared
 * with what was written; no command is run. A successful parse leaves the commands ordered by part
 * and then by time or frame, with ties in file order, while start lines and waits stay in the
 * order of the file. A refused parse returns false and explains itself in the error string, which
 * the tests search for a fragment rather than compare whole. Successful parses are asserted,
 * because the checks after them index into the result.
 */
#include "app/script.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(Script, ParsesCommandsInTimeOrderWithTheirArguments) {
  app::Script s;
  std::string error;
  ASSERT_TRUE(app::parseScript("# warm-up\n"
                               "2 quit\n"
                               "0.5 tap Canvas/Menu/Play Button   # taps\n"
                               "0.5 press Jump\n"
                               "1 call Player Vont_GameManager.updateObjective\n"
                               "1 call \"Main Camera\" OrbitCam_Simple.Set {\"x\": 2}\n"
                               "1.5 pref-text Name Robo Cop\n"
                               "\n"
                               "1.5 axis Horizontal -1\n"
                               "1.6 axis Vertical 1 key\n"
                               "1.75 pointer move 2 180.5 560\n",
                               s, error))
      << error;
  // Eleven lines give nine commands, as the comment line and the blank line add none. The
  // assertion also keeps the indexing below in range.
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_EQ(s.commands[0].name, "tap");
  // A tap takes the rest of the line as one path, so the spaces inside it need no quotes; the
  // trailing comment and the blanks before it are dropped.
  EXPECT_EQ(s.commands[0].args, (std::vector<std::string>{"Canvas/Menu/Play Button"}));
  EXPECT_EQ(s.commands[1].name, "press") << "equal times keep file order";
  // A call without an argument has two entries, not an empty third one.
  EXPECT_EQ(s.commands[2].args.size(), 2u);
  EXPECT_EQ(s.commands[3].args, (std::vector<std::string>{"Main Camera", "OrbitCam_Simple.Set", "{\"x\": 2}"}))
      << "quotes group words; a call's argument is kept as written";
  // The first word is the key and the rest of the line is the text, again without quotes.
  EXPECT_EQ(s.commands[4].args[1], "Robo Cop");
  EXPECT_EQ(s.commands[6].args, (std::vector<std::string>{"Vertical", "1", "key"})) << "written as keys write it";
  EXPECT_EQ(s.commands[7].args, (std::vector<std::string>{"move", "2", "180.5", "560"}));
  EXPECT_EQ(s.commands[8].name, "quit");
  EXPECT_EQ(s.commands[8].line, 2);
}

// One script line and a fragment that its error message has to contain.
struct BadLine {
  const char* text;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failing case would print the struct as raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << '"' << b.text << "\" refused with \"" << b.error << '"'; }

class BadScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScript, IsRefusedWithItsLineNumber) {
  app::Script s;
  std::string error;
  EXPECT_FALSE(app::parseScript(std::string("0 press A\n") + GetParam().text, s, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The number cases sit just outside what is accepted: 99999999999 is above the 32-bit limit of
// 2147483647, 1e39 is above the largest float of about 3.4e38, and 1e10 and 0x10 are not plain
// decimal whole numbers. Where a word is optional, as in axis, both a wrong word and a surplus one
// are refused.
INSTANTIATE_TEST_SUITE_P(Lines, BadScript,
                         ::testing::Values(BadLine{"1 jump", "unknown command"}, BadLine{"soon press A", "not a time"},
                                           BadLine{"-1 press A", "not a time"}, BadLine{"1", "AT COMMAND"},
                                           BadLine{"1 press", "takes 1"}, BadLine{"1 press A B", "takes 1"},
                                           BadLine{"1 axis X fast", "needs a number"},
                                           BadLine{"1 call Player updateObjective", "TYPE.METHOD"},
                                           BadLine{"1 network wifi", "offline, carrier or lan"},
                                           BadLine{"1 quit now", "takes 0"},
                                           BadLine{"1 pointer press 0 10 10", "down, move or up"},
                                           BadLine{"1 pointer down 0 left 10", "needs numbers"},
                                           BadLine{"1 pointer down 0 10", "takes 4"}, BadLine{"1 tap \"Open", "quote"},
                                           // Numbers are plain decimal and fit where they are stored.
                                           BadLine{"0x10 press A", "not a time"}, BadLine{"inf press A", "not a time"},
                                           BadLine{"1 pref-int Reward 1e10", "32-bit whole number"},
                                           BadLine{"1 pref-int Reward 99999999999", "32-bit whole number"},
                                           BadLine{"1 pref-int Reward 0x10", "32-bit whole number"},
                                           BadLine{"1 pref-float Speed 1e39", "range of a float"},
                                           BadLine{"1 axis X nan", "needs a number"},
                                           BadLine{"1 axis X 1 pad", "'key' or nothing"},
                                           BadLine{"1 axis X 1 key more", "takes 2"},
                                           BadLine{"1 pointer down 1.5 10 10", "whole number for ID"},
                                           BadLine{"@-3 press A", "frame number"}, BadLine{"@x press A", "frame number"},
                                           BadLine{"@3 press A", "not both"}, BadLine{"1 frame-time 0", "above 0"},
                                           BadLine{"1 screen wide 720", "width and a height"},
                                           BadLine{"start colour red", "expected 'start"},
                                           BadLine{"start seed lots", "whole number"},
                                           BadLine{"start pref-int Reward", "takes 2"}));

}  // namespace

namespace {

TEST(ScriptParts, OnSceneLinesSplitTheScriptIntoPartsTimedFromTheirScene) {
  app::Script s;
  std::string error;
  ASSERT_TRUE(app::parseScript("2 press A\n"
                               "on scene Main Menu\n"
                               "1 tap Play\n"
                               "0.5 press B\n"
                               "on scene Level\n"
                               "0 quit\n",
                               s, error))
      << error;
  // Part 0 needs no wait, so wait i opens part i + 1: two waits here make three parts.
  EXPECT_EQ(s.waits, (std::vector<app::ScriptWait>{{"scene", {{"name", "Main Menu"}}}, {"scene", {{"name", "Level"}}}}))
      << "the name is the rest of the line";
  std::vector<std::pair<size_t, std::string>> order;
  for (auto& c : s.commands) order.emplace_back(c.part, c.name);
  // Times compare only inside a part. The press at 2 s in part 0 stays ahead of the one at 0.5 s
  // in part 1, which in turn moves ahead of the tap at 1 s written above it.
  EXPECT_EQ(order, (std::vector<std::pair<size_t, std::string>>{{0, "press"}, {1, "press"}, {1, "tap"}, {2, "quit"}}))
      << "by part, then by time within each part";
  // The same Script is parsed into again, and the waits then hold just these two, so a new parse
  // replaces the earlier result. Quotes let a field's value hold a space, and an event without
  // fields gets an empty list.
  ASSERT_TRUE(app::parseScript("on download state=done url=\"http://h/a b\"\non panel\n", s, error)) << error;
  EXPECT_EQ(s.waits, (std::vector<app::ScriptWait>{{"download", {{"state", "done"}, {"url", "http://h/a b"}}},
                                                   {"panel", {}}}))
      << "any trace event, with fields to match";
  // In order: a scene without a name, a word that is not FIELD=VALUE, no event at all, and a value
  // without a field name. The message shows the expected form in all four cases.
  for (const char* bad : {"on scene\n", "on level 3\n", "on\n", "on download =done\n"}) {
    EXPECT_FALSE(app::parseScript(bad, s, error)) << bad;
    EXPECT_NE(error.find("on scene NAME"), std::string::npos) << error;
  }
}

}  // namespace

namespace {

TEST(ScriptRecordings, FramesAndStartLinesParse) {
  app::Script s;
  std::string error;
  ASSERT_TRUE(app::parseScript("start seed 42\n"
                               "start pref-text Name Robo Cop\n"
                               "start scene ControlsDemo\n"
                               "@12 press Jump\n"
                               "@0 frame-time 0.016\n"
                               "@0 screen 800 600\n",
                               s, error))
      << error;
  // A start line is split as a command is, its name first, so the text after the key stays one
  // argument: "Robo Cop".
  EXPECT_EQ(s.start, (std::vector<std::vector<std::string>>{
                         {"seed", "42"}, {"pref-text", "Name", "Robo Cop"}, {"scene", "ControlsDemo"}}));
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].name, "frame-time") << "in frame order, equal frames in file order";
  EXPECT_EQ(s.commands[1].name, "screen");
  // Written first but due last: frame 12 sorts behind the two lines for frame 0.
  EXPECT_EQ(s.commands[2].frame, 12);
}

}  // namespace
