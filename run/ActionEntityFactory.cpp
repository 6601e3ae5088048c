/*
 * Turns a type number into an entity by table lookup. Each row pairs a creator function with a
 * collider centre, radius and material; create finds the row through rowOf, calls the creator with
 * those values, then sets the category and type on the result. Rows are found by position, so a
 * row's place in the table must agree with its type number. The table is filled during static
 * initialisation, so a static initialiser in another source file must not depend on it.
 * ActionEntityLayer later files the entity by the category and type set here.
 */
#include "run/ActionEntityFactory.h"

#include "characters/CharacterKind.h"
#include "characters/CharacterShotBomb.h"
#include "characters/CharacterShotFireball.h"
#include "characters/CharacterShotMagic.h"
#include "characters/CharacterShotShuriken.h"
#include "characters/CollectibleBird.h"
#include "characters/CollectibleBurstLife.h"
#include "characters/CollectibleCoin.h"
#include "characters/CollectibleGem.h"
#include "characters/CollectibleLife.h"
#include "characters/CollectiblePowerBig.h"
#include "characters/CollectibleStamina.h"
#include "enemies/EnemyArcher.h"
#include "enemies/EnemyArmoured.h"
#include "enemies/EnemyBig.h"
#include "enemies/EnemyBirdman.h"
#include "enemies/EnemyBirdo.h"
#include "enemies/EnemyBomber.h"
#include "enemies/EnemyBossAnnubis.h"
#include "enemies/EnemyBossDragon.h"
#include "enemies/EnemyBossSamurai.h"
#include "enemies/EnemyBossTower.h"
#include "enemies/EnemyKiteBomber.h"
#include "enemies/EnemyKiteRider.h"
#include "enemies/EnemyKiteSlasher.h"
#include "enemies/EnemyMusketeer.h"
#include "enemies/EnemyShotArrow.h"
#include "enemies/EnemyShotBomb.h"
#include "enemies/EnemyShotEnergyBall.h"
#include "enemies/EnemyShotFireBall.h"
#include "enemies/EnemyShotKiteBomb.h"
#include "enemies/EnemyShotMagic.h"
#include "enemies/EnemyShotShuriken.h"
#include "enemies/EnemyShotSlash.h"
#include "enemies/EnemySpearJumper.h"
#include "enemies/EnemySpearman.h"
#include "enemies/EnemySwordman.h"
#include "enemies/EnemyTournamentPlayer.h"
#include "enemies/EnemyWizard.h"
#include "enemies/ObstacleAnnubisHand.h"
#include "enemies/ObstacleBox.h"
#include "enemies/ObstacleSpikes.h"
#include "enemies/ObstacleWoodenWall.h"
#include "enemies/OtherDummy.h"
#include "enemies/OtherLog.h"
#include "enemies/OtherPoisonVessel.h"
#include "enemies/OtherVessel.h"
#include "run/DamageArea.h"

