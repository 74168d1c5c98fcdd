#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/AdTypes.h"

namespace sdk {

class Ads;

/// Base of the ad objects: one unit id, loaded through the layer's thread, shown at most once.
/// Every method may be called from any thread; events arrive on the layer's thread and never
/// after `destroy`.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown };

    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    virtual ~Ad() = default;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const;
    /// Loaded, not yet shown and not destroyed.
    bool isLoaded() const;
    bool destroyed() const;
    /// Releases the ad; it reports nothing from now on.
    void destroy();
    /// Replaces the callbacks.
    void setEvents(AdEvents events);
    /// The same with callbacks made ahead (several ads may share them): an ad set up in play
    /// then takes no memory.
    void setEvents(std::shared_ptr<const AdEvents> events);

protected:
    Ad(Ads& layer, AdFormat format, std::string unitId);
    /// Loads with `request`; the result arrives as `loaded` or `loadFailed`. A new load
    /// supersedes one still under way.
    void startLoad(const AdRequest& request);
    /// Shows a loaded ad: `opened`, then after the viewing time the reward (when `rewarded`) and
    /// `closed`. An ad that is not loaded reports `failedToShow`.
    void startShow(bool rewarded, std::function<void(const Reward&)> onReward = {});
    /// Runs one event callback, unless the ad has been destroyed since.
    template <class Member, class... Args>
    void emit(Member AdEvents::*event, const Args&... args);

    Ads& layer_;

private:
    void finishLoad(std::uint64_t ticket);
    void finishShow(bool rewarded, const std::function<void(const Reward&)>& onReward);

    const AdFormat format_;
    const std::string unitId_;
    const std::size_t unit_;  // the layer's number for the unit id
    const AdError noFill_;    // made with the ad: a failed load in play takes no memory
    mutable std::mutex mutex_;
    State state_ = State::Idle;
    bool destroyed_ = false;
    std::uint64_t load_ = 0;
    std::shared_ptr<const AdEvents> events_;
};

template <class Member, class... Args>
void Ad::emit(Member AdEvents::*event, const Args&... args) {
    std::shared_ptr<const AdEvents> events;  // shared, not copied: a call takes no memory
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        events = events_;
    }
    if (events && (*events).*event) ((*events).*event)(args...);
}

}  // namespace sdk
