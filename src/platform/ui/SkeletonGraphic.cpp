#include "platform/ui/SkeletonGraphic.h"

#include "platform/Log.h"
#include "platform/World.h"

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
        if (entry->complete && !entry->loop) {
            continue;
        }
        entry->time += seconds * entry->timeScale;
        if (entry->time < entry->duration) {
            continue;
        }
        if (entry->loop && entry->duration > 0) {
            entry->time -= entry->duration * static_cast<int>(entry->time / entry->duration);
        } else {
            entry->time = entry->duration;
            entry->complete = true;
        }
        // A handler may replace this track's entry: hand it a copy.
        TrackEntry finished = *entry;
        auto handlers = onComplete;
        for (auto& handler : handlers) {
            handler(finished);
        }
    }
}

SkeletonGraphic::SkeletonGraphic(std::string skeleton) : skeleton_(std::move(skeleton)) {
    if (!skeleton_.empty()) {
        state_.data_ = SkeletonData::Load(skeleton_);
    }
}

std::vector<SkeletonDrawItem> SkeletonGraphic::DrawItems() const {
    // Skeletons carry timing only so far; nothing of them is drawn yet.
    return {};
}

void SkeletonGraphic::Update() {
    state_.Update(world().time().deltaTime());
}

}  // namespace platform
