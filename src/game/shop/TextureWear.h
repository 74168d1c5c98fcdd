#pragma once
#include "engine/Component.h"

namespace game {

/// Sits behind the character shop's cube-texture buttons: a texture the player owns is the one
/// the level's cubes wear, the same skin the cube-skin shop offers under that number.
class TextureWear : public eng::Behaviour<TextureWear> {
public:
    /// Wears texture `index` if it is unlocked ("cubeLock" + index); a locked one changes nothing.
    void wear(int index);

    const eng::Operations& operations() const override;
};

}  // namespace game
