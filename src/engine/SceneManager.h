#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Scene;

/// The build list: every scene the game can load, by name and by build index, each with the
/// builder that fills a new scene. A load request replaces the whole running scene at the
/// start of the next frame; the last request of a frame wins.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    struct Entry {
        std::string name;
        Builder build;
    };

    void add(std::string name, Builder build) { entries_.push_back({std::move(name), std::move(build)}); }
    const std::vector<Entry>& entries() const { return entries_; }
    int indexOf(std::string_view name) const;

    void load(std::string_view name);
    void load(int buildIndex);
    bool hasRequest() const { return request_.has_value(); }
    /// The pending request as a build index (resolved when the request was made).
    std::optional<int> takeRequest() { return std::exchange(request_, std::nullopt); }
    /// Set by the engine when a request names a scene that is not in the list.
    std::function<void(const std::string&)> onMissing;

private:
    std::vector<Entry> entries_;
    std::optional<int> request_;
};

}  // namespace eng
