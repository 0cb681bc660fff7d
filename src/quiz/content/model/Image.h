#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quiz/content/model/ImageRef.h"
#include "quiz/content/model/Language.h"

namespace math::resource {

/// The speaker of recordings in content files that name none.
constexpr int defaultVoiceId = 10;
/// The speaker of the items that are made in code.
constexpr int builtInVoiceId = 1;

/// When a word is spoken within a recording.
struct Sync_Text {
    std::string w;
    /// Start and end, in seconds.
    float s = 0;
    float e = 0;
    int ts = 0;
    int te = 0;
};

/// One speaker's recording of a text.
struct Voice {
    int id = builtInVoiceId;
    /// In a phonic property, the letter or syllable that this voice speaks.
    std::string text;
    std::vector<Sync_Text> syncData;
    /// Played one after another.
    std::vector<std::string> paths;
};

struct Video {
    std::string path;
    float duration = 0;
};

/// Words and their recordings.
struct Text {
    std::string text;
    std::vector<Voice> voices;
    Video video;

    /// A text with one built-in voice.
    static Text spoken(std::string text, std::vector<std::string> paths);

    /// The files of the voice with that id, or else of the first voice.
    std::vector<std::string> getVoices(int voiceId = defaultVoiceId) const;
    std::vector<Sync_Text> getSyncText(int voiceId = defaultVoiceId) const;
};

struct Property {
    enum class Kind { Text = 0, Number = 1, Phonic = 2 };

    Kind kind = Kind::Text;
    std::string key;
    Text text;
    int number = 0;
};

/// An item's texts in one language. A lookup takes the first property of a key.
struct PropertiesSet {
    MathLanguage language = MathLanguage::English;
    std::vector<Property> properties;
};

enum class MediaType { None = 0, Picture = 1, Animation = 3 };

/// A content item: a picture or an animation, with its texts, their voices, and the numbers by which it is compared.
/// "name_1" is its name, "name_n" its plural and "name_p" its phonic parts. What an item lacks reads as empty, or as
/// -1. A lookup is in the language of the screens unless it names one: the texts that code compares with its own words,
/// such as a colour, are read in English. An item with no texts in a language, such as one that code makes, reads
/// those that it has. ResHelper makes items, and ImageRef holds them.
class Image {
public:
    std::string id;
    std::string path;
    /// The JSON that KQTrace::create reads.
    std::string tracing;
    MediaType mediaType = MediaType::None;
    std::vector<PropertiesSet> propertySets;
    std::vector<Property> comparisons;

    /// Marks of the data set that hands this item out; see kqdata::ActivityData.
    bool used = false;
    bool staticUsed = false;

    /// The key "none" always gives the empty text.
    Text getTextValue(std::string_view key, MathLanguage language = contentLanguage()) const;
    /// Trimmed, and with runs of spaces made single.
    std::string getText(std::string_view key, MathLanguage language = contentLanguage()) const;
    /// The film of a text property.
    Video getVideo(std::string_view key, MathLanguage language = contentLanguage()) const;
    std::vector<std::string> getAudios(std::string_view key, MathLanguage language = contentLanguage(),
                                       int voiceId = defaultVoiceId) const;
    std::vector<Sync_Text> getSyncText(std::string_view key, MathLanguage language = contentLanguage(),
                                       int voiceId = defaultVoiceId) const;
    /// The parts of a phonic property, and the recording of each.
    std::vector<std::string> getTextsPhonic(std::string_view key, MathLanguage language = contentLanguage()) const;
    std::vector<std::string> getAudiosPhonic(std::string_view key, MathLanguage language = contentLanguage()) const;
    /// A single part is not looked up by its text: both give the empty text. The lists above hold every part.
    std::string getTextPhonic(std::string_view key, std::string_view part,
                              MathLanguage language = contentLanguage()) const;
    std::string getAudioPhonic(std::string_view key, std::string_view part,
                               MathLanguage language = contentLanguage()) const;
    /// -1 when the item has no number of that key.
    int getComparisonValue(std::string_view key) const;

    /// Replaces the words of an existing text property; its voices stay.
    void setTextValue(std::string_view key, std::string text, MathLanguage language = MathLanguage::English);

    /// An earlier property of the same key goes on being the one that is found.
    void addProperty(std::string key, std::string text, std::vector<std::string> audioPaths = {});
    void addComparison(std::string key, int value);

    /// A separate, unused item with the same content.
    ImageRef clone() const;
    /// Writes nothing: an item is looked at in the tests, through its fields.
    void print() const {}
};

/// A picture's colour as the content names it in English ("red", "white"), the word that code compares with its own
/// and with the colour table; empty for a picture of no colour.
std::string colorOf(const ImageRef& picture);
/// Whether the picture is the white one of its thing, which the child colours.
bool isWhite(const ImageRef& picture);

}  // namespace math::resource

namespace math {
using resource::colorOf;
using resource::isWhite;
}  // namespace math
