/*
 * Builds a card as two faces on one node and turns it over through a queue of flips. Lookup tables
 * map the card's type, rarity and id to frame names and colours. These are gathered into one front
 * description, from which createFront assembles either the live front or an additive copy for
 * glows and fading ghosts. A change of card or owner tears the front down and rebuilds it,
 * carrying over its position, visibility and scale. The light sweep, the upgrade glow and the
 * looped sound are switched together by opacity, visibility and the effects flag, and they must be
 * stopped before the front they belong to is removed. The back is either a plain sprite or a
 * second card, and calls that matter to both faces are passed on to that nested card.
 */
#include "meta/CardNode.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "meta/BlueprintsBar.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using Rarity = Card::Rarity;
using Type = Card::Type;
const engine::Vec2 kMiddle(0.5f, 0.5f);

// ---- what the front is made of ----

struct TypeLook {
    Type type;
    const char* base;
    const char* bright;
    const char* namePlate;
};
constexpr TypeLook kTypeLooks[] = {
    {Type::CHARACTER, "cards_character_base.png", "cards_character_bright.png", "cards_name_character.png"},
    {Type::ARMOUR, "cards_armour_base.png", "cards_armour_bright.png", "cards_name_armour.png"},
    {Type::MATERIAL, "cards_material_base.png", "cards_material_bright.png", "cards_name_material.png"},
};
// Used for a type that has no row in kTypeLooks. Its own type field is not compared with anything.
constexpr TypeLook kOtherLook = {Type::CURRENCY, "cards_other_base.png", "cards_other_bright.png",
                                 "cards_name_other.png"};

// An empty name means that the part is left out, because sprite() gives null for it and addCentred
// then adds nothing. Heroes take characterFrame and all other cards take frame; the two differ
// from RARE upwards.
struct RarityLook {
    Rarity rarity;
    const char* icon;
    const char* characterFrame;
    const char* frame;
    const char* particles;
};
constexpr RarityLook kRarityLooks[] = {
    {Rarity::NONE, "", "", "", ""},
    {Rarity::COMMON, "cards_rarity_common.png", "cards_frame_common.png", "cards_frame_common.png", ""},
    {Rarity::RARE, "cards_rarity_rare.png", "cards_character_frame_rare.png", "cards_frame_rare.png",
     "particles_card_rare.plist"},
    {Rarity::EPIC, "cards_rarity_epic.png", "cards_character_frame_epic.png", "cards_frame_epic.png",
     "particles_card_epic.plist"},
    {Rarity::LEGENDARY, "cards_rarity_legendary.png", "cards_character_frame_legendary.png",
     "cards_frame_legendary.png", "particles_card_legendary.plist"},
    {Rarity::MYTHICAL, "cards_rarity_mythical.png", "cards_character_frame_mythical.png", "cards_frame_mythical.png",
     "particles_card_mythical.plist"},
};

// The name stroke and plate of the material and currency cards.
struct PlateColors {
    Card::Id id;
    engine::Color3B stroke;
    engine::Color3B plate;
};
// Ids without a row, such as 182 and 183, keep the black stroke and white plate that getFrontInfo
// sets first. Hero and armour cards are not looked up here.
constexpr PlateColors kPlateColors[] = {
    {142, {18, 82, 91}, {38, 189, 216}},  {143, {87, 36, 35}, {148, 76, 62}},    {144, {93, 36, 6}, {187, 75, 37}},
    {145, {79, 72, 56}, {127, 111, 98}},  {146, {143, 98, 4}, {236, 184, 38}},   {147, {65, 65, 65}, {102, 109, 102}},
    {148, {101, 48, 8}, {157, 109, 143}}, {149, {85, 80, 86}, {161, 143, 155}},  {150, {145, 41, 2}, {231, 173, 39}},
    {151, {0, 76, 184}, {25, 163, 254}},  {152, {71, 54, 47}, {115, 110, 107}},  {153, {173, 36, 4}, {234, 85, 43}},
    {154, {22, 62, 70}, {69, 137, 150}},  {155, {67, 16, 119}, {89, 50, 133}},   {156, {56, 90, 128}, {58, 168, 205}},
    {157, {100, 32, 57}, {167, 110, 83}}, {158, {85, 14, 44}, {130, 49, 48}},    {159, {104, 1, 2}, {198, 43, 47}},
    {160, {37, 41, 44}, {127, 131, 134}}, {161, {82, 12, 12}, {217, 47, 47}},    {162, {123, 17, 31}, {185, 56, 84}},
    {163, {101, 48, 6}, {157, 109, 43}},  {164, {112, 69, 60}, {160, 117, 100}}, {165, {95, 68, 38}, {200, 174, 141}},
    {166, {54, 26, 51}, {97, 58, 77}},    {167, {77, 8, 3}, {196, 38, 37}},      {168, {65, 65, 65}, {100, 109, 104}},
    {169, {31, 3, 139}, {77, 44, 197}},   {170, {0, 58, 1}, {35, 165, 39}},      {171, {74, 44, 36}, {157, 118, 103}},
    {172, {167, 70, 1}, {220, 140, 45}},  {173, {79, 85, 15}, {146, 154, 45}},   {174, {141, 34, 54}, {174, 106, 121}},
    {175, {0, 65, 45}, {33, 191, 143}},   {176, {4, 122, 124}, {37, 166, 138}},  {177, {0, 33, 208}, {35, 97, 240}},
    {178, {78, 10, 111}, {154, 54, 206}}, {179, {151, 54, 0}, {233, 111, 38}},   {180, {54, 47, 63}, {74, 91, 99}},
    {181, {96, 7, 157}, {152, 136, 147}}, {184, {113, 69, 22}, {236, 182, 47}},  {185, {1, 91, 143}, {10, 175, 255}},
    {186, {80, 28, 5}, {192, 125, 54}},   {187, {70, 70, 70}, {150, 150, 150}},  {188, {70, 70, 70}, {150, 150, 150}},
    {189, {70, 70, 70}, {150, 150, 150}},
};
// Shared by heroes and armour, whatever the card's id.
const engine::Color3B kHeroNameStroke(12, 61, 101);

// The single-card arts past the armour and material ranges.
struct NamedArt {
    Card::Id id;
    const char* frame;
};
constexpr NamedArt kNamedArts[] = {
    {184, "cards_main_currency.png"},    {185, "cards_hard_currency.png"},     {186, "cards_tournament_currency.png"},
    {187, "cards_unknown_material.png"}, {188, "cards_unknown_blueprint.png"}, {189, "cards_unknown_armour.png"},
};
// The order is part of the id scheme: artFrame picks a word by dividing an id offset by five, so
// moving a word here gives whole runs of cards another slot's art.
const char* const kSlotWords[] = {"weapon", "chest", "wristband", "helmet", "boots", "magic"};

