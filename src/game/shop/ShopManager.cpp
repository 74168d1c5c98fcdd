#include "game/shop/ShopManager.h"

#include "engine/Audio.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/Loading.h"
#include "game/shop/SelectedItemManager.h"

namespace game {

namespace {
constexpr int kTextureCost = 1000;

std::int32_t balance(const eng::PrefStore& prefs) { return prefs.getInt(keys::kTotalscore); }
int selection(const eng::PrefStore& prefs) { return prefs.getInt(keys::kSelectedCharactere); }
}  // namespace

// "+0+1" gives "", "0" and "1"; text without a "+" comes back as one piece, so the result is never
// empty.
std::vector<std::string> ShopManager::splitList(std::string_view list) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t plus; (plus = list.find('+', from)) != std::string_view::npos; from = plus + 1)
        pieces.emplace_back(list.substr(from, plus - from));
    pieces.emplace_back(list.substr(from));
    return pieces;
}

void ShopManager::onCreate() {
    if (!instance)
        instance = self();
    else
        scene().destroy(object());
}

void ShopManager::onStart() {
    for (std::size_t i = 0; i < players.size(); ++i)
        if (prefs().getInt(keys::kTextureLock + std::to_string(i)) == 1) players[i]->child(0)->setActive(false);
    soundcontrolButton->getComponent<eng::Image>()->sprite = engine().audio().paused ? audiooffsprite : audioonnsprite;
    unhideUnloacked();
    eng::at(player3D, selection(prefs()))->setActive(true);
    OnClickPlayer1(selection(prefs()));
}

// Polling the store shows payments made elsewhere, such as SelectedItemManager::retreiveMoney,
// without a notification.
void ShopManager::onFrame() { mTotalScore->text = std::to_string(balance(prefs())); }

void ShopManager::updateUnloackedCharctere() {
    unloackedCharactere = splitList(prefs().getString(keys::kUnloackedCharacters));
}

// Returns no index: it hides child 0, the lock overlay, of each entry with this name. Duplicates
// are all handled, and a name that matches no entry changes nothing.
void ShopManager::childIndexByName(const std::string& n) {
    for (auto* entry : chatctereParent->children())
        if (entry->name() == n) entry->child(0)->setActive(false);
}

void ShopManager::unhideUnloacked() {
    updateUnloackedCharctere();
    for (const std::string& piece : unloackedCharactere) childIndexByName(piece);
}

void ShopManager::selectedItem(int i) {
    updateUnloackedCharctere();
    const std::string name = chatctereParent->child(i)->name();
    if (SelectedItemManager::notAlreadyExist(unloackedCharactere, name)) {
        noCurrencySound->play();
        log().info("Charctere is Not Loocked");
        return;
    }
    buyButtonSound->play();
    // A stored selection outside the models (a damaged store) ends only this step, so that the
    // new choice below still replaces it.
    engine().guard(*this, "selectedItem", [&] { eng::at(player3D, selection(prefs()))->setActive(false); });
    log().info("the chatctere selected is : " + std::to_string(i));
    prefs().setInt(keys::kSelectedCharactere, eng::checkedAdd(i, 1));
    SelectedItemManager::instance->showItem(i);
}

void ShopManager::ninoSelected() {
    // As in selectedItem: a damaged stored selection must not keep the default from being chosen.
    engine().guard(*this, "ninoSelected", [&] { eng::at(player3D, selection(prefs()))->setActive(true); });
    const int a = selection(prefs());
    prefs().setInt(keys::kSelectedCharactere, 0);
    if (a >= 1) SelectedItemManager::instance->hideItem(a - 1);
}

// Previews a texture's model without changing the stored selection. The button's name must be its
// index in both lists.
void ShopManager::OnClickPlayer(eng::Ref<eng::SceneObject> mPlayerBtn) {
    for (auto& model : player3D) model->setActive(false);
    const int k = eng::parseInt(mPlayerBtn->name());
    playerNum = k;
    eng::at(player3D, k)->setActive(true);
    // A locked texture shows its model but does not get the frame.
    if (eng::at(players, k)->child(0)->activeInHierarchy()) return;
    mBorder->setPosition(mPlayerBtn->position());
}

// Places the frame at the button's last child, so the button needs at least one child.
void ShopManager::OnClickPlayer1(int mPlayerBtn) {
    playerNum = mPlayerBtn;
    const auto& button = eng::at(players, mPlayerBtn);
    mBorder->setPosition(button->child(button->childCount() - 1)->position());
}

void ShopManager::changetexture(int index) {
    if (balance(prefs()) < kTextureCost) {
        log().info("lock");
        return;
    }
    // Every press with enough coins pays again, unlocked or not.
    prefs().setInt(keys::kTotalscore, balance(prefs()) - kTextureCost);
    rend->mat().mainTexture = eng::at(textures, index);
    collectingCubes_Material->mainTexture = eng::at(textures, index);
    eng::at(players, index)->child(0)->setActive(false);
    prefs().setInt(keys::kTextureLock + std::to_string(index), 1);
}

void ShopManager::unlocktext() {
    for (std::size_t i = 0; i < players.size(); ++i) prefs().setInt(keys::kTextureLock + std::to_string(i), 1);
}

// The engine's paused flag is the state, and the icon follows it with the same pairing as in
// onStart.
void ShopManager::soundcontrool() {
    auto& audio = engine().audio();
    auto image = soundcontrolButton->getComponent<eng::Image>();
    if (!audio.paused) {
        audio.paused = true;
        image->sprite = audiooffsprite;
        log().info("sounnsss2");
    } else {
        audio.paused = false;
        image->sprite = audioonnsprite;
        log().info("sounnsss1");
    }
}

void ShopManager::gooBack() {
    gooBackSound->play();
    engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs()));
}

const eng::Operations& ShopManager::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("selectedItem", &ShopManager::selectedItem)
                                           .add("ninoSelected", &ShopManager::ninoSelected)
                                           .add("OnClickPlayer", &ShopManager::OnClickPlayer)
                                           .add("OnClickPlayer1", &ShopManager::OnClickPlayer1)
                                           .add("changetexture", &ShopManager::changetexture)
                                           .add("unlocktext", &ShopManager::unlocktext)
                                           .add("soundcontrool", &ShopManager::soundcontrool)
                                           .add("gooBack", &ShopManager::gooBack)
                                           .add("unhideUnloacked", &ShopManager::unhideUnloacked);
    return ops;
}

}  // namespace game
