#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Texture.h"

namespace content::art {

/// The colours of a gift box: its paper and its ribbon.
struct GiftColours {
    eng::Color paper, ribbon;
};

/// A wrapped gift box seen from the front: a lid over the box, a ribbon down the middle and a
/// bow on top, each part with a darker rim; `size` pixels square.
std::shared_ptr<eng::Sprite> giftSprite(GiftColours colours, int size = 128);
/// The same box opened: no lid, the dark inside showing at the top.
std::shared_ptr<eng::Sprite> openGiftSprite(GiftColours colours, int size = 128);
/// The box's lid with its bow, where it sits on the closed box, the rest of the square clear.
std::shared_ptr<eng::Sprite> giftLidSprite(GiftColours colours, int size = 128);
/// A soft burst of light: rays round a bright centre, white (tinted by the image colour).
std::shared_ptr<eng::Sprite> burstSprite(int size = 128);

}  // namespace content::art
