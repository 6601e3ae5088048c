/*
 * Builds the shuffled hint list and its label in init, then lets one endless action on the node
 * call showNextHint, which steps _index through the list until stop ends the actions.
 */
#include "app/InitText.h"

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

constexpr const char* kHintKeys[InitText::HINT_COUNT] = {"INIT_TEXT_01", "INIT_TEXT_02", "INIT_TEXT_03", "INIT_TEXT_04",
                                                         "INIT_TEXT_05"};

}  // namespace

InitText* InitText::create() { return engine::createAutoreleased<InitText>(); }

bool InitText::init() {
    if (!engine::Node::init()) return false;
    _index = 0;
    _texts.clear();
    for (const char* key : kHintKeys) _texts.push_back(LocalizableManager::getInstance()->getStringForKey(key));
    // Seeded from the clock, so each launch shows its own order.
    engine::random::MinStd generator = engine::random::MinStd::fromSeedSource();
    engine::random::shuffle(_texts, generator);

    _label = GameLabel::create(_texts.front(), GameLabel::Config(engine::Color3B::WHITE, LABEL_SCALE));
    if (!_label) return false;
    addChild(_label);
    _label->setOpacity(0);
    _label->runAction(engine::FadeTo::create(FADE_IN_SECONDS, 255));
    // The call comes before the wait, so its first run sets the text the label already has and
    // moves _index to 1; the first hint thus stays up for one period.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { showNextHint(); }), engine::DelayTime::create(HINT_SECONDS))));
    return true;
}

void InitText::showNextHint() {
    _label->setString(_texts[static_cast<size_t>(_index)]);
    // With five texts, index 4 wraps to 0; the fixed key list keeps the divisor above zero.
    _index = (_index + 1) % static_cast<int>(_texts.size());
}

void InitText::stop() { Utilities::stopTreeActions(this); }

}  // namespace morvane
