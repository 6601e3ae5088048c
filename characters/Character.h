#pragma once
#include <string>

#include "characters/HeroKind.h"
#include "data/Card.h"
#include "run/CollisionNode.h"

namespace morvane {

class CharacterData;

// The hero of a run. Every hero is one of the kinds of HeroKind (see CharacterKind), which supply
// its identity, its number of slashes, its voice genre and its stat factors; the stats themselves
// come from the hero's saved model (hero row plus armour).
class Character : public CollisionNode {
public:
    // The genre words the hero's voice sounds are named with.
    static constexpr const char* GENRE_MALE = "male";
    static constexpr const char* GENRE_FEMALE = "female";
    static constexpr const char* GENRE_ROBOT = "robot";

    virtual Card::Id getIdent() const = 0;
    virtual int getNumSlashes() const = 0;
    virtual std::string getGenre() const = 0;

    // From the saved model's strength, toughness and dexterity through the kind's factors; a hero
    // without a saved model has stats of 0.
    virtual int calculateDamage() const;
    virtual int calculateMaxHP() const;
    virtual float calculateShurikenCooldown() const;
    virtual float calculateShurikenDamage() const;

protected:
    virtual const HeroKind::StatFormulas& getStatFormulas() const { return HeroKind::BASE_FORMULAS; }
    // The model of this hero in the player's data (tournament heroes have their own).
    const CharacterData* getCharacterData() const;

private:
    // One stat of the saved model; 0 without a model.
    int savedStat(int (CharacterData::*stat)() const) const;
};

}  // namespace morvane
