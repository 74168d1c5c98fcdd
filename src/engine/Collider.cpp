#include "Collider.h"

#include "Scene.h"

namespace eng {

void Collider::onCreate() { scene().physics().add(*this); }
void Collider::onDestroy() { scene().physics().remove(*this); }

}  // namespace eng
