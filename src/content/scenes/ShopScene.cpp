#include "content/scenes/ShopScene.h"

#include "content/art/ShopArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/run/Rotator.h"
#include "game/shop/SelectedItemManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/TextureWear.h"

namespace content {

namespace {
constexpr int kUnlockable = 6;
constexpr int kTextures = art::kCharacterCount;  // one texture button per model
constexpr float kRowStep = 72;

eng::Ref<eng::AudioSource> sound(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const char* name,
                                 const char* clip) {
    auto o = scene.create(name, parent);
    auto& s = o->addComponent<eng::AudioSource>();
    s.clip = clip;
    return s.self();
}

void addCamera(eng::Scene& scene) {
    auto cam = scene.create("Main Camera");
    cam->setTag("MainCamera");
    // Tilted down, so the models stand in the free upper half of the screen.
    cam->setPosition({0, 2.4f, -6});
    cam->setEulerAngles({26, 0, 0});
    cam->addComponent<eng::Camera>();
}

}  // namespace

void buildCharacterShop(eng::Scene& scene) {
    addCamera(scene);
    auto audio = scene.create("Sounds");
    auto& shop = scene.create("ShopManager")->addComponent<game::ShopManager>();
    auto& items = scene.create("SelectedItemManager")->addComponent<game::SelectedItemManager>();
    auto shopRef = shop.self();

    // The models: entry 0 is the default character, entry k the character at list position k - 1.
    auto models = scene.create("Models");
    for (int i = 0; i < art::kCharacterCount; ++i) {
        auto m = art::characterModel(scene, models, "model" + std::to_string(i), i);
        m->addComponent<game::Rotator>().speed = 40;
        m->setActive(false);
        shop.player3D.push_back(m);
    }
    auto showcase = scene.create("Showcase");
    showcase->setPosition({1.5f, 0, 0.5f});
    for (int i = 0; i < kUnlockable; ++i) {
        auto m = art::characterModel(scene, showcase, std::to_string(i), i + 1);
        m->setLocalScale({0.6f, 0.6f, 0.6f});
        m->setActive(false);
    }
    items.parent = showcase;

    std::vector<std::shared_ptr<eng::Texture>> textures;
    for (int i = 0; i < kTextures; ++i) textures.push_back(art::cubeSkin(i));
    auto preview = scene.create("TexturePreview");
    preview->setPosition({-1.5f, 0.5f, 0.5f});
    preview->setLocalScale({0.7f, 0.7f, 0.7f});
    auto& previewRenderer = preview->addComponent<eng::MeshRenderer>();
    previewRenderer.material = eng::Material::make("preview", ui::kWhite);  // its own material
    previewRenderer.material->mainTexture = textures[0];
    shop.rend = previewRenderer.self();
    shop.collectingCubes_Material = eng::Material::make("collectingCubes", ui::kWhite);
    shop.textures = textures;

    auto canvas = ui::canvas(scene, "Canvas");
    ui::panel(scene, canvas, "TopBar", {270, 915}, {540, 90}, ui::kBackdrop);
    ui::label(scene, canvas, "Title", {150, 915}, "CHARACTERS", 34);
    auto coins = ui::panel(scene, canvas, "CoinIcon", {330, 915}, {40, 40}, ui::kAccent);
    coins->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Disc, ui::kWhite);
    shop.mTotalScore = ui::label(scene, canvas, "Coins", {400, 915}, "0", 32)->getComponent<eng::Text>();
    ui::panel(scene, canvas, "BottomBar", {270, 215}, {540, 430}, ui::kBackdrop);

    // The character list; every entry's child 0 is its lock overlay.
    auto list = scene.create("Characters", canvas);
    ui::label(scene, canvas, "CharactersCaption", {270, 400}, "Choose a character", 24);
    auto def = ui::button(scene, canvas, "Default", {54, 340}, {64, 64}, art::characterColor(0), "D");
    def->getComponent<eng::Button>()->bind(shopRef, "ninoSelected");
    for (int i = 0; i < kUnlockable; ++i) {
        eng::Vec2 at{54 + kRowStep * static_cast<float>(i + 1), 340};
        auto entry = ui::button(scene, list, std::to_string(i), at, {64, 64}, art::characterColor(i + 1));
        ui::lockOverlay(scene, entry, at, 64);
        entry->getComponent<eng::Button>()->bind(shopRef, "selectedItem", i);
    }
    shop.chatctereParent = list;

    // The texture buttons: child 0 is the lock overlay (pressing it buys the texture), the last
    // child marks where the frame sits.
    ui::label(scene, canvas, "TexturesCaption", {270, 290}, "Cube textures - 1000 coins", 24);
    auto buttons = scene.create("Textures", canvas);
    auto wearRef = buttons->addComponent<game::TextureWear>().self();
    for (int i = 0; i < kTextures; ++i) {
        eng::Vec2 at{54 + kRowStep * static_cast<float>(i), 235};
        auto b = ui::button(scene, buttons, std::to_string(i), at, {64, 64}, ui::kWhite);
        b->getComponent<eng::Image>()->sprite = textures[static_cast<std::size_t>(i)];
        b->getComponent<eng::Button>()->bind(shopRef, "OnClickPlayer", b);
        b->getComponent<eng::Button>()->bind(wearRef, "wear", i);
        auto lock = ui::lockOverlay(scene, b, at, 64);
        auto& buy = lock->addComponent<eng::Button>();
        buy.bind(shopRef, "changetexture", i);
        buy.bind(shopRef, "OnClickPlayer", b);
        buy.bind(wearRef, "wear", i);  // bought: the level's cubes wear it
        auto spot = scene.create("FrameSpot", b);
        spot->setPosition({at.x, at.y, 0});
        shop.players.push_back(b);
    }
    auto frame = ui::panel(scene, canvas, "Frame", {54, 235}, {74, 74}, ui::kAccent);
    frame->getComponent<eng::Image>()->sprite = ui::icon(ui::Icon::Frame, ui::kWhite, 64);
    shop.mBorder = frame;

    // No random unlock is offered: every character is unlocked on the first visit, so the
    // button could never give the player anything.

    auto back =
        ui::button(scene, canvas, "Back", {90, 55}, {150, 70}, ui::kButton, "Back")->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(shopRef, "gooBack");
    // The shop's own sound button would pause the listener behind the stored mute flag's back:
    // it is not shown, and the mute toggle below is the one sound switch here as everywhere.
    auto soundButton = ui::iconButton(scene, canvas, "SoundButton", {270, 55}, {70, 70}, nullptr);
    soundButton->setActive(false);
    shop.soundcontrolButton = soundButton;
    shop.audioonnsprite = ui::icon(ui::Icon::SpeakerOn, ui::kWhite);
    shop.audiooffsprite = ui::icon(ui::Icon::SpeakerOff, ui::kWhite);

    shop.gooBackSound = sound(scene, audio, "GoBack", "button");
    shop.buyButtonSound = sound(scene, audio, "Buy", "coin");
    shop.noCurrencySound = sound(scene, audio, "NoCoins", "drop");
    items.noCurrencySound = sound(scene, audio, "NoCoinsRandom", "drop");
    items.reawrdButtonSound = sound(scene, audio, "Reward", "button");
    items.buyCharctereButtonSound = sound(scene, audio, "BuyCharacter", "win");

    addMuteToggle(scene, canvas, {390, 55});
    // In the title bar, folding out over the models, where it covers no button.
    addSettingsMenu(scene, canvas, {495, 915}, {0, -80});
}

}  // namespace content
