#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/ColorPad.h"

/// White pictures, a key along the bottom that gives each kind of picture, each number or each size its colour, and
/// the colour pad. The child colours every picture as the key says or, one key a question, the pictures that the
/// question names.
class ColorUseKeysQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// What tells the keys apart: the pictures' kind, the number under each, or its size.
    enum class By { id, number, size };

    /// Read once, with its defaults, and checked.
    struct Options {
        By by;
        kit::Range extraPens;
        kit::Range keyNumbers;
        kit::Range keys;
        kit::Range perKey;
        engine::Size objectSize;
        std::string fitSize;
        bool inRows;
        /// What the pictures of one kind share.
        std::string same;
        /// One key a question; the key shown; the colours of the pad and the keys.
        bool oneKeyAQuestion;
        bool showKey;
        std::vector<std::string> colors;

        static Options read(const Json& options);
    };

    /// A key: its label (a name, a number, "big" or "small"), its colour, its white and its coloured picture.
    struct Key {
        std::string label;
        std::string color;
        ImageRef white;
        ImageRef colored;
        int number = 0;
        int sizeLevel = 0;
    };

    void drawKinds(const Options& options, const kit::Numbers& counts, int pens);
    void drawOneKind(const Options& options, int keys, int pens);
    void createObjects(const kit::Numbers& counts, const Options& options);
    void createKeyEntries();
    void ask();
    void showKey(engine::Rect& area);

    const Key& keyOf(const Math_Object* object) const { return _keys[object->getID()]; }
    const Key& askedKey() const { return _keys[questionIndex()]; }
    static bool isColored(const Math_Object* object) { return object->getComparisonValue().color != "white"; }
    void onTouchedObject(Math_Object* object);
    std::optional<kit::ColorPad::Paint> nextPaint() const;

    By _by = By::id;
    bool _oneKeyAQuestion = false;
    bool _showKey = true;
    bool _inRows = true;
    std::vector<Key> _keys;
    std::vector<std::string> _pens;
    math::Images _ordinals;
    Objects _keyEntries;
    kit::ColorPad _pad{*this};
    kit::Blocks _pictures{*this, _objects};
    kit::Blocks _entries{*this, _keyEntries};
};
