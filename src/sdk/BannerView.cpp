#include "sdk/BannerView.h"

#include "sdk/Ads.h"

namespace sdk {

BannerView::BannerView(Ads& layer, std::string unitId, AdSize size, AdPosition position)
    : Ad(layer, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(Ads& layer, std::string unitId, AdSize size, AdPosition position) {
    auto banner = make(layer, std::move(unitId), size, position);
    layer.track(banner);
    return banner;
}

std::shared_ptr<BannerView> BannerView::make(Ads& layer, std::string unitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(layer, std::move(unitId), size, position));
}

bool BannerView::visible() const { return !hidden_ && !destroyed() && isLoaded(); }

void BannerView::click() {
    if (!visible()) return;
    // Each task holds this pointer, so the banner lives until both events have run or been
    // dropped.
    auto self = std::static_pointer_cast<BannerView>(shared_from_this());
    layer_.worker().post([self] { self->emit(&AdEvents::opened); });
    layer_.worker().post([self] { self->emit(&AdEvents::closed); }, layer_.viewingTime());
}

BannerInfo BannerView::info() const { return {unitId(), size_, position_, "TEST AD"}; }

}  // namespace sdk
