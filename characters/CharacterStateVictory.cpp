/*
 * Runs the closing show in two stages. start() stops the hero and sets up the listeners, and
 * update() keeps the physics going until the hero is down, when land() collects the loose coins
 * and gems and starts the victory animation. From there the skeleton's events drive the show
 * through onShowEvent(), while a bird only has its jump. The closing paths (an event, a
 * completion, the fruit's callback, the watchdog) meet in endShow(), which lets the first one
 * through. Callbacks hold the state weakly, as they may come after it is gone.
 */
#include "characters/CharacterStateVictory.h"

#include <array>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/UtilitiesColor.h"
#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CollectibleThrown.h"
#include "characters/Fruit.h"
#include "characters/SpineCache.h"
#include "data/Card.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "ui/ShadowLayer.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

// land() gathers only these two types.
constexpr AEClassification::Type COIN = 46;
constexpr AEClassification::Type GEM = 47;
const char* const LANDING = "LANDING";
const char* const BIRD_IDLE = "IDLE";
const char* const BIRD_JUMP = "JUMP 01";
const char* const BIRD_HOP = "JUMP";
// The dash dust comes at this share of the landing.
constexpr float DASH_SHARE = 0.4f;
const char* const DUMMY_SKELETON = "spine_dummy";
// Shared by the dummy and the sais drawn over it; with different scales the two would no longer
// line up.
constexpr float DUMMY_SCALE = 0.6f;
constexpr float DUMMY_X_SHARE = 0.85f;
constexpr float DUMMY_POP_SPEED = 2.0f;
constexpr float SAI_HIT_DELAY = 0.1f;
constexpr float STREAK_TIME = 0.2f;
constexpr float STREAK_WAIT = 0.1f;
// Both heights are shares of the dummy's bounding box: on a box 200 high the first throw aims at
// 170 and later ones at 100.
constexpr float FIRST_THROW_HEIGHT = 0.85f;
constexpr float LATER_THROW_HEIGHT = 0.5f;
// The sais a weapon card shows: the attachments of the two sai slots.
struct Sais {
    int weapon;
    const char* first;
    const char* second;
};
const std::array<Sais, 5> SAIS = {{
    {50, "ALL PNGS/SAI 01A", "ALL PNGS/SAI 012A"},
    {51, "SAI 02", "SAI 2"},
    {52, "SAI 03", "SAI 3"},
    {53, "SAI 04", "SAI 4"},
    {54, "SAI 05", "SAI 5"},
}};
// These two name slots, not attachments, although the first has the same text as an attachment of
// weapon 50.
const char* const FIRST_SAI_SLOT = "ALL PNGS/SAI 01A";
const char* const SECOND_SAI_SLOT = "ALL PNGS/SAI 01B";
// The weapon a tournament hero without one throws, by hero.
const std::array<std::pair<int, int>, 3> TOURNAMENT_WEAPONS = {{{15, 54}, {16, 52}, {17, 51}}};

// The hero's weapon card id; 0 without one.
int weaponOf(const Character& hero) {
    // The weapon in the hero's own data wins; the tournament table is read only when there is no
    // data or no weapon in it. Hero 15 without a weapon gets 54, and a hero absent from the table
    // gets 0, which matches no entry in SAIS.
    const int id = hero.getIdent();
    const CharacterData* model = PlayerData::getInstance()->getCharacterData(hero.getIdent());
    if (const Card* weapon = model ? model->getArmour(Card::ArmourType::WEAPON) : nullptr) return weapon->getId();
    for (const auto& [tournamentHero, weapon] : TOURNAMENT_WEAPONS) {
        if (tournamentHero == id) return weapon;
    }
    return 0;
}

// The slash effects by how many slashes came before: the first, the second, none, the fourth.
const std::array<const char*, 4> SLASH_SHOW = {"SLASH_01", "SLASH_02", "", "SLASH_03"};

