// The cloud record's decoder takes text from another device or a server.
#include <gtest/gtest.h>

#include <string>

#include "state/CloudRecord.h"

namespace tl {
namespace {

std::string Nested(const std::string& open, const std::string& close, int depth,
                   const std::string& inner = "1") {
  std::string s;
  s.reserve((open.size() + close.size()) * depth + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(CloudRecordDecoder, DeepNestingIsRefusedWithoutRecursion) {
  // Under an unknown key, in objects and in arrays; far deeper than any stack.
  for (int depth : {40, 5000, 200000}) {
    JsonDataClass r;
    EXPECT_FALSE(ParseCloudRecord("{\"x\":" + Nested("{\"a\":", "}", depth) + "}", r)) << depth;
    EXPECT_FALSE(ParseCloudRecord("{\"x\":" + Nested("[", "]", depth) + "}", r)) << depth;
    EXPECT_FALSE(ParseCloudRecord(Nested("[", "]", depth), r)) << depth;
  }
  // Shallow unknown values are still ignored.
  JsonDataClass r;
  EXPECT_TRUE(ParseCloudRecord("{\"x\":" + Nested("{\"a\":", "}", 10) + ",\"fishCoin\":7}", r));
  EXPECT_EQ(r.fishCoin, 7);
}

TEST(CloudRecordDecoder, ManyUnknownKeysAndLongListsAreReadInOnePass) {
  // 200,000 unknown keys (the record is read as a stream, keeping none of
  // them), and a list far longer than the levels keeps only the levels.
  std::string text = "{";
  for (int i = 0; i < 200000; ++i) text += "\"k" + std::to_string(i) + "\":[" + "1],";
  text += "\"FishLevelCount_List\":[";
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 7) + ",";
  text += "1],\"fishcountLimit\":90}";
  JsonDataClass r;
  ASSERT_TRUE(ParseCloudRecord(text, r));
  EXPECT_EQ(r.fishcountLimit, 90);
  ASSERT_EQ(r.FishLevelCount_List.size(), static_cast<size_t>(kFishLevelCount));
  EXPECT_EQ(r.FishLevelCount_List[8], 1);
}

TEST(CloudRecordDecoder, ViewSizeMustBeOneTheCameraCanTake) {
  struct Case {
    const char* text;
    bool ok;
    float size;
  } cases[] = {
      {"{\"orthographicSize\":3.1}", true, 3.1f},
      {"{\"orthographicSize\":2.3}", true, 2.3f},
      {"{\"orthographicSize\":5}", true, 5.0f},
      {"{\"orthographicSize\":1e39}", false, 0},  // finite as a double, infinite as a float
      {"{\"orthographicSize\":-1e39}", false, 0},
      {"{\"orthographicSize\":3.4028235e38}", false, 0},
      {"{\"orthographicSize\":1e999}", false, 0},
      {"{\"orthographicSize\":0}", false, 0},
      {"{\"orthographicSize\":-3.1}", false, 0},
      {"{\"orthographicSize\":5.5}", false, 0},
      {"{\"orthographicSize\":1e-50}", false, 0},
      {"{\"orthographicSize\":null}", false, 0},
      {"{\"orthographicSize\":\"3.1\"}", false, 0},
  };
  for (const Case& c : cases) {
    JsonDataClass r;
    EXPECT_EQ(ParseCloudRecord(c.text, r), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(r.orthographicSize, c.size) << c.text;
      // What was accepted writes back as a record that reads again.
      JsonDataClass again;
      EXPECT_TRUE(ParseCloudRecord(CloudRecordToString(r), again)) << c.text;
    }
  }
}

TEST(CloudRecordDecoder, ValuesOfTheWrongShapeAreRefused) {
  for (const char* bad :
       {"{\"fishcountLimit\":2147483648}", "{\"fishcountLimit\":1.5}",
        "{\"fishCoin\":9223372036854775808}", "{\"fishCoin\":[1]}",
        "{\"FishLevelCount_List\":[1,[2]]}", "{\"FishLevelCount_List\":[1,{}]}",
        "{\"FishLevelCount_List\":{\"a\":1}}", "{\"FishLevelCount_List\":[2147483648]}",
        "{\"fishCoin\":1} x", "{\"fishCoin\":1", "7", "\"text\"", "null", "{\"a\" 1}"}) {
    JsonDataClass r;
    EXPECT_FALSE(ParseCloudRecord(bad, r)) << bad;
  }
  JsonDataClass r;
  ASSERT_TRUE(ParseCloudRecord(
      "{\"fishCoin\":9223372036854775807,\"x\":{\"fishCoin\":\"no\"},\"FishLevelCount_List\":[]}",
      r));
  EXPECT_EQ(r.fishCoin, INT64_MAX);
  EXPECT_TRUE(r.FishLevelCount_List.empty());
}

// Values the game itself can never hold are refused, so a load cannot put
// them into the purse or the aquarium.
TEST(CloudRecordDecoder, ValuesOutsideWhatTheGameReachesAreRefused) {
  std::string pastTheLevels;
  for (int i = 0; i < 79; ++i) pastTheLevels += "0,";
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"{\"fishCoin\":-9223372036854775808}", false},
      {"{\"fishCoin\":-1}", false},
      {"{\"fishCoin\":0}", true},
      {"{\"fishcountLimit\":2147483647}", false},
      {"{\"fishcountLimit\":-1}", false},
      {"{\"fishcountLimit\":1001}", false},
      {"{\"fishcountLimit\":1000}", true},
      {"{\"FishLevelCount_List\":[2147483647]}", false},
      {"{\"FishLevelCount_List\":[3,-1]}", false},
      {"{\"FishLevelCount_List\":[1000]}", true},
      {"{\"FishLevelCount_List\":[1,1001]}", false},
      {"{\"FishLevelCount_List\":[" + pastTheLevels + "5000]}", false},  // checked, not kept
  };
  for (const Case& c : cases) {
    JsonDataClass r;
    EXPECT_EQ(ParseCloudRecord(c.text, r), c.ok) << c.text;
  }
}

}  // namespace
}  // namespace tl
