/*
 * Checks how JSON text is read into Json and how JsonDump turns it into engine values and back.
 * Reading is strict about how a value is written and answers with the caller's fallback instead of
 * failing, while dumping converts some values and drops others. Several expected results therefore
 * differ between the two for the same input, such as a repeated name or a string of digits.
 */
#include <gmock/gmock.h>
#include <rapidjson/document.h>

#include "core/Json.h"
#include "core/JsonDump.h"

using namespace engine;
using testing::ElementsAre;

namespace {

TEST(Json, ReadsByPathAndByHowAValueIsWritten) {
    const Json json = Json::fromText(R"({"a": {"b": {"n": 7, "n": 8}}, "whole": 2, "real": 2.0, "wide": 3000000000,
        "digits": "2", "text": "  two   words \n", "size": {"width": 100, "height": 2.5}, "list": [1, "x", 3]})");
    // Of two members with one name the first is read: 7, not 8. The dump below keeps the last.
    EXPECT_EQ(json.getInt(4, {"a", "b", "n"}), 7);
    // None of these is a whole number that fits an int: 2.0 is written as a real, 3000000000
    // exceeds 2147483647, and "2" is a string.
    for (const char* key : {"real", "wide", "digits", "a", "absent"}) EXPECT_EQ(json.getInt(4, key), 4) << key;
    EXPECT_EQ(json.getInt(4, {"text", "n"}), 4);
    // getDouble() refuses a number written without a fraction; getNumber() takes either form.
    EXPECT_EQ(json.getDouble(0.5f, "whole"), 0.5f);
    EXPECT_EQ(json.getDouble(0.5f, "real"), 2);
    EXPECT_EQ(json.getNumber(0.5, "whole"), 2);
    EXPECT_TRUE(json.getBool(true, "whole"));
    EXPECT_EQ(json.getString("", "text"), "two words");
    EXPECT_EQ(json.getRawString("", "text"), "  two   words \n");
    // Only text that was read has its spaces tidied; the fallback comes back as given.
    EXPECT_EQ(json.getString(" as  given", "whole"), " as  given");
    // The height of 2.5 is not whole, so it reads as 0 while the width stays.
    EXPECT_EQ(json.getSize("size"), Size(100, 0));
    EXPECT_THAT(json.getInts("list"), ElementsAre(1, 3));
    EXPECT_TRUE(json["list"][3].isNull() && json["list"][-1].isNull() && json["a"][0].isNull());
}

TEST(Json, APartOutlivesItsDocument) {
    // The whole document is a temporary that dies at the end of this statement, so the part must
    // keep its own data alive. The leading byte order mark is skipped.
    const Json part = Json::fromText("\xEF\xBB\xBF{\"a\": [{\"b\": \"kept\"}]}")["a"][0];
    EXPECT_EQ(part.toText(), R"({"b":"kept"})");
}

TEST(Json, BadTextReadsAsNull) {
    // A reader that recursed once a level without a limit could run out of stack here.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("{} x"), deep}) {
        const Json json = Json::fromText(text);
        EXPECT_TRUE(json.isNull());
        EXPECT_EQ(json.getInt(7, {"a", "b"}), 7);
        EXPECT_EQ(json.randomRange("a"), 0);
        EXPECT_TRUE(json.getArray().empty());
    }
}

TEST(Json, DrawsEveryMultipleInARangeAndNoOther) {
    // The lower bound is rounded up to a multiple: 7 becomes 10 for multiples of 5. Swapped bounds
    // and a negative multiple still draw 10, 15 and 20.
    const std::pair<const char*, std::set<int>> cases[] = {
        {R"({"minimum": 5, "maximum": 23, "multiple_of": 5})", {5, 10, 15, 20}},
        {R"({"minimum": 7, "maximum": 20, "multiple_of": 5})", {10, 15, 20}},
        {R"({"minimum": -7, "maximum": 10, "multiple_of": 5})", {0, 5, 10}},
        {R"({"minimum": 20, "maximum": 10, "multiple_of": -5})", {10, 15, 20}},
        {R"({"minimum": 6, "maximum": 7, "multiple_of": 5})", {10}},
        {R"({"minimum": 6, "maximum": 7})", {0}},
    };
    for (const auto& [text, expected] : cases) {
        std::set<int> drawn;
        // If four values are equally likely, 200 draws practically cannot miss one.
        for (int i = 0; i < 200; ++i) drawn.insert(Json::fromText(text).randomRangeWithMultipleNumber());
        EXPECT_EQ(drawn, expected) << text;
    }
}

TEST(JsonDump, KeepsOnlyWhatHasAPlaceWhereItStands) {
    // "012" becomes 12, but "-5" stays a string because a minus is no digit. The null and the
    // number too wide for an int vanish, and an empty object comes out as a list.
    const ValueMap map = JsonDump::dumpValueMapFromString(R"({"a": 0, "a": 1, "b": true, "c": 2.5, "d": "012",
        "e": "-5", "f": {"g": true, "h": 3}, "i": {}, "j": [1, "2", false], "n": null, "w": 3000000000})");
    EXPECT_EQ(JsonDump::MapToString(map),
              R"({"a":1,"b":true,"c":2.5,"d":12,"e":"-5","f":{"h":3},"i":[],"j":[1,2,{}]})");
    EXPECT_EQ(JsonDump::VectorToString({1, true, Value(), ValueMap{{"k", false}}}), R"([1,{"k":false}])");
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Value object = JsonDump::AddMapToDocument(document, map);
    rapidjson::Value list = JsonDump::AddVectorToDocument(document, {1, true, "x"});
    ASSERT_TRUE(object.IsObject() && list.IsArray());
    EXPECT_TRUE(object["b"].GetBool());
    EXPECT_EQ(object["j"].Size(), 3u);
    EXPECT_EQ(list.Size(), 2u) << "a list leaves out its bools";
    EXPECT_TRUE(JsonDump::dumpValueVectorFromString("{\"a\": 1}").empty());
    EXPECT_TRUE(JsonDump::dumpValueMapFromString("not JSON").empty());
    const Json numbers = Json::fromText(R"([1, "2", 2.5, 4])");
    // Only whole numbers pass: "2" and 2.5 are left out, not converted.
    EXPECT_EQ(Value(JsonDump::getArrayNumber(numbers)).toJson(), "[1,4]");
    EXPECT_FALSE(JsonDump::StringIsNumber(""));
    EXPECT_TRUE(JsonDump::StringIsNumber("007"));
}

}  // namespace
