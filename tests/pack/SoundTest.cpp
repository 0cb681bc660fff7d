#include <mpg123.h>

#include "tests/pack/Workshop.h"
#include "tools/pack/sound/Clip.h"

namespace pack {
namespace {

/// At the file's own rate, as the app decodes it.
Clip decode(const std::filesystem::path& file, int* rate = nullptr) {
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_open_fixed(decoder.get(), file.c_str(), MPG123_MONO, MPG123_ENC_FLOAT_32);
    long fileRate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(decoder.get(), &fileRate, &channels, &encoding);
    if (rate) *rate = static_cast<int>(fileRate);
    Clip clip(samplesIn(10));
    std::size_t bytes = 0;
    while (mpg123_read(decoder.get(), clip.data(), clip.size() * sizeof(float), &bytes) == MPG123_NEW_FORMAT) {
    }
    clip.resize(bytes / sizeof(float));
    return clip;
}

// A voice keeps no more than a tenth of a second of the speech program's silence on either side: enough that a soft
// start or a fading end is heard whole, little enough that words said one after another still make one sentence.
TEST_F(Workshop, VoicesAreAudibleUnclippedAndKeepATenthOfASecondOfSilenceAtMost) {
    install(R"json({"voices": {"{n=0,4,6,15,100}.mp3": "{words(n)}", "ask.mp3": "Say \"how many\") \\ apples?",
                               "sh.mp3": {"phones": "sh"}, "vi.mp3": {"say": "Xin chào!", "language": "vi"}}})json");
    for (const auto& file : filesBelow(package)) {
        SCOPED_TRACE(file);
        int rate = 0;
        const Clip clip = decode(file, &rate);
        ASSERT_GT(clip.size(), samplesIn(0.1, rate));
        EXPECT_THAT(std::ranges::max(clip), testing::AllOf(testing::Gt(0.2f), testing::Lt(0.99f)));
        const auto isHeard = [](float sample) { return std::abs(sample) > 0.003f; };
        const auto lead = std::ranges::find_if(clip, isHeard) - clip.begin();
        const auto tail = std::find_if(clip.rbegin(), clip.rend(), isHeard) - clip.rbegin();
        EXPECT_LE(static_cast<std::size_t>(lead), samplesIn(0.11, rate));
        EXPECT_LE(static_cast<std::size_t>(tail), samplesIn(0.11, rate));
    }
}

TEST_F(Workshop, MusicHasItsExactLengthAndRunsIntoItself) {
    install(R"({"sounds": {"a.mp3": {"loop": 2, "instrument": "pad", "notes": "C3 G3", "step": 1}}})");
    const Clip clip = decode(package / "a.mp3");
    ASSERT_EQ(clip.size(), samplesIn(2));
    EXPECT_NEAR(clip.back(), clip.front(), 0.02);
    EXPECT_GT(*std::max_element(clip.begin(), clip.begin() + samplesIn(0.02)), 0.03) << "the last note rings on";
}

}  // namespace
}  // namespace pack
