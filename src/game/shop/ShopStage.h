#pragma once
#include <vector>

#include "engine/Component.h"

namespace game {

/// The character shop's stage shows one figure at a time. The shop's models (shown by the
/// texture buttons and the default character) and the showcase (a picked character) stand on
/// the same spot, and each of the shop's operations shows its own figure without hiding the
/// other kind: the controls call these after them.
class ShopStage : public eng::Behaviour<ShopStage> {
public:
    /// The shop's models, indexed as `ShopManager::player3D`.
    std::vector<eng::Ref<eng::SceneObject>> models;
    /// The showcase, as `SelectedItemManager::parent`.
    eng::Ref<eng::SceneObject> showcase;

    /// A character was picked: its showcase figure is the one shown.
    void hideModels();
    /// Model `k` is the one figure shown.
    void showModel(int k);

    const eng::Operations& operations() const override;
};

}  // namespace game