// Null when the hero has no action layer, so callers check the result before adding to it.
FXLayer* frontOf(const Character& hero) {
    const ActionLayer* layer = hero.getActionLayer();
    return layer ? layer->getFrontFXLayer() : nullptr;
}

// The bird comes down onto the ground: a shadow under it, its dash dust on the way and a step dust
// at each hop of its landing.
void landBird(Character& hero, float landing) {
    if (ActionLayer* layer = hero.getActionLayer()) {
        if (ShadowLayer* shadows = layer->getShadowLayer()) shadows->addShadowForCollisionNode(&hero);
    }
    engine::WeakRef<Character> bird(&hero);
    // A landing of 1.5 s brings the dash dust after 0.6 s.
    hero.runAction(
        engine::Sequence::create(engine::DelayTime::create(DASH_SHARE * landing), engine::CallFunc::create([bird] {
                                     if (Character* landed = bird.get()) CharacterEffects::addBirdLandingDash(*landed);
                                 })));
    if (CharacterSkeleton* skeleton = hero.getSkeleton()) {
        // This is the bird's only listener: start() returns before it would set the one for show
        // events, which would replace this one.
        skeleton->setEventListener([bird](skeleton::TrackEntry&, const skeleton::EventData& event) {
            Character* landed = bird.get();
            if (landed && event.name == BIRD_HOP) CharacterEffects::addBirdLandingStep(*landed);
        });
    }
}

}  // namespace

CharacterStateVictory* CharacterStateVictory::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateVictory>(actor);
}

bool CharacterStateVictory::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = VICTORY;
    hasLanded = false;
    slashCount = 0;
    showOver = false;
    birdDown = false;
    return true;
}

void CharacterStateVictory::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    hero->setLinearVelocity(engine::Vec2::ZERO);
    // Earlier actions must be stopped before the bird's landing move and dust are queued below;
    // stopping them later would cancel those as well.
    hero->stopAllActions();
    hero->setPower(Character::NORMAL);
    hero->enableGhost(true);
    CharacterSkeleton* skeleton = hero->getSkeleton();
    if (!skeleton) return;
    if (hero->getIsBird()) {
        skeleton->runAnimation(skeleton->spineTrackBody(), LANDING, false);
        // Read after runAnimation(), so that it measures the landing just started. The same time
        // drives the move and the dust, which keeps them in step with the animation.
        const float landing = skeleton->getTimeToFinish(skeleton->spineTrackBody());
        engine::WeakRef<CharacterSkeleton> body(skeleton);
        engine::WeakRef<CharacterStateVictory> self(this);
        // The completion's idle comes a step after "LANDING" ends; the jump waits for it, or the idle
        // would replace the jump that ends the show.
        birdDown = !skeleton->executeBlockOnCompletion(
            skeleton->spineTrackBody(),
            [body, self] {
                if (CharacterSkeleton* bird = body.get()) bird->runAnimation(bird->spineTrackBody(), BIRD_IDLE, true);
                if (CharacterStateVictory* state = self.get()) state->birdDown = true;
            },
            false);
        const float x = 0.5f * engine::Director::getInstance()->getWinSize().width;
        // Without a layer there is no ground to ask, and the bird keeps its present height.
        const ActionLayer* layer = hero->getActionLayer();
        const float y = layer ? layer->getGroundHeightForX(x).height : hero->getPositionY();
        hero->runAction(engine::EaseAction::create(engine::MoveTo::create(landing, engine::Vec2(x, y)),
                                                   engine::EaseType::QuarticOut));
        landBird(*hero, landing);
        return;
    }
    // Set before the hero has landed, so that the listener is in place when land() starts the
    // victory animation.
    engine::WeakRef<CharacterStateVictory> self(this);
    skeleton->setEventListener([self](skeleton::TrackEntry&, const skeleton::EventData& event) {
        if (CharacterStateVictory* state = self.get()) state->onShowEvent(event.name);
    });
}

