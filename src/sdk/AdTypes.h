#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

/// The four ad formats the advertising layer serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

/// How requests are tagged for child-directed treatment.
enum class ChildDirected { Unspecified, Yes, No };

/// The layer's global request configuration.
struct RequestConfiguration {
    ChildDirected childDirected = ChildDirected::Unspecified;
    std::vector<std::string> testDeviceIds;
};

/// One ad request; the keywords help the (simulated) service choose an ad.
struct AdRequest {
    std::vector<std::string> keywords;
};

/// Why a load or a show failed.
struct AdError {
    enum Code { NoFill = 3, NotReady = 11, AlreadyShown = 12 };
    int code = 0;
    std::string message;
};

/// What a rewarded format pays out.
struct Reward {
    std::string type;
    double amount = 0;
};

/// What initialisation reports when it completes.
struct InitStatus {
    bool ready = true;
    std::string description;
};

/// A banner's size in screen points.
struct AdSize {
    int width = 320;
    int height = 50;
    /// The service's standard banner.
    static AdSize standardBanner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

/// The callbacks an ad object makes, each on the layer's own thread. Each format uses some of them:
/// banners and interstitials loaded / loadFailed / opened / closed; rewarded ads add
/// failedToShow and earnedReward; a presented rewarded interstitial uses opened / closed / failedToShow.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> opened;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
};

/// What the front-end needs to draw a loaded banner: a clearly marked test banner.
struct BannerInfo {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    std::string label;
};

}  // namespace sdk
