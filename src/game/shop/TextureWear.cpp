#include "game/shop/TextureWear.h"

#include <string>

#include "engine/PrefStore.h"
#include "game/StoreKeys.h"

namespace game {

void TextureWear::wear(int index) {
    const std::string n = std::to_string(index);
    if (prefs().getInt(keys::kTextureLock + n) != 1) return;
    prefs().setInt(keys::kSelectedCube, index);
    prefs().setInt(keys::kCubeLock + n, 1);  // owned in the cube-skin shop too
}

const eng::Operations& TextureWear::operations() const {
    static const eng::Operations ops = eng::Operations().add("wear", &TextureWear::wear);
    return ops;
}

}  // namespace game