void CharacterStateVictory::finish() {
    Character* hero = getCharacter();
    if (!hero) return;
    hero->enableGhost(false);
    // Leaving the state early must also cancel the watchdog, which is scheduled on the hero and
    // not on this state.
    hero->unschedule(WATCHDOG_KEY);
    if (CharacterSkeleton* skeleton = hero->getSkeleton()) skeleton->setEventListener(nullptr);
}

void CharacterStateVictory::update(float dt) {
    Character* hero = getCharacter();
    if (!hero) return;
    CharacterSkeleton* skeleton = hero->getSkeleton();
    // The bird is carried by its landing move until birdDown is set, so the physics stays off.
    // When no completion could be registered in start(), birdDown is true from the outset and the
    // bird is not held here for good.
    if (hero->getIsBird() && skeleton && !birdDown) return;
    const Physics physics = commonUpdate(dt, 1.0f, false);
    // A hero that fell out counts as landed too, or the show would never begin for it. From then
    // on the speed is cleared each frame.
    if (!(physics.onGround || physics.fellOut)) return;
    hero->setLinearVelocity(engine::Vec2::ZERO);
    if (!hasLanded) land();
}

// Called once, from update(), which has already checked the hero; hasLanded is set first and bars
// a second call.
void CharacterStateVictory::land() {
    hasLanded = true;
    Character* hero = getCharacter();
    const ActionEntityLayer* entities = hero->getEntityLayer();
    if (entities) {
        for (ActionEntity* entity : ActionEntityLayer::Entities(entities->getCollectibles())) {
            const AEClassification::Type type = entity->getType();
            if (type != COIN && type != GEM) continue;
            // The type alone is not enough: an entity that is not a CollectibleThrown has no
            // autoCollect() and is left alone.
            if (auto* pickUp = dynamic_cast<CollectibleThrown*>(entity)) pickUp->autoCollect();
        }
    }
    engine::WeakRef<CharacterStateVictory> self(this);
    // Every show ends by an event or a completion of its skeleton; without them the run would wait for good.
    hero->scheduleOnce(
        [self](float) {
            if (CharacterStateVictory* state = self.get()) state->endShow();
        },
        WATCHDOG_TIME, WATCHDOG_KEY);
    CharacterSkeleton* skeleton = hero->getSkeleton();
    // Without a skeleton no event or completion can come, so the watchdog ends the show 8 s after
    // the landing.
    if (!skeleton) return;
    const int body = skeleton->spineTrackBody();
    // The bird's show is just this jump: its completion ends it, or endShow() is called at once
    // when no completion could be registered.
    if (hero->getIsBird()) {
        skeleton->runAnimation(body, BIRD_JUMP, false);
        if (!skeleton->executeBlockOnCompletion(
                body,
                [self] {
                    if (CharacterStateVictory* state = self.get()) state->endShow();
                },
                false))
            endShow();
        return;
    }
    // At a factor of 1.5 a victory animation of 3 s is over in 2 s.
    setTimeFactor(TIME_FACTOR);
    skeleton->setTimeScale(TIME_FACTOR);
    skeleton->runAnimation(body, skeleton->spineAnimationVictory(), false);
    engine::WeakRef<CharacterSkeleton> weakBody(skeleton);
    // The completion always returns the body to its idle, but ends the show only if the dummy has
    // popped up. The fruit show ends by the fruit's callback and the roller show by its event, and
    // either may come at another time than the animation's end.
    const bool waits = skeleton->executeBlockOnCompletion(
        body,
        [weakBody, self] {
            if (CharacterSkeleton* done = weakBody.get())
                done->runAnimation(done->spineTrackBody(), done->spineAnimationIdleWeapon(), true);
            // After the dummy, the show ends with the victory animation.
            CharacterStateVictory* state = self.get();
            if (state && state->dummyPopped) state->endShow();
        },
        false);
    // A missing victory animation has no show; the watchdog would only delay the end.
    if (!waits) endShow();
    // The scarf has its own track, so it loops its idle beside whatever the body plays.
    skeleton->runAnimation(skeleton->spineTrackScarf(), skeleton->spineAnimationScarfIdle(), true);
}

