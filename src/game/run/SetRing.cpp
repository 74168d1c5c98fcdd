#include "game/run/SetRing.h"

#include "engine/Checked.h"
#include "engine/Log.h"
#include "engine/MeshFilter.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"

namespace game {

void SetRing::onStart() {
    for (auto& o : scene().objects())
        if (o->name() == nameToAdd) goList.push_back(o);
    log().info(std::to_string(goList.size()));
    const int r = prefs().getInt(keys::kPlayer1);
    for (auto& o : goList)
        for (auto* ch : o->children())
            ch->getComponent<eng::MeshFilter>()->mesh = eng::at(rings, r)->getComponent<eng::MeshFilter>()->mesh;
}

}  // namespace game
