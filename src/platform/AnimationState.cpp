#include "platform/AnimationState.h"

#include <cmath>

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
            entry->time = std::fmod(entry->time, entry->duration);
        } else {
            entry->time = entry->duration;
            entry->complete = !entry->loop;
        }
        // A handler may replace this track's entry: hand it a copy.
        TrackEntry finished = *entry;
        auto handlers = onComplete;
        for (auto& handler : handlers) {
            handler(finished);
        }
    }
}

std::vector<SkeletonDrawItem> AnimationState::DrawItems(Color tint) const {
    if (!data_) {
        return {};
    }
    SkeletonPose pose(*data_);
    for (const auto& [track, entry] : tracks_) {
        const float time = posesPerSecond > 0
                               ? std::floor(entry->time * posesPerSecond) / posesPerSecond
                               : entry->time;
        pose.Apply(data_->animations.at(entry->animation), time);
    }
    return pose.DrawItems(tint);
}

}  // namespace platform