// The result is cut at 95 characters. A format with a single number simply ignores b.
std::string printed(const char* format, int a, int b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Class digit and number digit of a playable hero id (3 to 14).
std::pair<int, int> heroDigits(Card::Id id) { return {(id - 3) / 3 + 1, (id - 3) % 3 + 1}; }

// ---- reveal flips by rarity ----

struct Reveal {
    // The scale is the size the card swells to during the turn. The factor stretches the hold and
    // settle delays, so rarer cards linger longer.
    Rarity rarity;
    const char* particles;
    const char* sound;
    float scale;
    float factor;
};
constexpr Reveal kReveals[] = {
    {Rarity::NONE, "particles_card_reveal_common.plist", "sfx_card_reveal_common.ogg", 1.2f, 1.0f},
    {Rarity::COMMON, "particles_card_reveal_common.plist", "sfx_card_reveal_common.ogg", 1.2f, 1.0f},
    {Rarity::RARE, "particles_card_reveal_rare.plist", "sfx_card_reveal_rare.ogg", 1.4f, 1.1f},
    {Rarity::EPIC, "particles_card_reveal_epic.plist", "sfx_card_reveal_epic.ogg", 1.6f, 1.25f},
    {Rarity::LEGENDARY, "particles_card_reveal_legendary.plist", "sfx_card_reveal_legendary.ogg", 1.8f, 1.5f},
    {Rarity::MYTHICAL, "particles_card_reveal_mythical.plist", "sfx_card_reveal_mythical.ogg", 2.0f, 2.0f},
};
// performFlip recognises this reveal by comparing names, so the text has to match the MYTHICAL row
// of kReveals.
constexpr const char* kMythicalReveal = "particles_card_reveal_mythical.plist";
constexpr float kMythicalSizeFactor = 1.5f;

// ---- layout numbers ----
const engine::Vec2 kNamePosition(0.5f, 0.24f);
// The widest a name may be, as a share of its plate: on a plate 200 wide, 130.
constexpr float kNameMaxWidthShare = 0.65f;
constexpr float kNameWrappedScale = 0.7f;
// The share of a wrapped name's added height by which it is moved up.
constexpr float kNameRaiseFactor = 0.25f;
constexpr float kLoweredArtShare = 0.05f;
const engine::Vec2 kOwnerBadgePosition(0.8f, 0.82f);
constexpr float kOwnerIconFrameScale = 0.5f;
constexpr float kOwnerPopDelay = 0.4f;
constexpr float kOwnerPopSeconds = 0.35f;
constexpr float kReflexMinDelay = 2.0f;
constexpr float kReflexMaxDelay = 3.0f;
constexpr float kReflexSeconds = 0.9f;
constexpr int kReflexOpacityPerRarity = 40;
constexpr float kUpgradeBeatScale = 1.05f;
constexpr float kUpgradeBeatSpeed = 2.0f;
// Fractions of the card's size measured from the middle of the glow, so the mark sits to the upper
// left.
const engine::Vec2 kUpgradeMarkOffset(-0.34f, 0.34f);
constexpr uint8_t kGlowPeak = 180;
// One pulse of the glow lasts 1.8 seconds: 0.4 rising, 1.0 falling and 0.4 dark.
constexpr float kGlowIn = 0.4f;
constexpr float kGlowOut = 1.0f;
constexpr float kGlowWait = 0.4f;
constexpr float kEdgeStart = 0.42f;
constexpr float kEdgeEnd = 0.415f;

// Null for an empty name, which the look tables use for "no such part". Callers therefore test the
// result before using it.
engine::Sprite* sprite(const std::string& frame) {
    return frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
}

// Adds nothing and returns null when there is no sprite, so a missing frame costs the card one
// layer and not the whole face. With equal z, the order of calls is the drawing order.
engine::Sprite* addCentred(engine::Node* parent, const std::string& frame, int z = 0) {
    engine::Sprite* made = sprite(frame);
    if (!made) return nullptr;
    parent->addChild(made, z);
    setRelativePosition(made, kMiddle);
    return made;
}

// Accepts a null node, so the result of addCentred can be passed straight in. NONE leaves the
// colours as they are.
void tint(engine::Node* node, Card::Id id) {
    if (node && id != Card::NONE) Utilities::Color::nodeColorShift(node, id);
}

// The flag is set on the whole subtree because a fade travels down level by level, and one node
// without the flag would leave everything below it opaque.
void cascadeOpacity(engine::Node* node) {
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) cascadeOpacity(child);
}

// Call it after the children have been added: the cascade flag is set on the children present at
// that moment, and a later child would not follow the fade.
void fadeIn(engine::Node* node, float seconds) {
    cascadeOpacity(node);
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(seconds, 255));
}

// Blending is set on sprites alone, but the walk goes through plain nodes as well, so sprites held
// by grouping nodes are reached.
void additive(engine::Node* node) {
    if (auto* drawn = dynamic_cast<engine::Sprite*>(node)) drawn->setBlendFunc(engine::BlendFunc::ADDITIVE);
    for (engine::Node* child : node->getChildren()) additive(child);
}

// --- Hook for a service this build does not hold yet ---------------------------------------------
// The UI toolkit's particle factory (screen-scaled systems from the preloaded descriptions) is not
// part of the build yet: the card shows without its rarity and reveal particles until it is.
engine::ParticleSystem* makeParticles(const std::string& /*name*/) { return nullptr; }
// --------------------------------------------------------------------------------------------------

engine::FiniteTimeAction* eased(engine::ActionInterval* action, engine::EaseType type) {
    return engine::EaseAction::create(action, type);
}

}  // namespace

// ---- flip configuration ----

void CardNode::FlipConfig::adjustWithRarity(Card::Rarity rarity) {
    // The values kept when no row matches: no particles, no sound, normal scale and unchanged
    // times.
    Reveal reveal{rarity, "", "", 1.0f, 1.0f};
    for (const Reveal& row : kReveals) {
        if (row.rarity == rarity) reveal = row;
    }
    particles = reveal.particles;
    sound = reveal.sound;
    scale = reveal.scale;
    // The two times are multiplied in place, so a config should be adjusted once. For EPIC a hold
    // of 1.0 becomes 1.25, and a second call would make it 1.5625.
    holdTime *= reveal.factor;
    settleDelay *= reveal.factor;
}