void CharacterStateVictory::onShowEvent(const std::string& name) {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    // The handlers called below use the hero and its skeleton without checking them again, so this
    // check has to stay ahead of them.
    if (!skeleton) return;
    if (name == skeleton->spineEventsSlash()) {
        // The index is checked before the table is read, and the count goes up whether or not an
        // effect plays. Slashes one, two and four thus keep their own entries, and a fifth shows
        // nothing.
        if (slashCount < static_cast<int>(SLASH_SHOW.size()) && *SLASH_SHOW[static_cast<size_t>(slashCount)])
            addCommonEventFX(SLASH_SHOW[static_cast<size_t>(slashCount)]);
        ++slashCount;
    } else if (name == skeleton->spineEventsThrowFruit()) {
        throwFruit();
    } else if (name == skeleton->spineEventsDummy()) {
        popDummy();
    } else if (name == skeleton->spineEventsThrowSai()) {
        throwSai();
    } else if (name == skeleton->spineEventsVictoryRoller()) {
        endShow();
    }
}

void CharacterStateVictory::throwFruit() {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero->getSkeleton();
    const ActionLayer* layer = hero->getActionLayer();
    const skeleton::Bone* hand = skeleton->findBone(skeleton->spineBoneFruit());
    // With no layer or no such bone there is no fruit to call back, and the show is left to the
    // watchdog.
    if (!layer || !hand) return;
    const engine::Vec2 at = skeleton->getBoneWorldPosition(*hand);
    // The fruit gets the ground height below the hand, not below the hero's own position.
    Fruit* fruit = Fruit::create(layer->getBackFXLayer(), layer->getGroundHeightForX(at.x).height);
    if (!fruit) return;
    layer->getFrontFXLayer()->addNonUpdatableChild(fruit);
    engine::WeakRef<CharacterStateVictory> self(this);
    fruit->startAnimation(at, [self] {
        if (CharacterStateVictory* state = self.get()) state->endShow();
    });
}

void CharacterStateVictory::popDummy() {
    // Set before anything can fail, so that the end of the victory animation closes the show even
    // when no dummy could be made.
    dummyPopped = true;
    Character* hero = getCharacter();
    FXLayer* front = frontOf(*hero);
    const ActionLayer* layer = hero->getActionLayer();
    // Preloaded only when the cache doesn't hold it yet.
    if (!SpineCache::getInstance()->getSkeletonData(DUMMY_SKELETON))
        GraphicsManager::getInstance()->preloadSpine(DUMMY_SKELETON, "");
    // A dummy is made only if the front layer was found, and frontOf() finds that through the same
    // action layer; this is why layer is used below without a check.
    SpineSkeleton* made = front ? SpineSkeleton::createWithName(DUMMY_SKELETON) : nullptr;
    if (made) {
        made->setScale(DUMMY_SCALE);
        // On a layer 1000 wide the dummy stands at x = 850, at the ground height of that spot.
        const float x = DUMMY_X_SHARE * front->getContentSize().width;
        made->setPosition(x, layer->getGroundHeightForX(x).height);
        front->addNonUpdatableChild(made);
        made->setTimeScale(DUMMY_POP_SPEED);
        made->runAnimation(0, "POP UP NO HOLE", false);
        // Kept weakly, since the front layer has it as a child; throwSai() must expect null.
        dummy = made;
    }
}

