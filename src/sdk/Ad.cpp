#include "sdk/Ad.h"

#include "sdk/Ads.h"

namespace sdk {

Ad::Ad(Ads& layer, AdFormat format, std::string unitId)
    : layer_(layer),
      format_(format),
      unitId_(std::move(unitId)),
      unit_(layer.unitNumber(unitId_)),
      noFill_{AdError::NoFill, "no ad to show for " + unitId_} {}

Ad::State Ad::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

bool Ad::isLoaded() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Loaded && !destroyed_;
}

bool Ad::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void Ad::destroy() {
    std::shared_ptr<const AdEvents> released;
    {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        released = std::move(events_);
    }
    // `released` goes here, outside the lock: its callbacks may own things that lock again.
}

void Ad::setEvents(AdEvents events) { setEvents(std::make_shared<const AdEvents>(std::move(events))); }

void Ad::setEvents(std::shared_ptr<const AdEvents> events) {
    std::lock_guard lock(mutex_);
    std::swap(events_, events);
}

void Ad::startLoad(const AdRequest& request) {
    std::uint64_t load;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        state_ = State::Loading;
        load = ++load_;
    }
    auto timing = layer_.recordLoad(format_, unit_, request);
    // The task holds the ad through the worker; it names it by pointer and its load and fill
    // in one number, so it fits in the function without memory of its own.
    layer_.worker().post(
        shared_from_this(), [this, ticket = load * 2 + (timing.filled ? 1 : 0)] { finishLoad(ticket); }, timing.delay);
}

void Ad::finishLoad(std::uint64_t ticket) {
    const std::uint64_t load = ticket / 2;
    const bool filled = ticket % 2 == 1;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || load != load_) return;
        state_ = filled ? State::Loaded : State::Failed;
    }
    if (filled)
        emit(&AdEvents::loaded);
    else
        emit(&AdEvents::loadFailed, noFill_);
}

void Ad::startShow(bool rewarded, std::function<void(const Reward&)> onReward) {
    layer_.recordShow(format_, unit_);
    State was;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        was = state_;
        if (was == State::Loaded) state_ = State::Showing;
    }
    auto self = shared_from_this();
    if (was != State::Loaded) {
        bool used = was == State::Showing || was == State::Shown;
        AdError error = used ? AdError{AdError::AlreadyShown, "the ad has already been shown"}
                             : AdError{AdError::NotReady, "the ad is not loaded"};
        layer_.worker().post([self, error] { self->emit(&AdEvents::failedToShow, error); });
        return;
    }
    layer_.worker().post([self] { self->emit(&AdEvents::opened); });
    layer_.worker().post([self, rewarded, onReward = std::move(onReward)] { self->finishShow(rewarded, onReward); },
                         layer_.viewingTime());
}

void Ad::finishShow(bool rewarded, const std::function<void(const Reward&)>& onReward) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        state_ = State::Shown;
    }
    if (rewarded) {
        Reward reward{"coins", 10};
        // If this callback destroys the ad, both `emit` calls below find `destroyed_` set and stay
        // silent.
        if (onReward) onReward(reward);
        emit(&AdEvents::earnedReward, reward);
    }
    emit(&AdEvents::closed);
}

}  // namespace sdk
