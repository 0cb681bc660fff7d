/*
 * Plays named animations on numbered tracks and draws the pose that results. Each tick resets the
 * one shared pose to rest, then advances and applies the tracks in rising order of their numbers,
 * so that a higher track overwrites a lower one. What happens on the way is queued in _reports,
 * and listeners hear of it only once the tracks have been walked, because they may change them.
 * Drawing reads the pose and never moves time.
 */
#include "engine/media/Skeleton.h"

#include "engine/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/media/SkeletonData.h"

namespace engine {

Skeleton* Skeleton::create(std::string_view dataFile, std::string_view atlasFile, float scale) {
    const auto data = SkeletonData::load(dataFile, atlasFile);
    return data ? make<Skeleton>(data, scale) : nullptr;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data, float scale)
    : _data(std::move(data)), _pose(std::make_unique<SkeletonPose>(_data->atRest)), _dataScale(scale) {
    setTicking(true);
}

Skeleton::~Skeleton() = default;

const SkeletonAnimation* Skeleton::findAnimation(std::string_view name) const {
    const auto found = _data->animations.find(name);
    if (found != _data->animations.end()) return &found->second;
    if (!name.empty()) missing::report("sequence", fmt::format("{}: {}", _data->file, name));
    return nullptr;
}

float Skeleton::getDuration(std::string_view name) const {
    const SkeletonAnimation* animation = findAnimation(name);
    return animation ? animation->duration : 0;
}

Vec2 Skeleton::getBonePosition(std::string_view name) const {
    const auto found = std::ranges::find(_data->bones, name, &SkeletonData::Bone::name);
    if (found == _data->bones.end()) return {};
    // Places the whole skeleton, since a bone's place depends on its parents. It follows the pose
    // of the last tick.
    return _data->placeBones(*_pose)[found - _data->bones.begin()].apply(Vec2{}) * _dataScale;
}

bool Skeleton::setAnimation(int track, std::string_view name, bool loop) {
    // Checked before anything is emptied, so that an unknown name leaves the track playing.
    if (!findAnimation(name)) return false;
    Track& entries = _tracks[track];
    if (!entries.empty()) queueReport(TrackEvent::Interrupt, entries.front().entry);
    empty(entries);
    return addAnimation(track, name, loop);
}

bool Skeleton::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimation* animation = findAnimation(name);
    if (!animation) return false;
    Track& entries = _tracks[track];
    if (entries.empty()) {
        // A delay on an empty track becomes a negative time: with 2 the entry is at -2 and plays
        // once it reaches 0. Start is reported at once all the same.
        entries.push_back({{track, std::string(name), loop}, animation, 0, -std::max(delay, 0.f)});
        queueReport(TrackEvent::Start, entries.front().entry);
    } else {
        const Playing& before = entries.back();
        const float pass = before.animation->duration;
        // Without a delay the entry waits for the end of the pass that now runs. A 2-second loop
        // at time 5 has begun floor(2.5) + 1 = 3 passes, so the next one starts at 6. An entry
        // that does not loop, or has no length, counts as one pass.
        const float passesBegun = before.entry.loop && pass > 0 ? std::floor(std::max(before.time, 0.f) / pass) + 1 : 1;
        entries.push_back({{track, std::string(name), loop}, animation, delay > 0 ? delay : pass * passesBegun});
    }
    // Comes last, as a listener may change the track that `entries` refers to.
    deliverReports();
    return true;
}

void Skeleton::retire(const TrackEntry& entry) {
    queueReport(TrackEvent::End, entry);
    queueReport(TrackEvent::Dispose, entry);
}

// The front entry gets End and Dispose. Those waiting behind it never started, so they get Dispose
// alone.
void Skeleton::empty(Track& track) {
    if (track.empty()) return;
    retire(track.front().entry);
    for (auto waiting = track.begin() + 1; waiting != track.end(); ++waiting)
        queueReport(TrackEvent::Dispose, waiting->entry);
    track.clear();
}

void Skeleton::tick(float seconds) {
    if (std::ranges::all_of(_tracks, [](const auto& entry) { return entry.second.empty(); })) return;
    *_pose = _data->atRest;
    for (auto& [index, track] : _tracks) {
        if (!track.empty()) advance(track, seconds);
    }
    deliverReports();
}

void Skeleton::advance(Track& track, float seconds) {
    // The delay is measured on the front entry's own clock. As this is tested before the step is
    // played, the front first plays past its end and reports Complete, and is replaced a tick
    // later. hasBegun matters for an entry of no length: its time and the next one's delay are
    // both 0, and it would be dropped unplayed.
    if (track.size() > 1 && track.front().hasBegun && track.front().time >= track[1].delay) {
        queueReport(TrackEvent::Interrupt, track.front().entry);
        retire(track.front().entry);
        track.pop_front();
        queueReport(TrackEvent::Start, track.front().entry);
    }
    play(track.front(), seconds);
    applyPose(track.front());
}

