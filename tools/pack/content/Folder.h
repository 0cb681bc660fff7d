#pragma once

#include <string>

#include "tools/pack/Packer.h"
#include "tools/pack/content/Sources.h"

namespace pack::content {

/// A folder of content in the making: an icon list, perhaps questions, and the pictures and voices that they name.
class Folder {
public:
    /// `voiceFolder` is where the recordings go within it.
    Folder(Packer& packer, const Sources& sources, std::string voiceFolder = "audios/");

    /// Adds the items' files, and gives their icon list.
    Json addItems(const Json& list);
    /// Adds the questions' voices, and gives their question file.
    Json addQuestions(const Json& lines);
    void addDocument(const std::string& path, const Json& document);
    /// Adds whatever an ordinary asset source defines.
    void addAssets(const Json& source) { _packer.addSource(source, _files); }

    /// The files, with the pictures of one quality ("hd" or "hdr") in their plain places.
    Bundle in(const std::string& quality) const;
    /// The files for any screen: the "hd" pictures in their plain places, and their sharper twins under "hdr/".
    Bundle inBothQualities() const;

private:
    Json addItem(const Json& item);
    /// Gives the path of the item's picture, animation or intro; empty when it has none.
    std::string addMedia(const Json& item, const std::string& fileName);
    Bundle animationFiles(const std::string& path, const Json& source);
    Bundle skeletonFiles(const Json& item);
    Json textProperty(const std::string& key, const Json& text);
    Json phonicProperty(const Json& item);
    std::string record(Json voice, const Origin& origin);

    Packer& _packer;
    const Sources& _sources;
    std::string _voiceFolder;
    Bundle _files;
};

}  // namespace pack::content
