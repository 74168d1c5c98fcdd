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
#include "game/shop/ShopStage.h"
#include "game/shop/TextureWear.h"

namespace content {

namespace {
constexpr int kUnlockable = 6;
constexpr int kTextures = art::kCharacterCount;  // one texture button per model
constexpr int kTextureCost = 1000;
constexpr float kRowStep = 74, kCard = 68;
constexpr float kCharacterRow = 365, kTextureRow = 225;

using Textures = std::vector<std::shared_ptr<eng::Texture>>;

// Where the n-th entry of a row of seven stands: the row is centred on the screen.
eng::Vec2 rowSpot(int n, float y) { return {270 + kRowStep * static_cast<float>(n - 3), y}; }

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
    // Tilted down, so the stage stands in the free upper half of the screen.
    cam->setPosition({0, 2.6f, -6});
    cam->setEulerAngles({28, 0, 0});
    cam->addComponent<eng::Camera>();
}

void addSounds(eng::Scene& scene, game::ShopManager& shop, game::SelectedItemManager& items) {
    auto audio = scene.create("Sounds");
    shop.gooBackSound = sound(scene, audio, "GoBack", "button");
    shop.buyButtonSound = sound(scene, audio, "Buy", "coin");
    shop.noCurrencySound = sound(scene, audio, "NoCoins", "drop");
    items.noCurrencySound = sound(scene, audio, "NoCoinsRandom", "drop");
    items.reawrdButtonSound = sound(scene, audio, "Reward", "button");
    items.buyCharctereButtonSound = sound(scene, audio, "BuyCharacter", "win");
}

// One stage in the middle of the view: the character models, the showcase (the selected
// character) and the cube they stand on, which wears the texture last bought. The models and
// the showcase stand on the same spot, so a pick changes the figure where the player looks.
void addStage(eng::Scene& scene, game::ShopManager& shop, game::SelectedItemManager& items, const Textures& textures) {
    constexpr eng::Vec3 kStage{0, 0.3f, 0};
    // Entry 0 is the default character, entry k the character at list position k - 1.
    auto models = scene.create("Models");
    models->setPosition(kStage);
    for (int i = 0; i < art::kCharacterCount; ++i) {
        auto m = art::characterModel(scene, models, "model" + std::to_string(i), i);
        m->addComponent<game::Rotator>().speed = 40;
        m->setActive(false);
        shop.player3D.push_back(m);
    }
    auto showcase = scene.create("Showcase");
    showcase->setPosition(kStage);
    for (int i = 0; i < kUnlockable; ++i) {
        auto m = art::characterModel(scene, showcase, std::to_string(i), i + 1);
        m->addComponent<game::Rotator>().speed = 40;
        m->setActive(false);
    }
    items.parent = showcase;
    auto& stage = scene.create("Stage")->addComponent<game::ShopStage>();
    stage.models = shop.player3D;
    stage.showcase = showcase;

    auto preview = scene.create("TexturePreview");
    preview->setPosition(kStage + eng::Vec3{0, -0.4f, 0});
    preview->setLocalScale({0.8f, 0.8f, 0.8f});
    auto& previewRenderer = preview->addComponent<eng::MeshRenderer>();
    previewRenderer.material = eng::Material::make("preview", ui::kWhite);  // its own material
    previewRenderer.material->mainTexture = textures[0];
    shop.rend = previewRenderer.self();
    shop.collectingCubes_Material = eng::Material::make("collectingCubes", ui::kWhite);
    shop.textures = textures;
}

// Every character as a card with its figure; every entry's child 0 is its lock overlay.
// Characters cost nothing: all of them are unlocked on the first visit.
// The default character stands apart, on the panel; the six others on a shelf of their own.
void addCharacterList(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                      const eng::Ref<eng::SceneObject>& panel, game::ShopManager& shop) {
    ui::label(scene, canvas, "CharactersCaption", {270, kCharacterRow + 60}, "Choose a character, all free", 22);
    auto def = ui::button(scene, panel, "Default", rowSpot(0, kCharacterRow), {kCard, kCard}, ui::kWhite);
    def->getComponent<eng::Image>()->sprite = art::characterPicture(0, ui::kButtonBack);
    auto stage = scene.findComponent<game::ShopStage>()->self();
    def->getComponent<eng::Button>()->bind(shop.self(), "ninoSelected");
    def->getComponent<eng::Button>()->bind(stage, "showModel", 0);
    const float left = rowSpot(1, 0).x - kCard / 2 - 4, right = rowSpot(6, 0).x + kCard / 2 + 4;
    auto list = ui::panel(scene, canvas, "Characters", {(left + right) / 2, kCharacterRow}, {right - left, kCard + 8},
                          ui::kShelf);
    for (int i = 0; i < kUnlockable; ++i) {
        const eng::Vec2 at = rowSpot(i + 1, kCharacterRow);
        auto entry = ui::button(scene, list, std::to_string(i), at, {kCard, kCard}, ui::kWhite);
        entry->getComponent<eng::Image>()->sprite = art::characterPicture(i + 1, ui::kButtonBack);
        ui::lockOverlay(scene, entry, at, kCard);
        entry->getComponent<eng::Button>()->bind(shop.self(), "selectedItem", i);
        entry->getComponent<eng::Button>()->bind(stage, "hideModels");
    }
    shop.chatctereParent = list;
}

// The texture buttons: child 0 is the lock overlay with the price (pressing it buys the
// texture, or says the coins are too few), the last child marks where the frame sits.
void addTextureRow(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, game::ShopManager& shop,
                   const Textures& textures, const eng::Ref<eng::Component>& notice) {
    ui::label(scene, canvas, "TexturesCaption", {270, kTextureRow + 65}, "Cube textures, 1000 coins each", 22);
    auto buttons = ui::panel(scene, canvas, "Textures", {270, kTextureRow}, {540 - 8, kCard + 8}, ui::kShelf);
    auto frame = ui::selectionFrame(scene, buttons, "Frame", rowSpot(0, kTextureRow), kCard + 10);
    shop.mBorder = frame;
    auto wearRef = buttons->addComponent<game::TextureWear>().self();
    auto shopRef = shop.self();
    auto stageRef = scene.findComponent<game::ShopStage>()->self();
    for (int i = 0; i < kTextures; ++i) {
        const eng::Vec2 at = rowSpot(i, kTextureRow);
        auto b = ui::button(scene, buttons, std::to_string(i), at, {kCard, kCard}, ui::kWhite);
        b->getComponent<eng::Image>()->sprite = textures[static_cast<std::size_t>(i)];
        b->getComponent<eng::Button>()->bind(shopRef, "OnClickPlayer", b);
        b->getComponent<eng::Button>()->bind(stageRef, "showModel", i);
        b->getComponent<eng::Button>()->bind(wearRef, "wear", i);
        auto lock = ui::priceLock(scene, b, at, kCard, std::to_string(kTextureCost));
        auto& buy = lock->addComponent<eng::Button>();
        buy.bind(notice, "need", kTextureCost);  // first, so it sees the balance before the purchase
        buy.bind(shopRef, "changetexture", i);
        buy.bind(shopRef, "OnClickPlayer", b);
        buy.bind(stageRef, "showModel", i);
        buy.bind(wearRef, "wear", i);  // bought: the level's cubes wear it
        auto spot = scene.create("FrameSpot", b);
        spot->setPosition({at.x, at.y, 0});
        shop.players.push_back(b);
    }
}

// Back, the sound switches and the settings menu.
void addControls(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, game::ShopManager& shop) {
    // Back and the sound switch lie on the bottom bar, so a wide window keeps them with it.
    auto bottom = canvas->findChild("BottomBar");
    auto back =
        ui::button(scene, bottom, "Back", {90, 55}, {150, 70}, ui::kButton, "Back")->getComponent<eng::Button>();
    back->cancel = true;
    back->bind(shop.self(), "gooBack");
    // The shop's own sound button would pause the listener behind the stored mute flag's back:
    // it is not shown, and the mute toggle below is the one sound switch here as everywhere.
    auto soundButton = ui::iconButton(scene, canvas, "SoundButton", {270, 55}, {70, 70}, nullptr);
    soundButton->setActive(false);
    shop.soundcontrolButton = soundButton;
    shop.audioonnsprite = ui::icon(ui::Icon::SpeakerOn, ui::kWhite);
    shop.audiooffsprite = ui::icon(ui::Icon::SpeakerOff, ui::kWhite);

    addMuteToggle(scene, bottom, {390, 55}, "Mute");
    // On the title bar, so it keeps to the bar in a wide window, folding out over the stage,
    // where it covers no button.
    auto bar = canvas->findChild("TopBar");
    addMenuTip(scene, bar, addSettingsMenu(scene, bar, {495, 915}, {0, -80}), "Sound menu");
}

}  // namespace

void buildCharacterShop(eng::Scene& scene) {
    addCamera(scene);
    auto& shop = scene.create("ShopManager")->addComponent<game::ShopManager>();
    auto& items = scene.create("SelectedItemManager")->addComponent<game::SelectedItemManager>();
    addSounds(scene, shop, items);

    Textures textures;
    for (int i = 0; i < kTextures; ++i) textures.push_back(art::cubeSkin(i));
    addStage(scene, shop, items, textures);

    auto canvas = ui::canvas(scene, "Canvas");
    shop.mTotalScore = ui::shopTitleBar(scene, canvas, "CHARACTERS")->getComponent<eng::Text>();
    auto bottom = ui::panel(scene, canvas, "BottomBar", {270, 230}, {540, 460}, ui::kBackdrop);
    addCharacterList(scene, canvas, bottom, shop);
    // Over the foot of the stage, where no button lies that it could hide while it shows.
    auto notice = addCoinNotice(scene, canvas, {270, 510});
    addTextureRow(scene, canvas, shop, textures, notice);
    // No random unlock is offered: every character is unlocked on the first visit, so the
    // button could never give the player anything.
    addControls(scene, canvas, shop);
}

}  // namespace content