void Skeleton::play(Playing& playing, float seconds) {
    // A step covers the times after `from` up to and including the new time. Starting from -1 lets
    // the first step include keys at 0.
    const float from = playing.hasBegun ? playing.time : -1;
    playing.time += seconds;
    if (playing.time < 0) return;
    playing.hasBegun = true;
    // A loop that is shorter than a step counts one pass a step.
    const float duration = playing.animation->duration;
    const float pass = std::max(duration, seconds);
    const auto passOf = [&](float time) {
        return playing.entry.loop ? static_cast<int>(std::max(time, 0.f) / pass) : 0;
    };
    // Visits every pass that the step touches. A 2-second loop going from 1.9 to 2.1 reports
    // Complete of pass 0 at 2.0, then a key at 0 of pass 1. Beginning a pass early repeats
    // nothing, because isDue drops what lies at or before `from`.
    for (int index = std::max(0, passOf(from) - 1); index <= passOf(playing.time); ++index) {
        const auto isDue = [&, start = static_cast<float>(index) * pass](float time) {
            return from < start + time && start + time <= playing.time;
        };
        for (const auto& key : playing.animation->events.keys) {
            if (!isDue(key.time)) continue;
            // Entry and event are captured as copies, because the entry may have left its track by
            // the time this runs.
            _reports.emplace_back([this, entry = playing.entry, event = key.value] {
                if (const auto listener = _eventListener) listener(entry, event);
            });
        }
        if (isDue(duration)) queueReport(TrackEvent::Complete, playing.entry);
    }
}

void Skeleton::applyPose(const Playing& playing) {
    if (!playing.hasBegun) return;
    const float duration = playing.animation->duration;
    const float time = playing.entry.loop && duration > 0 ? std::fmod(playing.time, duration) : playing.time;
    // Before its first key a track leaves the pose alone, whereas Keyframes::at would already give
    // that key's value.
    const auto hasBegun = [time](const auto& track) { return track && track.keys.front().time <= time; };
    for (const auto& [index, tracks] : playing.animation->bones) {
        const BonePose& atRest = _data->atRest.bones[index];
        BonePose& bone = _pose->bones[index];
        // Adds to the pose at rest, not to what a lower track wrote: with 10 at rest, 20 from
        // track 0 and 5 from track 1, the result is 15.
        if (hasBegun(tracks.rotation)) bone.rotation = atRest.rotation + tracks.rotation.at(time);
        if (hasBegun(tracks.translation)) bone.position = atRest.position + tracks.translation.at(time);
        if (hasBegun(tracks.scale)) {
            const Vec2 factor = tracks.scale.at(time);
            bone.scale = {atRest.scale.x * factor.x, atRest.scale.y * factor.y};
        }
    }
    for (const auto& [index, tracks] : playing.animation->slots) {
        if (hasBegun(tracks.attachment)) _pose->slots[index].attachment = tracks.attachment.at(time);
        if (hasBegun(tracks.color)) _pose->slots[index].color = tracks.color.at(time);
    }
}

void Skeleton::queueReport(TrackEvent event, const TrackEntry& entry) {
    _reports.emplace_back([this, event, entry] {
        // Calls a copy, so that a listener may replace itself while it runs.
        if (const auto listener = _trackListener) listener(event, entry);
    });
}

void Skeleton::deliverReports() {
    while (!_reports.empty()) {
        // Taken off the queue before it is called: a listener that sets an animation comes back
        // into this loop, which then delivers the rest without repeating this one.
        const Callback report = std::move(_reports.front());
        _reports.pop_front();
        report();
    }
}

void Skeleton::draw(DrawList& list, const DrawState& state) {
    const std::vector<Transform> bones = _data->placeBones(*_pose);
    const Transform toWorld = state.toWorld * Transform::scaling(_dataScale, _dataScale);
    for (std::size_t index = 0; index < _data->slots.size(); ++index) {
        const SkeletonData::Slot& slot = _data->slots[index];
        const auto found = slot.attachments.find(_pose->slots[index].attachment);
        // A slot whose current name has no picture draws nothing.
        if (found == slot.attachments.end()) continue;
        const auto& [texture, part, size, pose] = found->second;
        // Read from the right: from the picture to its bone, to the skeleton, then scaled into the
        // node and on to the world.
        const DrawState placed{toWorld * bones[slot.bone] * pose.toParent(), state.tint * _pose->slots[index].color,
                               state.grey};
        list.addPicture(placed, texture, Rect::around({}, size), part);
    }
}

}  // namespace engine
