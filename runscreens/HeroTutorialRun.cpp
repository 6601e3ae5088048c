/*
 * Passes the tutorials' questions and orders on to the hero and the display, both held weakly and
 * looked up again on each call. With the hero gone a getter gives a neutral value, and an order to
 * something gone is dropped. The lane and swipe calls go through flying(), which also needs the
 * hero to be in its flying state.
 */
#include "runscreens/HeroTutorialRun.h"

#include "characters/Character.h"
#include "characters/CharacterStateFlying.h"
#include "run/GUILayer.h"

namespace morvane {
namespace {

// Null both for a missing hero and for a hero in another state, so callers need one test.
CharacterStateFlying* flying(Character* hero) {
    return hero ? dynamic_cast<CharacterStateFlying*>(hero->getCurrentState()) : nullptr;
}

}  // namespace

HeroTutorialRun::HeroTutorialRun(GameState* state, Character* hero, GUILayer* display, engine::Node* scene)
    : GameStateTutorialRun(state), _hero(hero), _display(display), _scene(scene) {}

int HeroTutorialRun::getHeroStateType() {
    Character* hero = _hero.get();
    // A missing hero reads as -1 here, not as 0 like the other numbers.
    return hero ? hero->getStateType() : -1;
}

int HeroTutorialRun::getHeroPower() {
    Character* hero = _hero.get();
    return hero ? static_cast<int>(hero->getPower()) : 0;
}

float HeroTutorialRun::getHeroX() {
    Character* hero = _hero.get();
    return hero ? hero->getPositionX() : 0.0f;
}

float HeroTutorialRun::getMinFlightX() {
    Character* hero = _hero.get();
    return hero ? hero->getFlightMinX() : 0.0f;
}

float HeroTutorialRun::getMaxFlightX() {
    Character* hero = _hero.get();
    return hero ? hero->getFlightMaxX() : 0.0f;
}

engine::Node* HeroTutorialRun::getHero() { return _hero.get(); }

engine::Vec2 HeroTutorialRun::getHeroCollisionCentre() {
    Character* hero = _hero.get();
    return hero ? hero->getCollisionCenter() : engine::Vec2();
}

int HeroTutorialRun::getFlightLane() {
    const CharacterStateFlying* state = flying(_hero.get());
    return state ? state->lane : 0;
}

void HeroTutorialRun::setPreventSwipeUp(bool prevent) {
    // The flag is not remembered here: set while the hero is not flying, it is lost.
    if (CharacterStateFlying* state = flying(_hero.get())) state->setPreventSwipeUp(prevent);
}

void HeroTutorialRun::setPreventSwipeDown(bool prevent) {
    if (CharacterStateFlying* state = flying(_hero.get())) state->setPreventSwipeDown(prevent);
}

void HeroTutorialRun::changeInterfaceVisibility(bool visible, bool animated) {
    if (GUILayer* display = _display.get()) display->changeInterfaceVisibility(visible, animated);
}

}  // namespace morvane
