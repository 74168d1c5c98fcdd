#include "sdk/Ads.h"

#include <algorithm>
#include <cmath>

#include "sdk/BannerView.h"

namespace sdk {

namespace {

// Falls back for empty text, text that does not begin with a number, and infinite or NaN values.
// Parsing stops at the first character that does not fit, so "0.5x" gives 0.5.
double settingNumber(const eng::Settings& settings, std::string_view key, double fallback) {
    auto text = settings.get(key);
    if (text.empty()) return fallback;
    try {
        double v = std::stod(text);
        return std::isfinite(v) ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::chrono::milliseconds settingMs(const eng::Settings& settings, std::string_view key, double fallback) {
    // Limits the delay to ten minutes and drops the fraction: "-5" gives 0 ms and "12.9" gives 12
    // ms.
    double ms = std::clamp(settingNumber(settings, key, fallback), 0.0, 600000.0);
    return std::chrono::milliseconds(static_cast<long long>(ms));
}

}  // namespace

Ads::Ads(eng::Engine& engine)
    : engine_(&engine),
      // Clamped first: a negative or huge value has no unsigned counterpart.
      random_(static_cast<std::uint64_t>(std::clamp(settingNumber(engine.settings(), "adSeed", 1), 0.0, 9.0e15))),
      viewing_(settingMs(engine.settings(), "adViewingMs", 2000)),
      worker_(engine.log()) {
    // Room for what a session queues and makes at once: a steady frame allocates nothing.
    constexpr std::size_t kRoom = 16;
    mainThread_.reserve(kRoom);
    running_.reserve(kRoom);
    banners_.reserve(kRoom);
    keywordLists_.emplace_back();  // number 0: no keywords (shows, plain requests)
}

// The thread goes first: its tasks use everything else here.
Ads::~Ads() { worker_.stop(); }

void Ads::tick(float) {
    {
        std::lock_guard lock(mutex_);
        if (mainThread_.empty()) return;
        running_.swap(mainThread_);  // both keep their capacity: a steady frame allocates nothing
    }
    for (auto& action : running_) engine_->guard("advertising main-thread action", *action);
    running_.clear();
}

void Ads::setAppPausedInBackground(bool on) {
    std::lock_guard lock(mutex_);
    pauseInBackground_ = on;
}

bool Ads::appPausedInBackground() const {
    std::lock_guard lock(mutex_);
    return pauseInBackground_;
}

void Ads::setRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = std::move(configuration);
}

RequestConfiguration Ads::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void Ads::initialize(std::function<void(const InitStatus&)> done) {
    const auto& settings = engine_->settings();
    InitStatus status = settings.get("adInitStatus") == "failed" ? InitStatus{false, "the service did not start"}
                                                                 : InitStatus{true, "ready"};
    worker_.post(
        [this, status, done = std::move(done)] {
            {
                std::lock_guard lock(mutex_);
                // Set before `done` runs, so the callback already sees `initialized()` as true,
                // also when the status reports a failure.
                initialized_ = true;
            }
            if (done) done(status);
        },
        settingMs(settings, "adInitDelayMs", 150));
}

bool Ads::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void Ads::runOnMainThread(std::function<void()> action) {
    runOnMainThread(std::make_shared<const std::function<void()>>(std::move(action)));
}

void Ads::runOnMainThread(Action action) {
    std::lock_guard lock(mutex_);
    mainThread_.push_back(std::move(action));
}

std::size_t Ads::mainThreadPending() const {
    std::lock_guard lock(mutex_);
    return mainThread_.size();
}

std::vector<Ads::Record> Ads::expand(const History<Kept>& kept) const {
    std::vector<Record> out;
    out.reserve(kept.size());
    for (const Kept& k : kept) out.push_back({k.format, units_[k.unit], keywordLists_[k.keywords], k.filled, k.thread});
    return out;
}

std::vector<Ads::Record> Ads::loads() const {
    std::lock_guard lock(mutex_);
    return expand(loads_);
}

std::vector<Ads::Record> Ads::shows() const {
    std::lock_guard lock(mutex_);
    return expand(shows_);
}

std::vector<std::shared_ptr<BannerView>> Ads::banners() const {
    std::vector<std::weak_ptr<BannerView>> tracked;
    {
        std::lock_guard lock(mutex_);
        tracked = banners_;
    }
    // Asked outside the layer's lock: an ad never holds its own lock while it calls the layer.
    std::vector<std::shared_ptr<BannerView>> out;
    // The shared pointer from `lock` keeps a banner alive while it is questioned and for as long
    // as the caller holds the result.
    for (const auto& weak : tracked)
        if (auto b = weak.lock(); b && !b->destroyed()) out.push_back(b);
    return out;
}

std::optional<BannerInfo> Ads::visibleBanner() const {
    auto all = banners();
    // `track` appends at the end, so walking backwards meets the newest banner first.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->visible()) return (*it)->info();
    return std::nullopt;
}

// Few distinct ones in a session: a look along the list finds them.
std::size_t Ads::unitNumber(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = std::find(units_.begin(), units_.end(), unitId);
    if (it != units_.end()) return static_cast<std::size_t>(it - units_.begin());
    units_.push_back(unitId);
    return units_.size() - 1;
}

Ads::Timing Ads::recordLoad(AdFormat format, std::size_t unit, const AdRequest& request) {
    const auto& settings = engine_->settings();
    double fillRate = std::clamp(settingNumber(settings, "adFillRate", 1), 0.0, 1.0);
    auto delay = settingMs(settings, "adLoadDelayMs", 400);
    std::lock_guard lock(mutex_);
    bool filled = std::uniform_real_distribution<double>(0, 1)(random_) < fillRate;
    auto it = std::find(keywordLists_.begin(), keywordLists_.end(), request.keywords);
    if (it == keywordLists_.end()) it = keywordLists_.insert(it, request.keywords);
    loads_.add({format, static_cast<std::uint32_t>(unit), static_cast<std::uint32_t>(it - keywordLists_.begin()),
                filled, std::this_thread::get_id()});
    return {filled, delay};
}

void Ads::recordShow(AdFormat format, std::size_t unit) {
    std::lock_guard lock(mutex_);
    shows_.add({format, static_cast<std::uint32_t>(unit), 0, false, std::this_thread::get_id()});
}

void Ads::track(const std::shared_ptr<BannerView>& banner) {
    std::lock_guard lock(mutex_);
    // Clearing expired entries on each addition keeps the list from growing with banners that were
    // released long ago.
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(banner);
}

}  // namespace sdk
