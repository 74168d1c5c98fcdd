#include "game/ui/ButtonFace.h"

namespace game {

void ButtonFace::onAfterFrame() {
    face->color.a = icon->color.a;
    if (!like) return;
    face->size = like->getComponent<eng::RawImage>()->size;
    icon->size = like->getComponent<eng::Image>()->size;
}

}  // namespace game
