#include <gtest/gtest.h>
#include <json/value.h>

#include "exchange/json_writer.h"
#include "exchange/lenient_json.h"

namespace TQ_QUARVEL {
namespace {

TEST(LenientJson, ConvertsEveryTypeWithoutThrowing) {
  const struct {
    const char* json;
    int32_t number;
    bool truth;
    const char* text;
  } kCases[] = {
      {"null", 0, false, ""},
      {"0", 0, false, ""},
      {"-5", -5, true, ""},
      {"4294967295", -1, true, ""},
      {"18446744073709551615", -1, true, ""},
      {"-2.9", -2, true, ""},
      {"0.5", 0, true, ""},
      {"1e300", 0, true, ""},
      {"true", 1, true, "true"},
      {"false", 0, false, "false"},
      {R"("")", 0, false, ""},
      {R"("0")", 0, true, "0"},
      {R"(" -12abc")", -12, true, " -12abc"},
      {R"("abc")", 0, true, "abc"},
      {R"("0x1a")", 26, true, "0x1a"},
      {R"("0X7fffffff")", INT32_MAX, true, "0X7fffffff"},
      {R"("0x")", 0, true, "0x"},
      {R"("7\u0000x")", 7, true, "7"},
      {"[]", 0, false, ""},
      {"[0]", 0, true, ""},
      {R"({"a":1})", 0, true, ""},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.json);
    const Json::Value value = ReadJsonText(test.json);
    EXPECT_EQ(AsInt(value), test.number);
    EXPECT_EQ(AsBool(value), test.truth);
    EXPECT_EQ(AsString(value), test.text);
  }
}

TEST(JsonWriter, WritesTheSpacedFormInByteOrder) {
  Json::Value root = ReadJsonText(R"({"opt":0.1,"b":{},"é":4294967295,"AddRet":[],"433":[-1,true,null]})");
  root["Gaps"][2] = "x";
  EXPECT_EQ(WriteJsonText(root),
            R"({ "433" : [ -1, true, null ], "AddRet" : [  ], "Gaps" : [ null, null, "x" ], "b" : {  }, )"
            R"("opt" : 0.1, "é" : 4294967295 })"
            "\n");
}

TEST(JsonWriter, EscapesOnlyQuotesBackslashesAndControlCharacters) {
  Json::Value root;
  root["a\"b"] = "\"\\\n\t\x1f /\x7f\xff";
  EXPECT_EQ(WriteJsonText(root), "{ \"a\\\"b\" : \"\\\"\\\\\\n\\t\\u001f /\x7f\xff\" }\n");
}

}  // namespace
}  // namespace TQ_QUARVEL
