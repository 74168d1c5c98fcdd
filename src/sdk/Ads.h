#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "sdk/AdTypes.h"
#include "sdk/History.h"
#include "sdk/Worker.h"

namespace sdk {

class BannerView;

/// The advertising service's stand-in. Initialisation and loads complete on the layer's own
/// thread after a simulated delay, filled at the rate the settings give; ad events arrive on
/// that thread too. Work that must run on the frame thread goes through `runOnMainThread`,
/// whose queue the frame loop drains.
///
/// Settings, read when each request is made: "adFillRate" (0..1, default 1), "adLoadDelayMs"
/// (default 400), "adInitDelayMs" (default 150), "adInitStatus" ("failed" makes initialisation
/// report a failure); read once: "adViewingMs" (how long a full-screen ad stays open, default
/// 2000) and "adSeed" (the fill decisions' random seed).
class Ads : public eng::Engine::System {
public:
    /// One load or show the service was asked for.
    struct Record {
        AdFormat format;
        std::string unitId;
        std::vector<std::string> keywords;  ///< of a load's request
        bool filled = false;                ///< a load that will be filled
        std::thread::id thread;             ///< the thread that asked
    };

    explicit Ads(eng::Engine& engine);
    ~Ads() override;

    /// Runs the main-thread actions queued before this frame, each inside the engine's guard.
    void tick(float dt) override;

    /// The option that pauses the app while it is in the background (one phone platform honours it).
    void setAppPausedInBackground(bool on);
    bool appPausedInBackground() const;
    void setRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;

    /// Starts initialisation; `done` runs on the layer's thread when it completes.
    void initialize(std::function<void(const InitStatus&)> done);
    bool initialized() const;

    /// Queues `action` for the frame thread; it runs during the next frame update.
    void runOnMainThread(std::function<void()> action);
    /// An action made ahead, queued as often as needed: queuing it takes no memory.
    using Action = std::shared_ptr<const std::function<void()>>;
    void runOnMainThread(Action action);
    std::size_t mainThreadPending() const;

    /// Every load so far, in order (the latest `History::kLimit`).
    std::vector<Record> loads() const;
    /// Every show so far, in order, whether it could show or not.
    std::vector<Record> shows() const;
    /// The banner to draw: the most recent loaded, shown, not destroyed one.
    std::optional<BannerInfo> visibleBanner() const;
    /// Every banner made so far that has not been destroyed or released.
    std::vector<std::shared_ptr<BannerView>> banners() const;

    /// The layer's thread (tests hold and drain it).
    Worker& worker() { return worker_; }

    // For the ad objects.
    struct Timing {
        bool filled;
        std::chrono::milliseconds delay;
    };
    /// The layer's number for a unit id (an ad takes it when it is made; records keep numbers).
    std::size_t unitNumber(const std::string& unitId);
    Timing recordLoad(AdFormat format, std::size_t unit, const AdRequest& request);
    void recordShow(AdFormat format, std::size_t unit);
    std::chrono::milliseconds viewingTime() const { return viewing_; }
    void track(const std::shared_ptr<BannerView>& banner);

private:
    /// A record as kept: unit ids and keyword lists by number, each kept once, so a load
    /// recorded in play takes no memory.
    struct Kept {
        AdFormat format;
        std::uint32_t unit;
        std::uint32_t keywords;
        bool filled;
        std::thread::id thread;
    };
    std::vector<Record> expand(const History<Kept>& kept) const;

    eng::Engine* engine_;
    mutable std::mutex mutex_;
    bool pauseInBackground_ = false;
    RequestConfiguration configuration_;
    bool initialized_ = false;
    std::vector<Action> mainThread_;
    std::vector<Action> running_;  // frame thread only
    std::vector<std::string> units_;
    std::vector<std::vector<std::string>> keywordLists_;
    History<Kept> loads_{History<Kept>::kLimit};  // room made now: a load in play takes no memory
    History<Kept> shows_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::mt19937_64 random_;
    std::chrono::milliseconds viewing_;
    Worker worker_;
};

}  // namespace sdk
