#include "run/ActionEntityFactory.h"

#include "characters/CharacterKind.h"
#include "characters/CollectibleCoin.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBossPlaceholder.h"
#include "enemies/EnemyWalkerPlaceholder.h"
#include "run/DamageArea.h"
#include "run/EntityPlaceholder.h"
#include "run/StandInLook.h"

namespace morvane {
namespace {

using Material = CollisionNode::Material;

template <typename Kind>
ActionEntity* make(const engine::Vec2& centre, float radius, Material material) {
    return Kind::createWithInfo(centre, radius, material);
}

// A kind still to come, in its stand-in look.
template <typename Kind, StandInLook::Kind look>
ActionEntity* makeStandIn(const engine::Vec2& centre, float radius, Material material) {
    Kind* entity = Kind::createWithInfo(centre, radius, material);
    if (entity) StandInLook::addTo(entity, look);
    return entity;
}

// Kinds still to come.
constexpr ActionEntityFactory::Creator PLACEHOLDER = &makeStandIn<EntityPlaceholder<>, StandInLook::OTHER>;
constexpr ActionEntityFactory::Creator ENEMY = &makeStandIn<EnemyWalkerPlaceholder, StandInLook::ENEMY>;
constexpr ActionEntityFactory::Creator BOSS = &makeStandIn<EnemyBossPlaceholder, StandInLook::ENEMY>;

// The hero's collider, shared by every hero and the tournament rival.
constexpr engine::Vec2 HERO_CENTRE{0.0f, 2.3f};
constexpr float HERO_RADIUS = 1.25f;
// The collider of an ordinary enemy.
constexpr engine::Vec2 ENEMY_CENTRE{-0.5f, 2.5f};
constexpr float ENEMY_RADIUS = 2.5f;
// The collider of a pick-up that stands on the ground.
constexpr engine::Vec2 PICK_UP_CENTRE{0.15f, 1.2f};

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
    {11, "CharacterShotBomb", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {12, "CharacterShotShuriken", PLACEHOLDER, {0.0f, 0.0f}, 0.5f, Material::METAL},
    {13, "CharacterShotFireball", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::NONE},
    {14, "CharacterShotMagic", PLACEHOLDER, {0.0f, 0.0f}, 1.5f, Material::MAGIC},
    {15, "EnemyBirdo", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {16, "EnemySwordman", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {17, "EnemySpearman", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {18, "EnemyBirdman", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {19, "EnemySpearJumper", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {20, "EnemyArmoured", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {21, "EnemyArcher", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {22, "EnemyMusketeer", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {23, "EnemyWizard", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {24, "EnemyBomber", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {25, "EnemyBig", ENEMY, {1.0f, 4.5f}, 4.5f, Material::FLESH},
    {26, "EnemyKiteRider", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {27, "EnemyKiteBomber", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {28, "EnemyKiteSlasher", ENEMY, ENEMY_CENTRE, ENEMY_RADIUS, Material::FLESH},
    {29, "EnemyBossTower", BOSS, {46.5f, 10.0f}, 50.0f, Material::METAL},
    {30, "EnemyBossDragon", BOSS, {0.0f, 18.0f}, 5.0f, Material::FLESH},
    {31, "EnemyBossAnnubis", BOSS, {0.0f, 4.0f}, 3.0f, Material::METAL},
    {32, "EnemyBossSamurai", BOSS, {4.0f, 9.0f}, 7.0f, Material::FLESH},
    {33, "EnemyBossTowerAlternate", BOSS, {46.5f, 10.0f}, 50.0f, Material::METAL},
    {34, "EnemyBossDragonAlternate", BOSS, {0.0f, 18.0f}, 5.0f, Material::FLESH},
    {35, "EnemyBossAnnubisAlternate", BOSS, {0.0f, 4.0f}, 3.0f, Material::METAL},
    {36, "EnemyBossSamuraiAlternate", BOSS, {4.0f, 9.0f}, 7.0f, Material::FLESH},
    {37, "EnemyTournamentPlayer", ENEMY, HERO_CENTRE, HERO_RADIUS, Material::METAL},
    {38, "EnemyShotBomb", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {39, "EnemyShotArrow", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::WOOD},
    {40, "EnemyShotShuriken", PLACEHOLDER, {0.0f, 0.0f}, 0.5f, Material::METAL},
    {41, "EnemyShotKiteBomb", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::METAL},
    {42, "EnemyShotEnergyBall", PLACEHOLDER, {0.0f, 0.0f}, 1.0f, Material::NONE},
    {43, "EnemyShotFireBall", PLACEHOLDER, {0.0f, 0.0f}, 1.25f, Material::NONE},
    {44, "EnemyShotSlash", PLACEHOLDER, {0.0f, 0.0f}, 1.75f, Material::NONE},
    {45, "EnemyShotMagic", PLACEHOLDER, {0.0f, 0.0f}, 1.5f, Material::MAGIC},
    {46, "CollectibleCoin", &make<CollectibleCoin>, {0.0f, 0.0f}, 0.94f, Material::METAL},
    {47, "CollectibleGem", PLACEHOLDER, {0.0f, 0.0f}, 0.94f, Material::METAL},
    {48, "CollectibleLife", PLACEHOLDER, PICK_UP_CENTRE, 1.75f, Material::FLESH},
    {49, "CollectibleBurstLife", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {50, "CollectibleBird", PLACEHOLDER, PICK_UP_CENTRE, 1.75f, Material::FLESH},
    {51, "CollectibleStamina", PLACEHOLDER, PICK_UP_CENTRE, 1.75f, Material::NONE},
    {52, "CollectiblePowerBig", PLACEHOLDER, PICK_UP_CENTRE, 2.3f, Material::FLESH},
    {53, "ObstacleSpikes", PLACEHOLDER, {0.0f, 0.0f}, 1.2f, Material::METAL},
    {54, "ObstacleWoodenWall 0", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {55, "ObstacleWoodenWall 1", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {56, "ObstacleWoodenWall 2", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {57, "ObstacleWoodenWall 3", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {58, "ObstacleWoodenWall 4", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
    {59, "ObstacleBox", PLACEHOLDER, {-2.5f, 2.9f}, 1.0f, Material::WOOD},
    {60, "ObstacleAnnubisHand", PLACEHOLDER, {0.0f, 0.0f}, 1.5f, Material::METAL},
    {61, "DamageArea", &make<DamageArea>, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {62, "DamageArea", &make<DamageArea>, {0.0f, 0.0f}, 0.0f, Material::NONE},
    {63, "OtherVessel", PLACEHOLDER, {0.0f, 1.25f}, 1.25f, Material::WOOD},
    {64, "OtherPoisonVessel", PLACEHOLDER, {0.0f, 1.25f}, 1.25f, Material::WOOD},
    {65, "OtherDummy", PLACEHOLDER, {0.0f, 5.0f}, 2.0f, Material::WOOD},
    {66, "OtherLog", PLACEHOLDER, {0.0f, 0.0f}, 0.0f, Material::WOOD},
};

}  // namespace

const std::vector<ActionEntityFactory::Row>& ActionEntityFactory::rows() { return ROWS; }

const ActionEntityFactory::Row* ActionEntityFactory::rowOf(AEClassification::Type type) {
    if (type < 1 || type > static_cast<int>(ROWS.size())) return nullptr;
    return &ROWS[static_cast<size_t>(type - 1)];
}

ActionEntity* ActionEntityFactory::create(AEClassification::Type type) {
    const Row* row = rowOf(type);
    if (!row) return nullptr;
    ActionEntity* entity = row->create(row->centre, row->radius, row->material);
    if (!entity) return nullptr;
    entity->setCategory(AEClassification::getCategoryFromType(type));
    entity->setType(type);
    return entity;
}

}  // namespace morvane