// Sums the hold, the two halves of the turn and the settle delay. The growth before the hold and
// the final settling movement are separate from this figure, as is the pause before the next flip.
// Times belonging to a switched-off stage count as zero.
float CardNode::FlipConfig::getTurnDuration() const {
    return (useScale ? holdTime : 0.0f) + shrinkTime + expandTime + (settle ? settleDelay : 0.0f);
}

// ---- the look of a card ----

std::string CardNode::artFrame(Card::Id id) {
    // Heroes come in classes of three. Id 8 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, hence
    // "cards_character_c2_03.png".
    if (id >= 3 && id <= 14) {
        const auto digits = heroDigits(id);
        return printed("cards_character_c%d_%.2d.png", digits.first, digits.second);
    }
    if (id >= 20 && id <= 139) {
        // Armour ids run in four classes of 30, each split into six slots of five. Id 57 has
        // offset 37: class 2, place 7 within the class, slot 7 / 5 = 1 (chest) and number 7 % 5 +
        // 1 = 3, hence "cards_armour_chest_c2_03.png".
        const int inClass = (id - 20) % 30;
        return std::string("cards_armour_") + kSlotWords[inClass / 5] +
               printed("_c%d_%.2d.png", (id - 20) / 30 + 1, inClass % 5 + 1);
    }
    // The first ten materials belong to no slot and are numbered 01 to 10.
    if (id >= 142 && id <= 151) return printed("cards_material_shared_%.2d.png", id - 141);
    if (id >= 152 && id <= 181) {
        // Slot materials have no class, just five per slot. Id 163 has offset 11, which is slot 2
        // (wristband) and number 2, hence "cards_material_wristband_02.png".
        return std::string("cards_material_") + kSlotWords[(id - 152) / 5] + printed("_%.2d.png", (id - 152) % 5 + 1);
    }
    for (const NamedArt& art : kNamedArts) {
        if (art.id == id) return art.frame;
    }
    // An id outside every range gives an empty name, and the card is then built without art.
    return "";
}

std::string CardNode::characterIconFrame(Card::Id id) {
    // The guard comes first because heroDigits makes sense for ids 3 to 14 alone. The empty result
    // makes the owner badge appear as a frame without an icon.
    if (id < 3 || id > 14) return "";
    const auto digits = heroDigits(id);
    return printed("cards_c%d_%.2d_icon.png", digits.first, digits.second);
}

// Reads the card without a null check, so callers test it first, as init and swap do. The result
// is a snapshot: when _card changes it must be taken again, which recreateCardCreator does.
CardNode::FrontInfo CardNode::getFrontInfo(const Card* card) {
    FrontInfo info;
    TypeLook look = kOtherLook;
    for (const TypeLook& row : kTypeLooks) {
        if (row.type == card->getType()) look = row;
    }
    info.base = look.base;
    info.bright = look.bright;
    info.namePlate = look.namePlate;
    info.art = artFrame(card->getId());
    info.nameColor = engine::Color3B::WHITE;
    const bool heroOrArmour = card->getType() == Type::CHARACTER || card->getType() == Type::ARMOUR;
    // Black and white serve as the defaults here; a matching row in kPlateColors replaces both the
    // stroke and the plate colour below.
    info.nameStrokeColor = heroOrArmour ? kHeroNameStroke : engine::Color3B::BLACK;
    info.plateColor = engine::Color3B::WHITE;
    if (!heroOrArmour) {
        for (const PlateColors& row : kPlateColors) {
            if (row.id != card->getId()) continue;
            info.nameStrokeColor = row.stroke;
            info.plateColor = row.plate;
        }
    }
    // A rarity without a row leaves the icon, frame and particles as FrontInfo initialises them.
    for (const RarityLook& row : kRarityLooks) {
        if (row.rarity != card->getRarity()) continue;
        info.rarityIcon = row.icon;
        info.frame = card->getType() == Type::CHARACTER ? row.characterFrame : row.frame;
        info.particles = row.particles;
    }
    return info;
}

// ---- creation ----

CardNode* CardNode::create(Card* card, ShowInfo info) {
    return engine::createAutoreleasedWith<CardNode>([&](CardNode* node) { return node->init(card, info); });
}

CardNode* CardNode::createDoubleFrontal(Card* card, Card* second, ShowInfo info) {
    return engine::createAutoreleasedWith<CardNode>(
        [&](CardNode* node) { return node->initDoubleFrontal(card, second, info); });
}

// The looped upgrade sound is played by the audio manager and not by this node, so the card has to
// stop its own loop when it goes.
CardNode::~CardNode() { stopUpgradeSound(); }

