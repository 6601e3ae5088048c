#pragma once
#include "characters/Character.h"
#include "characters/HeroKind.h"

namespace morvane {

// The hero of one kind: its identity, slashes, genre and stat factors are the kind's row of
// HeroKind. The ten playable kinds are named below.
template <Card::Id ID>
class CharacterKind final : public Character {
public:
    // Made only by the entity table.
    static CharacterKind* createWithInfo(const engine::Vec2& centre, float radius, Material material) {
        return engine::createAutoreleasedWith<CharacterKind>(&CharacterKind::initWithInfo, centre, radius, material);
    }

    Card::Id getIdent() const override { return ID; }
    int getNumSlashes() const override { return kind().numSlashes; }
    std::string getGenre() const override { return kind().genre; }

protected:
    const HeroKind::StatFormulas& getStatFormulas() const override { return kind().formulas; }

private:
    static const HeroKind& kind() {
        static const HeroKind& row = *HeroKind::withCardId(ID);
        return row;
    }
};

using CharacterSwordmanBlue = CharacterKind<3>;
using CharacterSwordmanGreen = CharacterKind<4>;
using CharacterSaiwomanPink = CharacterKind<6>;
using CharacterSaiwomanYellow = CharacterKind<7>;
using CharacterBorollerGreen = CharacterKind<9>;
using CharacterBorollerBlue = CharacterKind<10>;
using CharacterBorollerYellow = CharacterKind<11>;
using CharacterTournamentBlue = CharacterKind<15>;
using CharacterTournamentGreen = CharacterKind<16>;
using CharacterTournamentPink = CharacterKind<17>;

}  // namespace morvane
