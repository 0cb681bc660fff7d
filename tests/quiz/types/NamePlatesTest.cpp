// The plates that name groups by a colour, in both languages.
#include <map>

#include "CountingFixture.h"
#include "quiz/framework/QuizContent.h"

namespace {

class NamePlates : public Counting {
protected:
    explicit NamePlates(kqhelper::language::LangId language = kqhelper::language::English)
        : Counting({1024, 768}, language) {}

    /// The plate of each group named by a colour is of that colour: the colour is known by its id, and the shown,
    /// translated name never picks it.
    void expectPlatesOfTheirColours() {
        std::map<std::string, std::string> ids;
        for (const math::ImageRef& colour : QuizContent::getColors()) ids[colour->getText("name_1")] = colorOf(colour);
        forEach({"k-two-colored-boxes", "sort-by-color", "groups-which-color", "move-so-many-done"},
                [&](const std::string&) {
                    int named = 0;
                    for (Math_Group* group : shown<Math_Group>()) {
                        const std::string name = group->getNameText()->getText();
                        const auto colour = ids.find(name);
                        if (name.empty() || colour == ids.end()) continue;
                        ++named;
                        const auto plates = shown<ImageView>([&](ImageView* each) {
                            return each->isDescendantOf(group) &&
                                   each->getPicture().find("groupbg/") != std::string::npos;
                        });
                        ASSERT_EQ(plates.size(), 1u) << name;
                        EXPECT_THAT(plates.front()->getPicture(), testing::EndsWith("/" + colour->second + ".png"))
                            << "the plate of " << name;
                    }
                    EXPECT_GE(named, 1) << "no group is named by a colour";
                });
    }
};

TEST_F(NamePlates, AGroupNamedByAColourHasAPlateOfThatColour) {
    expectPlatesOfTheirColours();
}

class VietnameseNamePlates : public NamePlates {
protected:
    VietnameseNamePlates() : NamePlates(kqhelper::language::Vietnamese) {}
};

TEST_F(VietnameseNamePlates, AGroupNamedByAColourHasAPlateOfThatColour) {
    expectPlatesOfTheirColours();
}

}  // namespace
