#include "game/shop/ShopStage.h"

#include "engine/SceneObject.h"

namespace game {

void ShopStage::hideModels() {
    for (const auto& m : models) m->setActive(false);
}

void ShopStage::showModel(int k) {
    for (auto* item : showcase->children()) item->setActive(false);
    for (std::size_t i = 0; i < models.size(); ++i) models[i]->setActive(static_cast<int>(i) == k);
}

const eng::Operations& ShopStage::operations() const {
    static const eng::Operations ops =
        eng::Operations().add("hideModels", &ShopStage::hideModels).add("showModel", &ShopStage::showModel);
    return ops;
}

}  // namespace game
