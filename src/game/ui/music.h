#pragma once
#include "engine/Component.h"

namespace game {

void resetStatics();

/// The scene's music object: owns the stored mute flag "muted". A second one in the same
/// scene removes its own object.
class music : public eng::Behaviour<music> {
public:
    void onCreate() override;

    /// Flips the stored mute flag.
    void Togglesound();

    const eng::Operations& operations() const override;

private:
    friend void resetStatics();
    friend class SavedStatics;
    static eng::Ref<music> instance;
};

}  // namespace game
