#include "Canvas.h"

#include "Scene.h"

namespace eng {

void Canvas::onCreate() { scene().canvasCreated(*this); }
void Canvas::onDestroy() { scene().canvasDestroyed(*this); }

}  // namespace eng
