#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

struct SkeletonAnimation;
struct SkeletonData;
struct SkeletonPose;

/// An animation that is set or queued on a track.
struct TrackEntry {
    int track = 0;
    std::string animation;
    bool loop = false;
};

/// What happens to a track's entry. Complete comes at the end of every pass, End when it leaves the track.
enum class TrackEvent { Start, Interrupt, Complete, End, Dispose };

/// A named moment of an animation.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// Pictures on a tree of bones, moved by named animations on numbered tracks; a higher track wins.
/// The skeleton's origin lies at the node's position. Pausing the node freezes it.
class Skeleton : public Node {
public:
    /// Null when a file is missing or damaged.
    static Skeleton* create(std::string_view dataFile, std::string_view atlasFile, float scale = 1);

    Skeleton(std::shared_ptr<const SkeletonData> data, float scale);
    ~Skeleton() override;

    /// Replaces what the track plays and has queued. An empty or unknown name changes nothing and gives false.
    bool setAnimation(int track, std::string_view name, bool loop = false);
    /// Queues an animation: it starts `delay` seconds after the one before it did, or with no delay when that
    /// completes.
    bool addAnimation(int track, std::string_view name, bool loop = false, float delay = 0);
    /// 0 for an unknown name.
    float getDuration(std::string_view name) const;
    /// Where a bone now is, in the node's space.
    Vec2 getBonePosition(std::string_view name) const;

    // Listeners may change the tracks or remove the node.
    void onTrackEvent(std::function<void(TrackEvent, const TrackEntry&)> listener) {
        _trackListener = std::move(listener);
    }
    void onEvent(std::function<void(const TrackEntry&, const SkeletonEvent&)> listener) {
        _eventListener = std::move(listener);
    }

protected:
    void tick(float seconds) override;
    void draw(DrawList& list, const DrawState& state) override;

private:
    struct Playing {
        TrackEntry entry;
        const SkeletonAnimation* animation = nullptr;
        float delay = 0;
        float time = 0;
        bool hasBegun = false;
    };
    /// The front one plays.
    using Track = std::deque<Playing>;

    const SkeletonAnimation* findAnimation(std::string_view name) const;
    void advance(Track& track, float seconds);
    void play(Playing& playing, float seconds);
    void retire(const TrackEntry& entry);
    void empty(Track& track);
    void queueReport(TrackEvent event, const TrackEntry& entry);
    void deliverReports();
    void applyPose(const Playing& playing);

    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<SkeletonPose> _pose;
    std::map<int, Track> _tracks;
    std::deque<Callback> _reports;
    std::function<void(TrackEvent, const TrackEntry&)> _trackListener;
    std::function<void(const TrackEntry&, const SkeletonEvent&)> _eventListener;
    float _dataScale;
};

}  // namespace engine
