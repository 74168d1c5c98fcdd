#pragma once
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace game {

class LoseCause;

/// The moment a run is lost: a short red flash over the screen, and the lose screen's lines
/// saying what ended the run and how far along the track it got (the progress bar's fill).
class FailureCue : public eng::Behaviour<FailureCue> {
public:
    eng::Ref<eng::Image> flash;     ///< full-screen, shown only while it fades
    eng::Ref<eng::Image> progress;  ///< the progress bar's fill
    eng::Ref<eng::Text> reasonText, distanceText;
    float flashTime = 0.5f;   ///< seconds the flash takes to fade
    float flashAlpha = 0.5f;  ///< how strong it starts

    void onStart() override;
    void onFrame() override;

    bool failed() const { return failed_; }

private:
    eng::Ref<LoseCause> cause_;
    bool wasPlaying_ = false;
    bool failed_ = false;
    float flashLeft_ = 0;
};

}  // namespace game
