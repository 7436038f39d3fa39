/*
 * Advances each track's clock and turns the tracks into draw items. SetAnimation puts an entry on
 * a track, Update moves its time and reports completions, and DrawItems poses the skeleton at the
 * times reached. Pose times are snapped to steps of posesPerSecond, so frames within one step
 * share a cached result, and the two Seconds methods tell how long until the next pose or loop
 * end.
 */
#include "platform/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace platform {

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
    if (!data_) {
        return nullptr;
    }
    auto found = data_->animations.find(animation);
    if (found == data_->animations.end()) {
        Log::Warning("Animation '" + animation + "' not found");
        return nullptr;
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    entry->duration = found->second.duration;
    TrackEntry* result = entry.get();
    // Replacing an entry destroys the old one, so pointers to it from earlier calls become
    // invalid. An unknown name returns above and leaves the track as it was.
    tracks_[track] = std::move(entry);
    return result;
}

TrackEntry* AnimationState::Current(int track) {
    auto found = tracks_.find(track);
    return found == tracks_.end() ? nullptr : found->second.get();
}

void AnimationState::Update(float seconds) {
    for (auto& [track, entry] : tracks_) {
        if (entry->complete) {
            continue;
        }
        entry->time += seconds * entry->timeScale;
        if (entry->time < entry->duration) {
            continue;
        }
        if (entry->loop && entry->duration > 0) {
            // Keeps the overshoot so the loop does not drift: time 1.3 in a 1.0 second loop goes
            // on from 0.3. However many rounds one update covers, the handlers run once.
            entry->time = std::fmod(entry->time, entry->duration);
        } else {
            // A loop of zero length also lands here, as fmod by zero would give NaN; it stays
            // incomplete and reports on every update.
            entry->time = entry->duration;
            entry->complete = !entry->loop;
        }
        // A handler may replace this track's entry: hand it a copy.
        TrackEntry finished = *entry;
        // The list is copied too, so a handler may add or remove handlers during the calls.
        auto handlers = onComplete;
        for (auto& handler : handlers) {
            handler(finished);
        }
    }
}

// Infinity means no track is moving; 0 means a new pose is due now.
float AnimationState::SecondsUntilChange() const {
    float seconds = std::numeric_limits<float>::infinity();
    for (const auto& [track, entry] : tracks_) {
        if (entry->complete || entry->timeScale <= 0) {
            continue;
        }
        if (posesPerSecond <= 0) {
            return 0;
        }
        // With 10 poses per second and time 0.25, the next pose is at 0.3: 0.05 seconds away, or
        // 0.025 at timeScale 2. The animation's end counts if it comes sooner.
        const float nextPose = (std::floor(entry->time * posesPerSecond) + 1) / posesPerSecond;
        seconds = std::min(seconds,
                           (std::min(nextPose, entry->duration) - entry->time) / entry->timeScale);
    }
    return std::max(seconds, 0.0f);
}

float AnimationState::SecondsToLoopEnd() const {
    float seconds = std::numeric_limits<float>::infinity();
    for (const auto& [track, entry] : tracks_) {
        if (entry->complete || entry->timeScale <= 0) {
            continue;
        }
        // One running track that does not loop makes the whole answer infinity, whatever the
        // others do.
        if (!entry->loop) {
            return std::numeric_limits<float>::infinity();
        }
        seconds = std::min(seconds, (entry->duration - entry->time) / entry->timeScale);
    }
    return std::max(seconds, 0.0f);
}

// Rounds down to the pose step: at 10 poses per second, 0.25 becomes 0.2.
float AnimationState::PoseTime(const TrackEntry& entry) const {
    return posesPerSecond > 0 ? std::floor(entry.time * posesPerSecond) / posesPerSecond
                              : entry.time;
}

bool AnimationState::ShowsPose(Color tint) const {
    if (!posed_ || posedTint_ != tint || posedTracks_.size() != tracks_.size()) {
        return false;
    }
    // Walks both lists in step, which the equal sizes checked above make safe. Exact float
    // comparison works because both times come from PoseTime.
    auto posed = posedTracks_.begin();
    for (const auto& [track, entry] : tracks_) {
        if (posed->first != entry->animation || posed->second != PoseTime(*entry)) {
            return false;
        }
        ++posed;
    }
    return true;
}

// The reference is to the cache, whose contents a later call may replace.
const std::vector<SkeletonDrawItem>& AnimationState::DrawItems(Color tint) const {
    if (!data_) {
        posedItems_.clear();
        return posedItems_;
    }
    // A pose is held for several frames (posesPerSecond) and a skeleton at rest keeps one: it is
    // worked out again only when an animation, its pose's time or the tint changed.
    if (ShowsPose(tint)) {
        return posedItems_;
    }
    SkeletonPose pose(*data_);
    posedTracks_.clear();
    for (const auto& [track, entry] : tracks_) {
        const float time = PoseTime(*entry);
        pose.Apply(data_->animations.at(entry->animation), time);
        posedTracks_.emplace_back(entry->animation, time);
    }
    posedItems_ = pose.DrawItems(tint);
    posedTint_ = tint;
    posed_ = true;
    return posedItems_;
}

}  // namespace platform