namespace morvane {
namespace {

using Material = CollisionNode::Material;

// Gives every kind a function of the one signature that Row::create can point to. A pointer to a
// function returning a derived pointer does not convert to Creator, so the wrapper converts the
// result to ActionEntity* itself. Kind has to be a complete type here, which is why the header of
// each kind in the table is included.
template <typename Kind>
ActionEntity* make(const engine::Vec2& centre, float radius, Material material) {
    return Kind::createWithInfo(centre, radius, material);
}

// The wall variant is a template argument because Creator has no room for a fifth parameter. Each
// variant becomes a separate function with its value built in: row 54 calls the FULL one and row
// 58 the DOUBLE_JUMP_NO_SLIDE one. Here Kind is an enum value, not a class as in make.
template <ObstacleWoodenWall::Type Kind>
ActionEntity* makeWall(const engine::Vec2& centre, float radius, Material material) {
    return ObstacleWoodenWall::createWithInfo(centre, radius, material, Kind);
}

// The hero's collider, shared by every hero and the tournament rival.
constexpr engine::Vec2 HERO_CENTRE{0.0f, 2.3f};
// With the centre at height 2.3 the circle spans heights 1.05 to 3.55 in the entity's own
// coordinates. A change here reaches types 1 to 10 and type 37 together.
constexpr float HERO_RADIUS = 1.25f;
// The collider of an ordinary enemy.
constexpr engine::Vec2 ENEMY_CENTRE{-0.5f, 2.5f};
// Equal to the centre's height, so the circle runs from height 0 up to 5, and from -3 to 2 across.
// Raising the radius alone would push it below the entity's origin. EnemyBig has its own values
// but keeps the same relation, 4.5 and 4.5.
constexpr float ENEMY_RADIUS = 2.5f;
// The collider of a pick-up that stands on the ground.
constexpr engine::Vec2 PICK_UP_CENTRE{0.15f, 1.2f};

// The first number must be the row's position plus one, because rowOf never reads it: a row
// inserted in the middle would shift every later type to the wrong kind. Types 33 to 36 repeat the
// colliders of 29 to 32, so a collider change to a boss has to be made in both rows if the pair is
// to stay alike. Types 49, 54 to 58, 61, 62 and 66 pass radius 0, so any size they have is set
// outside this table. The kind text is not unique: 61 and 62 share both name and creator and
// differ only in type.
const std::vector<ActionEntityFactory::Row> ROWS = {
    {1, "CharacterSwordmanBlue", &make<CharacterSwordmanBlue>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {2, "CharacterSwordmanGreen", &make<CharacterSwordmanGreen>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {3, "CharacterSaiwomanPink", &make<CharacterSaiwomanPink>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {4, "CharacterSaiwomanYellow", &make<CharacterSaiwomanYellow>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {5, "CharacterBorollerGreen", &make<CharacterBorollerGreen>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {6, "CharacterBorollerBlue", &make<CharacterBorollerBlue>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {7, "CharacterBorollerYellow", &make<CharacterBorollerYellow>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {8, "CharacterTournamentBlue", &make<CharacterTournamentBlue>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {9, "CharacterTournamentGreen", &make<CharacterTournamentGreen>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {10, "CharacterTournamentPink", &make<CharacterTournamentPink>, HERO_CENTRE, HERO_RADIUS, Material::FLESH},
    {11, "CharacterShotBomb", &make<CharacterShotBomb>, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {12, "CharacterShotShuriken", &make<CharacterShotShuriken>, {0.0f, 0.0f}, 0.5f, Material::METAL},
    {13, "CharacterShotFireball", &make<CharacterShotFireball>, {0.0f, 0.0f}, 1.25f, Material::NONE},
    {14, "CharacterShotMagic", &make<CharacterShotMagic>, {0.0f, 0.0f}, 1.5f, Material::MAGIC},
    {15, "EnemyBirdo", &make<EnemyBirdo>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {16, "EnemySwordman", &make<EnemySwordman>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {17, "EnemySpearman", &make<EnemySpearman>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {18, "EnemyBirdman", &make<EnemyBirdman>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {19, "EnemySpearJumper", &make<EnemySpearJumper>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {20, "EnemyArmoured", &make<EnemyArmoured>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {21, "EnemyArcher", &make<EnemyArcher>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {22, "EnemyMusketeer", &make<EnemyMusketeer>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {23, "EnemyWizard", &make<EnemyWizard>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {24, "EnemyBomber", &make<EnemyBomber>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {25, "EnemyBig", &make<EnemyBig>, {1.0f, 4.5f}, 4.5f, Material::FLESH},
    {26, "EnemyKiteRider", &make<EnemyKiteRider>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {27, "EnemyKiteBomber", &make<EnemyKiteBomber>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {28, "EnemyKiteSlasher", &make<EnemyKiteSlasher>, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {29, "EnemyBossTower", &make<EnemyBossTower>, {46.5f, 10.0f}, 50.0f, Material::METAL},
    {30, "EnemyBossDragon", &make<EnemyBossDragon>, {0.0f, 18.0f}, 5.0f, Material::FLESH},
    {31, "EnemyBossAnnubis", &make<EnemyBossAnnubis>, {0.0f, 4.0f}, 3.0f, Material::METAL},
    {32, "EnemyBossSamurai", &make<EnemyBossSamurai>, {4.0f, 9.0f}, 7.0f, Material::FLESH},
    {33, "EnemyBossTowerAlternate", &make<EnemyBossTowerAlternate>, {46.5f, 10.0f}, 50.0f, Material::METAL},
    {34, "EnemyBossDragonAlternate", &make<EnemyBossDragonAlternate>, {0.0f, 18.0f}, 5.0f, Material::FLESH},
    {35, "EnemyBossAnnubisAlternate", &make<EnemyBossAnnubisAlternate>, {0.0f, 4.0f}, 3.0f, Material::METAL},
    {36, "EnemyBossSamuraiAlternate", &make<EnemyBossSamuraiAlternate>, {4.0f, 9.0f}, 7.0f, Material::FLESH},
    {37, "EnemyTournamentPlayer", &make<EnemyTournamentPlayer>, HERO_CENTRE, HERO_RADIUS, Material::METAL},
    {38, "EnemyShotBomb", &make<EnemyShotBomb>, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {39, "EnemyShotArrow", &make<EnemyShotArrow>, {0.0f, 0.0f}, 1.25f, Material::WOOD},
    {40, "EnemyShotShuriken", &make<EnemyShotShuriken>, {0.0f, 0.0f}, 0.5f, Material::METAL},
    {41, "EnemyShotKiteBomb", &make<EnemyShotKiteBomb>, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {42, "EnemyShotEnergyBall", &make<EnemyShotEnergyBall>, {0.0f, 0.0f}, 1.0f, Material::NONE},
    {43, "EnemyShotFireBall", &make<EnemyShotFireBall>, {0.0f, 0.0f}, 1.25f, Material::NONE},
    {44, "EnemyShotSlash", &make<EnemyShotSlash>, {0.0f, 0.0f}, 1.75f, Material::NONE},
    {45, "EnemyShotMagic", &make<EnemyShotMagic>, {0.0f, 0.0f}, 1.5f, Material::MAGIC},
    {46, "CollectibleCoin", &make<CollectibleCoin>, {0.0f, 0.0f}, 0.94f, Material::METAL},
    {47, "CollectibleGem", &make<CollectibleGem>, {0.0f, 0.0f}, 0.94f, Material::METAL},
    {48, "CollectibleLife", &make<CollectibleLife>, PICK_UP_CENTRE, 1.75f, Material::FLESH},
    {49, "CollectibleBurstLife", &make<CollectibleBurstLife>, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {50, "CollectibleBird", &make<CollectibleBird>, PICK_UP_CENTRE, 1.75f, Material::FLESH},
    {51, "CollectibleStamina", &make<CollectibleStamina>, PICK_UP_CENTRE, 1.75f, Material::NONE},
    {52, "CollectiblePowerBig", &make<CollectiblePowerBig>, PICK_UP_CENTRE, 2.3f, Material::FLESH},
    {53, "ObstacleSpikes", &make<ObstacleSpikes>, {0.0f, 0.0f}, 1.2f, Material::METAL},
    {54, "ObstacleWoodenWall 0", &makeWall<ObstacleWoodenWall::FULL>, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {55, "ObstacleWoodenWall 1", &makeWall<ObstacleWoodenWall::JUMP>, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {56, "ObstacleWoodenWall 2", &makeWall<ObstacleWoodenWall::JUMP_NO_SLIDE>, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {57, "ObstacleWoodenWall 3", &makeWall<ObstacleWoodenWall::DOUBLE_JUMP>, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {58,
     "ObstacleWoodenWall 4",
     &makeWall<ObstacleWoodenWall::DOUBLE_JUMP_NO_SLIDE>,
     {0.0f, 0.0f},
     0.0f,
     Material::WOOD},
    {59, "ObstacleBox", &make<ObstacleBox>, {-2.5f, 2.9f}, 1.0f, Material::WOOD},
    {60, "ObstacleAnnubisHand", &make<ObstacleAnnubisHand>, {0.0f, 0.0f}, 1.5f, Material::METAL},
    {61, "DamageArea", &make<DamageArea>, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {62, "DamageArea", &make<DamageArea>, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {63, "OtherVessel", &make<OtherVessel>, {0.0f, 1.25f}, 1.25f, Material::WOOD},
    {64, "OtherPoisonVessel", &make<OtherPoisonVessel>, {0.0f, 1.25f}, 1.25f, Material::WOOD},
    {65, "OtherDummy", &make<OtherDummy>, {0.0f, 5.0f}, 2.0f, Material::WOOD},
    {66, "OtherLog", &make<OtherLog>, {0.0f, 0.0f}, 0.0f, Material::WOOD},
};

}  // namespace

// Returns the table itself, not a copy; it is const, so pointers to its rows stay valid until
// static destruction.
const std::vector<ActionEntityFactory::Row>& ActionEntityFactory::rows() { return ROWS; }

const ActionEntityFactory::Row* ActionEntityFactory::rowOf(AEClassification::Type type) {
    // Both ends are checked before the index is formed, since type 0 would otherwise wrap to a
    // huge size_t. The upper bound follows the table, so a row appended at the end can be reached
    // without a change here. The size is cast to int to keep the comparison signed.
    if (type < 1 || type > static_cast<int>(ROWS.size())) return nullptr;
    // Types count from 1 and the vector from 0: type 25 reads index 24, the EnemyBig row.
    return &ROWS[static_cast<size_t>(type - 1)];
}

// Null means either that the type has no row or that the creator made nothing; the caller cannot
// tell which. ActionEntityLayer::addEntity accepts a null result, logging it and adding nothing.
ActionEntity* ActionEntityFactory::create(AEClassification::Type type) {
    const Row* row = rowOf(type);
    if (!row) return nullptr;
    // This call comes before the factory sets category and type, so a kind's creation code cannot
    // count on the values assigned below. Until something sets them they are NO_CATEGORY and NONE.
    ActionEntity* entity = row->create(row->centre, row->radius, row->material);
    if (!entity) return nullptr;
    // Derived from the type, so the two cannot disagree when the entity leaves the factory. It
    // must be set before the entity joins the layer, which both sorts and files by category.
    entity->setCategory(AEClassification::getCategoryFromType(type));
    // For damage areas this is the only thing that tells the hero's from the enemies': rows 61 and
    // 62 build the same class with the same collider, and the layer picks the list by this value.
    entity->setType(type);
    return entity;
}

}  // namespace morvane