bool CardNode::init(Card* card, ShowInfo info) {
    // The null test has to come before getFrontInfo, which dereferences the card.
    if (!Node::init() || !card) return false;
    _card = card;
    _showInfo = info;
    _frontInfo = getFrontInfo(card);
    _ownerId = 0;
    _upgradeSoundId = -1;
    _fxEnabled = true;
    // _reflexOn has to be false before addFront runs, because enableReflex returns early when the
    // requested state equals the stored one and the sweep would then not start.
    _upgradeable = _upgradeIndicator = _upgradeableShown = _nested = _reflexOn = _popupRestricted = false;
    engine::Sprite* back = sprite(BACK_FRAME);
    _back = back ? static_cast<engine::Node*>(back) : engine::Node::create();
    // The back gives the card its size, and this must happen before addFront, since createFront
    // copies the content size onto the front. Without a back sprite the size comes from an empty
    // node.
    setContentSize(_back->getBoundingBox().size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addFront();
    addChild(_back);
    setRelativePosition(_back, kMiddle);
    // A new card shows its front. The flips rely on exactly one face being visible, as they find
    // the face to turn away by testing the front.
    _back->setVisible(false);
    return true;
}

bool CardNode::initDoubleFrontal(Card* card, Card* second, ShowInfo info) {
    // init runs first and builds a complete card with a plain back, which is then exchanged for
    // the second card.
    if (!second || !init(card, info)) return false;
    CardNode* nested = create(second, info);
    if (!nested) return false;
    // The plain back leaves the tree here, and _back is pointed at the nested card straight away
    // so that it does not keep the address of a removed node.
    _back->removeFromParent();
    _back = nested;
    nested->_nested = true;
    // The nested card's own init has already started its sweep. It is stopped because that card
    // begins hidden, and switchReflexByVisibility starts it again once a flip reveals it.
    nested->enableReflex(false);
    addChild(nested);
    setRelativePosition(nested, kMiddle);
    nested->setVisible(false);
    return true;
}

void CardNode::addFront() {
    _front = createFront(false);
    addChild(_front);
    setRelativePosition(_front, kMiddle);
    // createFront names the base sprite after its frame, and that name is how it is found again
    // here and after a rebuild.
    _baseSprite = dynamic_cast<engine::Sprite*>(_front->getChildByName(_frontInfo.base));
    // Comes after createFront, which sets the sprites and holders that the sweep works on.
    enableReflex(true);
}

// Builds a whole face from back to front; the children share one z, so the order of the calls is
// the order of drawing. With blendable set it makes a detached copy and leaves the members
// pointing at the live front. Otherwise it also records the parts that the sweep and the particles
// need.
engine::Node* CardNode::createFront(bool blendable) {
    const Card::Id id = _card->getId();
    // A hero is tinted by its own id and armour by its owner's, so armour without an owner keeps
    // its plain colours. Materials and currencies are not tinted.
    const Card::Id tintId = _card->getType() == Type::CHARACTER ? id
                            : _card->getType() == Type::ARMOUR  ? _ownerId
                                                                : Card::NONE;
    engine::Node* front = engine::Node::create();
    front->setContentSize(getContentSize());
    front->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    if (engine::Sprite* glow = addCentred(front, _frontInfo.rarityIcon))
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    engine::Sprite* base = addCentred(front, _frontInfo.base);
    if (base) {
        base->setName(_frontInfo.base);
        tint(base, tintId);
    }
    // An empty node added between base and art, so whatever is placed in it for the sweep draws
    // over the base but beneath the art. The frame gets a holder of its own for the same purpose.
    engine::Node* baseHolder = engine::Node::create();
    front->addChild(baseHolder);
    engine::Sprite* art = addCentred(front, _frontInfo.art);
    tint(art, tintId);
    const bool ownerBadge =
        _showInfo != NO_NAME_PLATE_NO_OWNER && _card->getType() == Type::ARMOUR && _ownerId != Card::NONE;
    if (_showInfo == FULL) {
        addNamePlate(front, tintId);
    } else if (art && id != Card::UNKNOWN_BLUEPRINT &&
               (_card->getType() == Type::MATERIAL || _card->getType() == Type::CURRENCY)) {
        // With no name plate below it the art moves down by 5% of its height, for example 10 units
        // for art 200 high.
        art->setPositionY(art->getPositionY() - kLoweredArtShare * art->getContentSize().height);
    }
    addCentred(front, _frontInfo.bright);
    engine::Sprite* frame = addCentred(front, _frontInfo.frame);
    engine::Node* frameHolder = frame ? engine::Node::create() : nullptr;
    if (frameHolder) front->addChild(frameHolder);
    // The badge is placed relative to the base sprite, so without a base there is no badge.
    if (ownerBadge && base) {
        engine::Node* badge = createOwnerBadge(blendable);
        front->addChild(badge);
        setRelativePositionForNode(badge, kOwnerBadgePosition, base);
    }
    // A copy stops here. Going on would redirect _reflexSprite and the other members to a node
    // that soon disappears.
    if (blendable) return front;
    _particles = nullptr;
    if (!_frontInfo.particles.empty()) {
        if (engine::ParticleSystem* particles = makeParticles(_frontInfo.particles)) {
            // Keeps the system in the tree after it has finished, since _particles is used later
            // to pause and resume it.
            particles->setAutoRemoveOnFinish(false);
            front->addChild(particles);
            _particles = particles;
        }
    }
    _reflexSprite = base;
    _reflexHolder = baseHolder;
    _frameSprite = frame;
    _frameReflexHolder = frameHolder;
    return front;
}

void CardNode::addNamePlate(engine::Node* front, Card::Id tint) {
    engine::Sprite* plate = addCentred(front, _frontInfo.namePlate);
    if (!plate) return;
    plate->setColor(_frontInfo.plateColor);
    // The parameter named tint hides the helper of the same name, hence the qualified call.
    morvane::tint(plate, tint);
    const std::string text = _card->useValueAsName() ? std::to_string(_card->getValue()) : _card->getName();
    GameLabel* name =
        GameLabel::create(text, GameLabel::Config(_frontInfo.nameColor, _frontInfo.nameStrokeColor, true, NAME_SCALE));
    if (!name) return;
    plate->addChild(name);
    setRelativePosition(name, kNamePosition);
    name->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    name->setVerticalAlignment(engine::TextVAlignment::CENTER);
    morvane::tint(name, tint);
    const float maxWidth = kNameMaxWidthShare * plate->getContentSize().width;
    const float width = name->getContentSize().width;
    if (width <= maxWidth) return;
    if (text.find(' ') == std::string::npos) {
        // A single word has nowhere to break, so it is shrunk to fit: a name 160 wide with a limit
        // of 130 gets scale 0.8125.
        name->setScale(maxWidth / width);
        return;
    }
    // A name of several words stays on one line if 0.7 is small enough: 180 wide becomes 126,
    // within a limit of 130. The scale is then 0.7 even if a larger one would fit.
    if (kNameWrappedScale * width <= maxWidth) {
        name->setScale(kNameWrappedScale);
        return;
    }
    // Wrapped onto at most two lines, then shrunk to the plate.
    const float oldHeight = name->getContentSize().height;
    // The wrap width is measured before scaling, so the limit is divided by the scale: 130 / 0.7
    // is about 185.7, which is 130 again once the label is scaled.
    float wrap = maxWidth / kNameWrappedScale;
    name->setWidth(wrap);
    const float firstWrap = wrap;
    // Widens the label one unit at a time until the text fits on two lines. Each step lays the
    // text out again.
    while (name->getNumLines() > 2) {
        wrap += 1.0f;
        name->setWidth(wrap);
    }
    // The exact comparison of floats works because wrap is untouched when the loop did not run. If
    // it did run, the scale falls below 0.7: a wrap of 200.7 with a limit of 130 gives about 0.65.
    const float scale = wrap == firstWrap ? kNameWrappedScale : maxWidth / wrap;
    name->setScale(scale);
    name->setLineHeightWithFactor(0.7f);
    // Makes up for the label having grown taller. If it gained 40 units at scale 0.7, it moves up
    // by 40 * 0.7 * 0.25 = 7.
    name->setPositionY(name->getPositionY() + (name->getContentSize().height - oldHeight) * scale * kNameRaiseFactor);
}

engine::Node* CardNode::createOwnerBadge(bool blendable) {
    engine::Node* badge = engine::Node::create();
    badge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::Sprite* frame = sprite(ICON_FRAME);
    if (frame) {
        frame->setScale(kOwnerIconFrameScale);
        // The badge takes the size of the already scaled frame, so the scale has to be set first.
        // Without a frame the badge stays an empty node.
        badge->setContentSize(frame->getBoundingBox().size);
        badge->addChild(frame);
        setRelativePosition(frame, kMiddle);
        if (engine::Sprite* icon = sprite(characterIconFrame(_ownerId))) {
            frame->addChild(icon);
            setRelativePosition(icon, kMiddle);
            tint(icon, _ownerId);
        }
    }
    // Needed by both uses: the entrance below fades the badge as a whole, and the additive copy is
    // faded from outside.
    cascadeOpacity(badge);
    if (blendable) {
        additive(badge);
        return badge;
    }
    // The badge starts transparent at three times its size, waits 0.4 seconds, then shrinks into
    // place while fading in. It plays again after each rebuild of the front, as the badge is made
    // anew.
    const float scale = badge->getScale();
    badge->setOpacity(0);
    badge->setScale(scale * 3.0f);
    badge->runAction(engine::Sequence::create(
        engine::DelayTime::create(kOwnerPopDelay),
        engine::Spawn::create(engine::FadeTo::create(kOwnerPopSeconds, 255),
                              eased(engine::ScaleTo::create(kOwnerPopSeconds, scale), engine::EaseType::CubicIn))));
    return badge;
}

// ---- effects ----

bool CardNode::effectsAllowed() const { return _fxEnabled && getOpacity() == 255; }

// Turning the sweep on is refused while the card is not fully opaque. Repeating the current state
// does nothing, so callers can pass the state they want without tracking it.
void CardNode::enableReflex(bool on) {
    on = on && getOpacity() == 255;
    if (on == _reflexOn) return;
    _reflexOn = on;
    const int rarity = static_cast<int>(_card->getRarity());
    // Rarity numbers up to 1 sweep with opacity 0. Above that each step adds 40, so number 3 gives
    // 80, and the result is capped at 255 to fit the byte.
    const auto opacity = static_cast<uint8_t>(rarity > 1 ? std::min(kReflexOpacityPerRarity * (rarity - 1), 255) : 0);
    const std::pair<engine::Sprite*, engine::Node*> targets[] = {{_reflexSprite, _reflexHolder},
                                                                 {_frameSprite, _frameReflexHolder}};
    for (const auto& target : targets) {
        // A front may lack its base or its frame, and then that pair is skipped.
        if (!target.first || !target.second) continue;
        if (on) {
            Utilities::periodicReflex(target.first, target.second, REFLEX_FRAME, Utilities::ReflexType::DIAGONAL,
                                      opacity, 0, kReflexMinDelay, kReflexMaxDelay, kReflexSeconds, 0.0f, 1.0f);
        } else {
            Utilities::cancelReflex(target.first, target.second);
        }
    }
}

void CardNode::enableFX(bool enabled) {
    _fxEnabled = enabled;
    changeFX();
}

// Brings the sweep, the particles and the upgrade glow in line with the current opacity and
// effects flag. Call it after changing either of them.
void CardNode::changeFX() {
    const bool allowed = effectsAllowed();
    enableReflex(allowed && _front->isVisible());
    if (_particles) {
        if (allowed) {
            _particles->resumeEmissions();
        } else {
            _particles->pauseEmissions();
        }
    }
    changeUpgradeableState(allowed);
}

void CardNode::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // The value is written to the front's direct children as well as to both faces, and changeFX
    // then drops the effects below 255 or restores them at 255.
    for (engine::Node* child : _front->getChildren()) child->setOpacity(opacity);
    _front->setOpacity(opacity);
    _back->setOpacity(opacity);
    changeFX();
}

