#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "sdk/Ad.h"

namespace sdk {

/// A banner: shown as soon as it has loaded (unless hidden), drawn by the front-end as a marked
/// test banner. A tap on it opens the ad (`opened`) and coming back closes it (`closed`).
class BannerView : public Ad {
public:
    static std::shared_ptr<BannerView> create(Ads& layer, std::string unitId, AdSize size, AdPosition position);
    /// A banner made ahead of its request: the layer lists it once it is given to `Ads::track`.
    static std::shared_ptr<BannerView> make(Ads& layer, std::string unitId, AdSize size, AdPosition position);

    void load(const AdRequest& request) { startLoad(request); }
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    /// Loaded, not hidden and not destroyed.
    bool visible() const;
    /// The player taps the banner.
    void click();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    BannerInfo info() const;

private:
    BannerView(Ads& layer, std::string unitId, AdSize size, AdPosition position);

    const AdSize size_;
    const AdPosition position_;
    std::atomic<bool> hidden_{false};
};

}  // namespace sdk
