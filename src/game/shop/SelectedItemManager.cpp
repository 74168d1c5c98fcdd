#include "game/shop/SelectedItemManager.h"

#include <algorithm>

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/services/Authentication.h"
#include "game/shop/ShopManager.h"

namespace game {

namespace {
constexpr int kCharactersRecorded = 6;
constexpr int kRandomUnlockCost = 3000;
const char* const kListKey = keys::kUnloackedCharacters;
}  // namespace

// The first component created keeps the role; a later one destroys its own object while instance
// is still set.
void SelectedItemManager::onCreate() {
    if (!instance)
        instance = self();
    else
        scene().destroy(object());
}

void SelectedItemManager::onStart() {
    for (int i = 0; i < kCharactersRecorded; ++i) {
        const std::string name = std::to_string(i);
        // The list is read afresh on each pass so that the name added just before is kept. Whole
        // pieces are compared, so "1" does not count as present because of "10".
        if (notAlreadyExist(ShopManager::splitList(prefs().getString(kListKey)), name))
            prefs().setString(kListKey, prefs().getString(kListKey) + "+" + name);
        ShopManager::instance->unhideUnloacked();
    }
}

void SelectedItemManager::showItem(int s) {
    for (auto* item : parent->children()) item->setActive(false);
    parent->child(s)->setActive(true);
}

void SelectedItemManager::hideItem(int ii) { parent->child(ii)->setActive(false); }

void SelectedItemManager::unloackRandom() {
    if (!haveMoney()) {
        noCurrencySound->play();
        return;
    }
    log().info("yeees Money Enough");
    const int n = parent->childCount();
    const std::string list = prefs().getString(kListKey);
    const auto pieces = ShopManager::splitList(list);
    // The piece count alone can miss a full list (showcase names repeated, or the list holding
    // other names), and then the redraw below would never end: also stop when no showcase
    // name is left to draw.
    const auto& items = parent->children();
    const bool nothingLeft =
        std::none_of(items.begin(), items.end(), [&](auto* item) { return notAlreadyExist(pieces, item->name()); });
    if (pieces.size() >= static_cast<std::size_t>(n) + 1 || nothingLeft) {
        log().info("all Charactere are Unlocked , Congrait !!");
        return;
    }
    int index = random().range(0, n);
    while (!notAlreadyExist(pieces, parent->child(index)->name())) index = random().range(0, n);
    const std::string name = parent->child(index)->name();
    retreiveMoney();
    buyCharctereButtonSound->play();
    prefs().setInt(keys::kSelectedCharactere, index + 1);
    const std::string newList = list + "+" + name;
    log().info("the already charctere existing are" + newList);
    prefs().setString(kListKey, newList);
    log().info("the new Charactre is" + name);
    log().info("the new charctere existing are" + newList);
    ShopManager::instance->unhideUnloacked();
}

bool SelectedItemManager::haveMoney() const { return prefs().getInt(keys::kTotalscore) >= kRandomUnlockCost; }

void SelectedItemManager::retreiveMoney() {
    prefs().setInt(keys::kTotalscore, eng::checkedAdd(prefs().getInt(keys::kTotalscore), -kRandomUnlockCost));
}

bool SelectedItemManager::notAlreadyExist(const std::vector<std::string>& nn, const std::string& ncn) {
    return std::find(nn.begin(), nn.end(), ncn) == nn.end();
}

void SelectedItemManager::rewardUnloack() {
    log().info("reward unloack");
    reawrdButtonSound->play();
    doubleMoney();
}

void SelectedItemManager::doubleMoney() {
    Authentication::reportScreen(prefs(), "videoads");
    log().info("loaddd");
}

const eng::Operations& SelectedItemManager::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("showItem", &SelectedItemManager::showItem)
                                           .add("hideItem", &SelectedItemManager::hideItem)
                                           .add("unloackRandom", &SelectedItemManager::unloackRandom)
                                           .add("retreiveMoney", &SelectedItemManager::retreiveMoney)
                                           .add("rewardUnloack", &SelectedItemManager::rewardUnloack)
                                           .add("doubleMoney", &SelectedItemManager::doubleMoney);
    return ops;
}

}  // namespace game
