#include "Body.h"

#include "Physics.h"
#include "Scene.h"

namespace eng {

void Body::onCreate() { scene().physics().addBody(*this); }
void Body::onDestroy() { scene().physics().removeBody(*this); }

}  // namespace eng