// ---- upgrade glow ----

void CardNode::becomeUpgradeable(bool upgradeable, bool indicator) {
    // The indicator decides how the glow is built, and changeUpgradeableState ignores a request
    // for the state it is already in. The old glow therefore has to go first, or the new indicator
    // would have no effect.
    if (_upgradeableShown && indicator != _upgradeIndicator) changeUpgradeableState(false);
    _upgradeable = upgradeable;
    _upgradeIndicator = indicator;
    // A card that is still fading just remembers the request in _upgradeable; changeFX turns the
    // glow on when the opacity reaches 255.
    changeUpgradeableState(upgradeable && getOpacity() == 255);
    if (CardNode* nested = nestedCard()) nested->becomeUpgradeable(upgradeable, indicator);
}

void CardNode::stopUpgradeSound() {
    // A negative id means that no loop is held, so this can be called repeatedly.
    if (_upgradeSoundId < 0) return;
    AudioManager::getInstance()->stopLoopedSFX(_upgradeSoundId);
    _upgradeSoundId = -1;
}

// Starts or ends the glow, the beat and the looped sound as one unit. _upgradeableShown records
// what is on screen, while _upgradeable records what was asked for and survives a temporary
// switch-off by opacity.
void CardNode::changeUpgradeableState(bool on) {
    // Switching off is always allowed, so a card that stops being upgradeable drops its glow.
    if (on == _upgradeableShown || (on && !_upgradeable)) return;
    _upgradeableShown = on;
    stopUpgradeSound();
    if (!on) {
        unschedule(SFX_CONTEXT_KEY);
        if (_glow) _glow->removeFromParent();
        _glow = nullptr;
        // Ends the beat together with anything else running on the front, then restores the scale,
        // which may have been caught in mid-beat.
        _front->stopAllActions();
        _front->setScale(1.0f);
        return;
    }
    // The id may be -1 when another popup is active. It then counts as "no loop", and
    // checkSFXContext leaves it alone.
    if (_upgradeIndicator) _upgradeSoundId = playSFXContextRestricted(UPGRADE_SOUND, true);
    schedule([this](float) { checkSFXContext(); }, SFX_CONTEXT_INTERVAL, SFX_CONTEXT_KEY);
    // The glow is an additive copy of the whole front, laid over the front it was made from.
    _glow = createFront(true);
    engine::Node* firstMark = nullptr;
    if (getOpacity() != 255 || !_upgradeIndicator) {
        _front->stopAllActions();
        _front->setScale(1.0f);
    } else {
        Utilities::beatAction(_front, 1.0f, kUpgradeBeatScale, kUpgradeBeatSpeed, 0);
        // Two marks go on the same spot: the first fades in and stays, while the second pulses
        // over it like the other layers.
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* mark = sprite(UPGRADE_MARK);
            if (!mark) break;
            _glow->addChild(mark);
            // For a card of 200 by 300 with a glow of the same size this is 100 - 68 = 32 across
            // and 150 + 102 = 252 up.
            mark->setPosition(_glow->getContentSize().width * 0.5f + kUpgradeMarkOffset.x * getContentSize().width,
                              _glow->getContentSize().height * 0.5f + kUpgradeMarkOffset.y * getContentSize().height);
            if (!firstMark) firstMark = mark;
        }
    }
    for (engine::Node* child : _glow->getChildren()) {
        child->setCascadeOpacityEnabled(true);
        child->setOpacity(0);
        if (child == firstMark) {
            child->runAction(engine::FadeTo::create(kGlowIn, 255));
            continue;
        }
        // Every layer except the first mark is blended additively and pulses for as long as the
        // glow exists.
        additive(child);
        child->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(kGlowIn, kGlowPeak), engine::FadeTo::create(kGlowOut, 0),
                                     engine::DelayTime::create(kGlowWait))));
    }
    // As a child of the front the glow beats, turns and hides with it, and it is removed with the
    // front on a rebuild.
    _front->addChild(_glow);
    setRelativePosition(_glow, kMiddle);
}

