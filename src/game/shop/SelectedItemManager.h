#pragma once
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"

namespace game {

/// The character shop's unlock bookkeeping: records the unlocked characters in the store,
/// shows the showcase model of the chosen character and offers the random unlock.
class SelectedItemManager : public eng::Behaviour<SelectedItemManager> {
public:
    static eng::Ref<SelectedItemManager> instance;
    eng::Ref<eng::SceneObject> parent;
    eng::Ref<eng::AudioSource> noCurrencySound;
    eng::Ref<eng::AudioSource> reawrdButtonSound;
    eng::Ref<eng::AudioSource> buyCharctereButtonSound;

    void onCreate() override;
    void onStart() override;

    void showItem(int s);
    void hideItem(int ii);
    void unloackRandom();
    bool haveMoney() const;
    void retreiveMoney();
    /// True when no element of `nn` equals `ncn`.
    static bool notAlreadyExist(const std::vector<std::string>& nn, const std::string& ncn);
    void rewardUnloack();
    void doubleMoney();

    const eng::Operations& operations() const override;
};

}  // namespace game
