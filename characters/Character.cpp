#include "characters/Character.h"

#include "characters/CharacterData.h"
#include "data/PlayerData.h"

namespace morvane {

const CharacterData* Character::getCharacterData() const {
    return PlayerData::getInstance()->getCharacterData(getIdent());
}

int Character::savedStat(int (CharacterData::*stat)() const) const {
    const CharacterData* model = getCharacterData();
    return model ? (model->*stat)() : 0;
}

int Character::calculateDamage() const { return getStatFormulas().damage(savedStat(&CharacterData::getStrength)); }

int Character::calculateMaxHP() const { return getStatFormulas().maxHP(savedStat(&CharacterData::getToughness)); }

float Character::calculateShurikenCooldown() const {
    return getStatFormulas().shurikenCooldown(savedStat(&CharacterData::getDexterity));
}

float Character::calculateShurikenDamage() const {
    return getStatFormulas().shurikenDamage(savedStat(&CharacterData::getDexterity));
}

}  // namespace morvane