void CardNode::checkSFXContext() {
    // A card not tied to a popup context plays its loop without checks.
    if (_upgradeSoundId < 0 || !_popupRestricted) return;
    NavigationManager* navigation = NavigationManager::getInstance();
    // The loop is paused while some popup is active and the card's own is not. With no popup
    // active at all it resumes. Pausing keeps the id, so the loop can be taken up again.
    if (navigation->isAnyActivePopup() && !navigation->isActivePopup(_popup)) {
        AudioManager::getInstance()->pauseLoopedSFX(_upgradeSoundId);
    } else {
        AudioManager::getInstance()->resumeLoopedSFX(_upgradeSoundId);
    }
}

// ---- sounds ----

void CardNode::activeSFXPopupTest(Popup* popup) {
    _popupRestricted = true;
    _popup = popup;
    if (CardNode* nested = nestedCard()) nested->activeSFXPopupTest(popup);
}

// Returns -1 when another popup has the stage, the same value that marks "no loop" in
// _upgradeSoundId.
int CardNode::playSFXContextRestricted(const std::string& name, bool loop) {
    NavigationManager* navigation = NavigationManager::getInstance();
    if (_popupRestricted && navigation->isAnyActivePopup() && !navigation->isActivePopup(_popup)) return -1;
    return AudioManager::getInstance()->playSFX(name, loop);
}

// ---- copies of the faces ----

engine::Node* CardNode::getBlendableFront(float seconds) { return fadingCopy(createFront(true), seconds); }

engine::Node* CardNode::getBlendableBack(float seconds) {
    // When the back is a second card, its front is the face to copy.
    if (CardNode* nested = nestedCard()) return nested->getBlendableFront(seconds);
    engine::Sprite* back = sprite(BACK_FRAME);
    return fadingCopy(back ? static_cast<engine::Node*>(back) : engine::Node::create(), seconds);
}

// Wraps a face in a holder of the card's current scale that grows, fades and then removes itself.
// The caller adds it to a parent and should not use the pointer after the given seconds unless it
// holds a reference.
engine::Node* CardNode::fadingCopy(engine::Node* face, float seconds) const {
    engine::Node* holder = engine::Node::create();
    holder->setScaleX(getScaleX());
    holder->setScaleY(getScaleY());
    holder->setContentSize(getContentSize());
    holder->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    holder->addChild(face);
    setRelativePosition(face, kMiddle);
    additive(face);
    // The fade runs on the holder, so the cascade flag has to reach every layer of the face inside
    // it.
    cascadeOpacity(holder);
    holder->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::FadeTo::create(seconds, 0),
            engine::ScaleTo::create(seconds, getScaleX() * BLENDABLE_GROWTH, getScaleY() * BLENDABLE_GROWTH)),
        engine::RemoveSelf::create()));
    return holder;
}

// A plain back is not a CardNode, so the cast gives null, and callers use that to tell the two
// kinds of card apart.
CardNode* CardNode::nestedCard() const { return dynamic_cast<CardNode*>(_back); }

// ---- rebuilding the front ----

CardNode::RecreateInfo CardNode::recreateCardRemover() {
    // Taken before anything is removed, so the new front can stand exactly as the old one did,
    // even in mid-turn.
    RecreateInfo info{_front->getPosition(), _front->isVisible(), _front->getScaleX(), _front->getScaleY()};
    // The sweep is cancelled while its sprites and holders still exist. This also resets
    // _reflexOn, without which the new front would not start sweeping.
    enableReflex(false);
    // The glow is a child of the front and goes with it, so the flag and the pointer are just
    // cleared. _upgradeable is kept, and recreateCardCreator uses it to bring the glow back.
    _upgradeableShown = false;
    stopUpgradeSound();
    unschedule(SFX_CONTEXT_KEY);
    _glow = nullptr;
    _front->removeFromParent();
    _front = nullptr;
    _particles = nullptr;
    _baseSprite = nullptr;
    _reflexSprite = _frameSprite = nullptr;
    _reflexHolder = _frameReflexHolder = nullptr;
    return info;
}

void CardNode::recreateCardCreator(const RecreateInfo& info) {
    const bool sweeps = info.visible;
    // Read again because swap may have put another card in place.
    _frontInfo = getFrontInfo(_card.get());
    _front = createFront(false);
    addChild(_front);
    _front->setPosition(info.position);
    _front->setVisible(info.visible);
    _front->setScaleX(info.scaleX);
    _front->setScaleY(info.scaleY);
    _baseSprite = dynamic_cast<engine::Sprite*>(_front->getChildByName(_frontInfo.base));
    // The glow is added to the new front, so that front has to exist and be in place first.
    if (_upgradeable) changeUpgradeableState(getOpacity() == 255);
    // A front that is turned away stays without a sweep until a flip shows it.
    if (sweeps) enableReflex(true);
}

// Whatever was added to the old front from outside createFront, such as the lens or the extra
// information, is lost here and has to be added again. Pointers into the old front become invalid.
void CardNode::rebuildFront() { recreateCardCreator(recreateCardRemover()); }

void CardNode::assignToCharacter(Card::Id owner) {
    _ownerId = owner;
    rebuildFront();
}

void CardNode::assignToCharacter(Card::Id owner, ShowInfo info) {
    _showInfo = info;
    assignToCharacter(owner);
}

void CardNode::swap(Card* other) {
    if (!other) return;
    // The card keeps its size and, if it has one, its nested second card; just the front is made
    // again.
    _card = other;
    rebuildFront();
}

void CardNode::addLens(float scale, const engine::Vec2& padding) {
    engine::Sprite* lens = sprite("modal_lens.png");
    if (!lens) return;
    lens->setScale(scale);
    // The lens is a child of the front, so it turns with that face, though it is positioned by the
    // card's own bounds.
    _front->addChild(lens);
    setPositionWithPaddingForNode(lens, padding, false, PaddingRelative::BOTTOM_RIGHT, this);
}

// ---- flips ----

