/*
 * Resolves a scene name or build index to an entry and records it as the pending request; a bad
 * one only calls onMissing, if set, and leaves any earlier request in place.
 */
#include "SceneManager.h"

#include <utility>

namespace eng {

int SceneManager::indexOf(std::string_view name) const {
    // If two entries share a name, the one added first wins.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::load(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        if (onMissing) onMissing("no scene named \"" + std::string(name) + "\" in the build list");
        return;
    }
    request_ = index;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
        if (onMissing) onMissing("no scene with build index " + std::to_string(buildIndex) + " in the build list");
        return;
    }
    request_ = buildIndex;
}

}  // namespace eng
