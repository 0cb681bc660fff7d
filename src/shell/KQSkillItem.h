#pragma once

#include "data/Records.h"
#include "engine/widgets/Layout.h"

/// One island of the main screen: a skill with its picture and its progress. It grows and brightens towards the
/// middle of the screen, and only there does a tap open its map.
class KQSkillItem final : public engine::Layout {
public:
    static KQSkillItem* createView(kq::db::Skill skill) { return engine::make<KQSkillItem>(std::move(skill)); }

    explicit KQSkillItem(kq::db::Skill skill);

    const kq::db::Skill& getSkill() const { return _skill; }
    /// Opens the lesson map, wherever the island lies.
    void onSelectDL();
    void runEffectComplete();
    /// Drops the island out of the screen, and then calls back.
    void sink(engine::Callback done);

    /// How large an island is drawn so far from the middle of the screen.
    static float scaleAt(float distance);
    /// Half the width of the island at that distance.
    float halfWidthAt(float distance) const;
    /// Where the whole island, sign and name, lies in the window when it rests in the middle.
    engine::Rect islandInMiddle() const;

    /// Greys and scales the island by how far it lies from the middle of the screen. The main screen calls it
    /// whenever the islands move; while the island shows off a finished skill, it keeps its look.
    void fitToPlace();

    void onEnter() override;

private:
    void onSelect();
    float distanceFromMiddle() const;

    kq::db::Skill _skill;
    engine::Node* _background = nullptr;
    engine::Vec2 _restingPlace;
    bool _isShowingOff = false;
};