void CardNode::flip(const FlipConfig& config) {
    _flipQueue.push_back(config);
    // A running flip stays at the head of the queue until it ends, so a size of 1 means that
    // nothing else was under way. Of three calls in a row the first starts the turn and the other
    // two just wait.
    if (_flipQueue.size() == 1) performFlip();
}

void CardNode::switchReflexByVisibility() {
    // The nested card is judged by its own visibility and effects, so at most the face on show
    // sweeps.
    enableReflex(_front->isVisible() && effectsAllowed());
    if (CardNode* nested = nestedCard()) nested->enableReflex(nested->isVisible() && nested->effectsAllowed());
}

void CardNode::finishInstantFlip(const FlipConfig& config) {
    // Both flags are toggled together, which keeps exactly one face visible.
    _front->setVisible(!_front->isVisible());
    _back->setVisible(!_back->isVisible());
    switchReflexByVisibility();
    if (config.callback) config.callback();
}

void CardNode::performFlip() {
    // A run of instant flips plays out here, in one call.
    engine::RefPtr<CardNode> keep(this);
    while (!_flipQueue.empty() && !_flipQueue.front().animated) {
        const FlipConfig config = _flipQueue.front();
        // The entry is removed after its callback has run. A flip requested from inside the
        // callback thus finds the queue occupied and is appended, and this loop picks it up
        // without a nested performFlip.
        finishInstantFlip(config);
        _flipQueue.pop_front();
    }
    if (_flipQueue.empty()) return;
    const FlipConfig config = _flipQueue.front();
    engine::Node* visible = _front->isVisible() ? _front : _back;
    engine::Node* hidden = visible == _front ? _back : _front;
    // Without the scale stage the turn keeps the current height of the visible face, and the
    // hidden face takes over that height.
    const float turnScale = config.useScale ? config.scale : visible->getScaleY();
    const float settled = config.settle ? 1.0f : turnScale;
    const float grow = config.useScale ? config.growTime : 0.0f;
    const float hold = config.useScale ? config.holdTime : 0.0f;
    const float settleDelay = config.settle ? config.settleDelay : 0.0f;
    const float settleTime = config.settle ? config.settleTime : 0.0f;

    engine::ParticleSystem* particles = config.particles.empty() ? nullptr : makeParticles(config.particles);
    if (particles) {
        if (config.particles == kMythicalReveal)
            particles->setStartSize(particles->getStartSize() * kMythicalSizeFactor);
        addChild(particles, 10);
        setRelativePosition(particles, kMiddle);
    }
    if (!config.sound.empty()) playSFXContextRestricted(config.sound, false);
    addEdgeStrips(config);

    // Held by reference in the callbacks below, so the system is still there to be stopped when
    // the turn ends.
    engine::RefPtr<engine::ParticleSystem> heldParticles(particles);
    auto* turnHidden =
        engine::CallFunc::create([this, hidden, turnScale, settled, settleDelay, settleTime, config, heldParticles] {
            // The incoming face starts with no width at the height the outgoing face ended with,
            // so the two halves meet edge-on without a jump.
            hidden->setScaleX(0.0f);
            hidden->setScaleY(turnScale);
            // Show comes first because the face is still hidden. With settling off the last two
            // steps take no time and leave the scale at turnScale.
            auto* widen = engine::Sequence::create(
                engine::Show::create(), engine::ScaleTo::create(config.expandTime, turnScale),
                engine::DelayTime::create(settleDelay), engine::ScaleTo::create(settleTime, settled));
            hidden->runAction(engine::Sequence::create(
                eased(widen, engine::EaseType::QuadraticOut),
                engine::CallFunc::create([this, config, heldParticles] { finishFlip(config, heldParticles.get()); })));
        });
    // Grow, hold, then narrow to nothing. The face is hidden before its scale returns to 1, so the
    // reset is not seen and the face is ready to be turned back later.
    auto* narrow =
        engine::Sequence::create(engine::ScaleTo::create(grow, turnScale), engine::DelayTime::create(hold),
                                 engine::CallFunc::create([this] { playSFXContextRestricted(FLIP_SOUND, false); }),
                                 engine::ScaleTo::create(config.shrinkTime, 0.0f, turnScale), engine::Hide::create(),
                                 engine::CallFunc::create([visible] { visible->setScale(1.0f); }));
    // The easing covers the whole first half, delays included, so a single step does not run at
    // its nominal pace although the total stays the same. The second half starts from turnHidden
    // once this one is done.
    visible->runAction(engine::Sequence::create(eased(narrow, engine::EaseType::QuadraticIn), turnHidden));
}

void CardNode::finishFlip(const FlipConfig& config, engine::ParticleSystem* particles) {
    // The callback may drop the last outside reference to the card, and the queue is still used
    // after it.
    engine::RefPtr<CardNode> keep(this);
    if (particles) particles->stopSystem();
    switchReflexByVisibility();
    if (config.callback) config.callback();
    // With keepInQueue the entry stays at the head, so the same flip repeats after its delay.
    // Removing it after the callback means that a flip added there waits its turn instead of
    // starting at once.
    if (!config.keepInQueue && !_flipQueue.empty()) _flipQueue.pop_front();
    if (_flipQueue.empty()) return;
    // The pause runs on the card itself, so stopping the actions of the front does not cancel it.
    runAction(engine::Sequence::create(engine::DelayTime::create(config.delayBeforeNext),
                                       engine::CallFunc::create([this] { performFlip(); })));
}