void CharacterStateVictory::throwSai() {
    Character* hero = getCharacter();
    FXLayer* front = frontOf(*hero);
    SpineSkeleton* target = dummy.get();
    CharacterSkeleton* skeleton = hero->getSkeleton();
    const skeleton::Bone* hand = skeleton->findBone(skeleton->spineBoneFruit());
    if (!front || !target || !hand) {
        // A throw that can't be shown still counts, so the next one is treated as a later throw.
        ++slashCount;
        return;
    }
    // The count is shared with the slash events, so this part runs only when neither a slash nor a
    // throw came before. Later throws add just a streak.
    if (slashCount == 0) {
        showSais(*target);
        AudioManager::getInstance()->playSFX("sfx_slash_air_01.ogg");
        AudioManager::getInstance()->playSFXRandom(CharacterEffects::slashVoices(hero->getGenre()));
        engine::WeakRef<SpineSkeleton> weakTarget(target);
        // Delayed by 0.1 s so that the wood sound and the dummy's reaction follow the throw. The
        // action runs on the dummy itself, hence the weak reference: a strong one would make the
        // dummy hold itself.
        target->runAction(
            engine::Sequence::create(engine::DelayTime::create(SAI_HIT_DELAY), engine::CallFunc::create([weakTarget] {
                                         AudioManager::getInstance()->playSFX("sfx_slash_wood_01.ogg");
                                         if (SpineSkeleton* hit = weakTarget.get())
                                             hit->runAnimation(0, "SAI ATTACK [JUST DUMMIE] NO HOLE", false);
                                     })));
    }
    const float height = target->getBoundingBox().size.height;
    const engine::Vec2 to =
        target->getPosition() + engine::Vec2(0, (slashCount == 0 ? FIRST_THROW_HEIGHT : LATER_THROW_HEIGHT) * height);
    if (Trail* streak = Trail::create(0.1f, 1.0f, 20.0f, engine::Color3B::WHITE, "motion_streak_slash.png")) {
        streak->setBlendFunc(engine::BlendFunc::ADDITIVE);
        streak->setPosition(skeleton->getBoneWorldPosition(*hand));
        front->addNonUpdatableChild(streak);
        // The streak flies for 0.2 s, rests at its target for 0.1 s and then removes itself, 0.3 s
        // in all.
        streak->runAction(engine::Sequence::create(engine::MoveTo::create(STREAK_TIME, to),
                                                   engine::DelayTime::create(STREAK_WAIT),
                                                   engine::RemoveSelf::create()));
    }
    ++slashCount;
}

void CharacterStateVictory::showSais(const SpineSkeleton& target) {
    Character* hero = getCharacter();
    FXLayer* front = frontOf(*hero);
    SpineSkeleton* sais = front ? SpineSkeleton::createWithName(DUMMY_SKELETON) : nullptr;
    if (!sais) return;
    sais->setScale(DUMMY_SCALE);
    // Same position and scale as the dummy, so that the sais drawn alone fall into place over it.
    sais->setPosition(target.getPosition());
    Utilities::Color::nodeColorShift(sais, hero->getIdent());
    front->addNonUpdatableChild(sais);
    sais->runAnimation(0, "SAI ATTACK [JUST SAIS]", false);
    const int weapon = weaponOf(*hero);
    // Weapon 52 puts "SAI 03" and "SAI 3" into the two slots. A weapon outside the table matches
    // nothing and leaves the skeleton's attachments as they are.
    for (const Sais& pair : SAIS) {
        if (pair.weapon != weapon) continue;
        sais->setAttachment(FIRST_SAI_SLOT, pair.first);
        sais->setAttachment(SECOND_SAI_SLOT, pair.second);
    }
}

void CharacterStateVictory::endShow() {
    if (showOver) return;
    // Set before the scene is told, so that a call coming back here during that notice returns at
    // once.
    showOver = true;
    if (Character* hero = getCharacter()) hero->unschedule(WATCHDOG_KEY);
    if (GameScene* scene = GameScene::searchGameScene()) scene->characterFinishedVictoryAnimation();
}

}  // namespace morvane
