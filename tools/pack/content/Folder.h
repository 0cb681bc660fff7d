#pragma once

#include <set>
#include <string>

#include "tools/pack/Packer.h"
#include "tools/pack/content/Sentence.h"
#include "tools/pack/content/Sources.h"

namespace pack::content {

/// A folder of content in the making: an icon list, perhaps questions, and the pictures and voices that they name.
class Folder {
public:
    /// `voiceFolder` is where the recordings go within it; `context` names what it holds, for a Vietnamese of its own.
    Folder(Packer& packer, const Sources& sources, std::string voiceFolder = "audios/", std::string context = {});

    /// Adds the items' files, and gives their icon list, with the items' texts and voices in English and in Vietnamese.
    Json addItems(const Json& list);
    /// Adds the questions' voices, and gives their question file, in English and in Vietnamese.
    Json addQuestions(const Json& lines);
    /// The configuration in Vietnamese: `over` laid on it, and the strings under the keys that `textKeys` lists
    /// translated. The same as `config` where nothing differs.
    Json vietnameseConfig(const Json& config, const Json& textKeys, const Json& over) const;
    void addDocument(const std::string& path, const Json& document);
    /// Adds whatever an ordinary asset source defines.
    void addAssets(const Json& source) { _packer.addSource(source, _files); }

    /// The files, with the pictures of one quality ("hd" or "hdr") in their plain places.
    Bundle in(const std::string& quality) const;
    /// The files for any screen: the "hd" pictures in their plain places, and their sharper twins under "hdr/".
    Bundle inBothQualities() const;

private:
    Json addItem(const Json& item, Language language);
    /// Gives the path of the item's picture, animation or intro; empty when it has none.
    std::string addMedia(const Json& item, const std::string& fileName);
    Bundle animationFiles(const std::string& path, const Json& source);
    Bundle skeletonFiles(const Json& item);
    Json textProperty(const std::string& key, const Json& text, Language language);
    Json phonicProperty(const Json& phonics, Language language);
    /// The Vietnamese of a text: the same where it has no letters to translate, null where it has none yet. A
    /// `fallback` stands in for a text with none of its own.
    Json vietnameseOf(const Json& text, const Json& fallback = {}) const;
    /// A thing's name, which may differ from the same English word elsewhere: "orange [thing]" is the fruit, where
    /// "orange" is the colour. A plural with no Vietnamese of its own is the fallback's, the name's.
    Json nameInVietnamese(const Json& name, const Json& fallback = {}) const;
    /// The narration of an intro in Vietnamese; null while a line of it has none.
    Json vietnameseNarration(const Json& narration) const;
    Json withTextsTranslated(const Json& value, const std::set<std::string>& textKeys, bool isText) const;
    std::string record(Json voice, const Origin& origin, Language language = Language::english);

    Packer& _packer;
    const Sources& _sources;
    std::string _voiceFolder;
    std::string _context;
    Bundle _files;
};

}  // namespace pack::content