// Gives the card a visible thickness during the turn: two thin strips travel from opposite edges
// to the middle while the face narrows, then out to the other side while the new face widens.
void CardNode::addEdgeStrips(const FlipConfig& config) {
    const float grow = config.useScale ? config.growTime : 0.0f;
    const float hold = config.useScale ? config.holdTime : 0.0f;
    const float settleDelay = config.settle ? config.settleDelay : 0.0f;
    const float settleTime = config.settle ? config.settleTime : 0.0f;
    const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    const float cardWidth = getContentSize().width;
    const float s = config.scale;
    for (int k = 0; k < 2; ++k) {
        // The direction: the first strip goes from left to right, the second from right to left,
        // and the second is drawn behind.
        const float d = k == 0 ? 1.0f : -1.0f;
        engine::Sprite* strip = sprite(SIDE_FRAME);
        if (!strip) return;
        const float w = strip->getContentSize().width;
        addChild(strip, k == 0 ? 0 : -1);
        strip->setAnchorPoint(k == 0 ? engine::Vec2(1.0f, 0.5f) : engine::Vec2(0.0f, 0.5f));
        // With a card 200 wide, a strip 10 wide and scale 1, the first strip starts at 74 left of
        // the centre (84 - 10), anchored at its right edge and with no width.
        strip->setPosition(centre.x - kEdgeStart * cardWidth * s * d + w * s * d, centre.y);
        strip->setScaleX(0.0f);
        strip->setScaleY(s);
        const engine::Vec2 opposite = k == 0 ? engine::Vec2(0.0f, 0.5f) : engine::Vec2(1.0f, 0.5f);
        // The grouping and easing mirror performFlip: both first halves last grow + hold + shrink
        // and both second halves last expand + settle. A change to the timing or easing there has
        // to be made here too, or the strips drift away from the card's edge.
        auto* partA = engine::Sequence::create(
            engine::DelayTime::create(grow + hold),
            engine::Spawn::create(
                engine::ScaleTo::create(config.shrinkTime, k == 0 ? s : 0.5f * s, s),
                engine::MoveTo::create(config.shrinkTime, engine::Vec2(centre.x + 0.5f * w * d, centre.y))),
            engine::CallFunc::create([strip, opposite, centre, w, d] {
                // The strip now has to shrink towards its other side, so its anchor changes edge
                // and its position shifts by one strip width. In the example the first strip, at
                // scale 1, spans -5 to 5 before and after the change, so nothing jumps.
                strip->setAnchorPoint(opposite);
                strip->setPositionX(centre.x - 0.5f * w * d);
            }));
        auto* partB = engine::Sequence::create(
            engine::Spawn::create(
                engine::ScaleTo::create(config.expandTime, 0.0f, s),
                engine::MoveTo::create(config.expandTime,
                                       engine::Vec2(centre.x + kEdgeEnd * cardWidth * s * d - w * s * d, centre.y))),
            engine::DelayTime::create(settleDelay + settleTime));
        strip->runAction(engine::Sequence::create(eased(partA, engine::EaseType::QuadraticIn),
                                                  eased(partB, engine::EaseType::QuadraticOut),
                                                  engine::RemoveSelf::create()));
    }
}

// ---- information below the card ----

void CardNode::activateExtraInfo(int amount) {
    // What is shown depends on type and amount: a hero with a positive amount gets "Max!" and the
    // coins, a hero without one gets its blueprint bar, and armour gets the heroes of its class.
    // Other types show nothing.
    const Type type = _card->getType();
    if (type == Type::CHARACTER && amount > 0) {
        GameLabel* max = GameLabel::create("Max!", GameLabel::Config(engine::Color3B::WHITE, {67, 66, 0}, true, 0.46f));
        GameLabel* coins =
            GameLabel::create(std::to_string(amount), GameLabel::Config({255, 209, 26}, {135, 90, 15}, true, 0.33f));
        engine::Sprite* icon = sprite("modal_main_currency_icon.png");
        // Tested before anything is added, so the coin display appears complete or not at all.
        if (!max || !coins || !icon) return;
        _front->addChild(max, 5);
        max->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        // Cancels the card's own rotation so that the label keeps the same tilt: on a card turned
        // by 5 it gets -15, which adds up to -10.
        max->setRotation(-10.0f - getRotation());
        icon->setScale(0.6f);
        engine::Node* group = engine::Node::create();
        group->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        group->setContentSize(
            engine::Size(coins->getBoundingBox().size.width + icon->getBoundingBox().size.width,
                         std::max(coins->getBoundingBox().size.height, icon->getBoundingBox().size.height)));
        group->addChild(coins);
        group->addChild(icon);
        const engine::Vec2 middle(group->getContentSize().width * 0.5f, group->getContentSize().height * 0.5f);
        // Text and icon are set side by side. With coins 40 wide and an icon 20 wide the group's
        // middle is 30: the text is centred at 20, the icon at 30 + 20 + 2 = 52, leaving a gap of
        // 2.
        coins->setPosition(middle.x - icon->getBoundingBox().size.width * 0.5f, middle.y);
        icon->setPosition(
            middle.x + coins->getBoundingBox().size.width * 0.5f + 0.1f * icon->getBoundingBox().size.width, middle.y);
        // Added to the card and not to the front. The group hangs below the card, with its top
        // edge reaching 5% of the card's height into it.
        addChild(group, 5);
        group->setPosition(getContentSize().width * 0.5f,
                           -group->getContentSize().height * 0.5f + 0.05f * getContentSize().height);
        runAction(engine::FadeTo::create(0.45f, 100));
        fadeIn(max, 0.6f);
        fadeIn(group, 0.6f);
        return;
    }
    // Reached with an amount of zero or less.
    if (type == Type::CHARACTER) {
        BlueprintsBar* bar = BlueprintsBar::create(_card->getId(), false);
        if (!bar) return;
        bar->setScale(0.5f);
        _front->addChild(bar, 5);
        setRelativePositionForNode(bar, engine::Vec2(0.5f, 0.08f), this);
        fadeIn(bar, 0.6f);
        return;
    }
    if (type != Type::ARMOUR) return;
    engine::Sprite* background = sprite("cards_owners_background.png");
    if (!background) return;
    _front->addChild(background, 5);
    setRelativePositionForNode(background, engine::Vec2(0.5f, 0.02f), this);
    GameLabel* label = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("FOR"),
                                         GameLabel::Config(engine::Color3B::WHITE, 0.26f));
    if (label) {
        label->setAdditionalKerningWithFactor(-0.12f);
        background->addChild(label);
        label->setPosition(0.06f * background->getContentSize().width + label->getContentSize().width * 0.5f,
                           background->getContentSize().height * 0.5f);
    }
    engine::Node* previous = nullptr;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        // Armour fits every hero of its class, so each of those gets an icon.
        if (hero->getClass() != _card->getClass()) continue;
        engine::Sprite* frame = sprite(ICON_FRAME);
        if (!frame) break;
        frame->setScale(0.375f);
        background->addChild(frame);
        if (engine::Sprite* icon = sprite(characterIconFrame(hero->getId()))) {
            frame->addChild(icon);
            setRelativePosition(icon, kMiddle);
            tint(icon, hero->getId());
        }
        const engine::Size box = frame->getBoundingBox().size;
        // The icons are laid from right to left. With icons 50 wide on a background of 200, the
        // first ends at 204, slightly past the edge, and starts at 154; the next ends at 160,
        // overlapping it by 6.
        const float right = previous ? Utilities::quickBoundingBox(previous).getMinX() + 0.12f * box.width
                                     : background->getContentSize().width + 0.08f * box.width;
        frame->setPosition(right - box.width * 0.5f, background->getContentSize().height * 0.5f + 0.1f * box.height);
        previous = frame;
    }
    // Done last, so that the label and all the icons are already attached and fade in with the
    // background.
    fadeIn(background, 0.6f);
}

}  // namespace morvane
