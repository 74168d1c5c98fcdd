#include "support/Pressable.h"

#include <set>

#include "engine/Button.h"
#include "engine/Engine.h"

namespace testing_support {

std::vector<eng::Button*> pressableButtons(const eng::Engine& engine) {
    std::vector<eng::Button*> out;
    std::set<const eng::Button*> seen;
    for (const auto& d : engine.ui().widgets()) {
        eng::Button* b = d.button.get();
        if (!b || !seen.insert(b).second) continue;
        if (auto at = engine.ui().pointOf(*b, engine.screenSize());
            at && engine.ui().buttonAt(*at, engine.screenSize()) == b)
            out.push_back(b);
    }
    return out;
}

}  // namespace testing_support
