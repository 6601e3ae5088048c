/*
 * Holds the table that says which attachment goes into which skeleton slot for an armour card, and
 * looks rows up in it. A lookup takes three steps: groupOfClass turns a card class into a group,
 * findBlock picks the block for an armour type and that group, and findRow picks the card's row
 * inside the block. Names in a row pair with the block's slots by position. The written table has
 * the real cards; blocks() adds the unset rows once and serves the finished list from then on, so
 * pointers into it stay good for the rest of the program.
 */
#include "characters/ArmourAttachments.h"

namespace morvane {
namespace {

using Type = Card::ArmourType;
using Group = ArmourAttachments::Group;
using Row = ArmourAttachments::Row;
using Block = ArmourAttachments::Block;

// Rows spell out the slots they leave bare. Swordman helmet 35 puts SKULL CAP into HATS; row 36
// has NO there and METAL BANDANA in the next slot, so changing from 35 to 36 takes the cap off. A
// left-out NO would shift the later names onto the wrong slots. It has to be a real string and not
// a null pointer, because the rows build std::string from it.
constexpr const char* NO = "";  // the slot is emptied

// The swordman's five cards of a type follow one theme per rarity.
const std::vector<Block> BLOCKS_WITHOUT_UNSET = {
    {Type::WEAPON,
     Group::SWORDMAN,
     {"KATANA", "SWORD 02 METAL 00", "SWORD MANGO", "SWORD MANGO FRONT", "SWORD", "SWORD 02 EDGE", "SWORD BEHIND2",
      "SWORD SKINS", "SWORD SKINS BEHIND"},
     {
         {20,
          {"KATANA", "SWORD 02 METAL 00", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL", "SWORD NORMAL",
           "SWORD 02 EDGE NORMAL", "SWORD BEHIND NORMAL", NO, NO}},
         {21,
          {"KATANA SPORT", "SWORD 02 METAL 00", "SWORD MANGO SPORT", "SWORD 07 MANGO SPORT", "SWORD NORMAL",
           "SWORD 02 EDGE NORMAL", "SWORD BEHIND NORMAL", NO, NO}},
         {22,
          {"KATANA ROBOT", "SWORD 02 METAL 00", "SWORD MANGO ROBOT", "SWORD 07 MANGO ROBOT", "SWORD NORMAL",
           "SWORD 02 EDGE NORMAL", "SWORD BEHIND NORMAL", "SWORD 02 EDGE ROBOT", "SWORD BEHIND ROBOT"}},
         {23,
          {"KATANA PROTECTION 00", "SWORD 02 METAL 0", "SWORD 02 MANGO PROTECTION", "SWORD 07 MANGO PROTECTION",
           "SWORD 02 PROTECTION", "SWORD 02 EDGE PROTECTION", "SWORD 07 PROTECTION", NO, NO}},
         {24,
          {"KATANA SAMURAI", "SWORD 02 METAL 00", "SWORD MANGO SAMURAI", "SWORD 07 MANGO SAMURAI", "SWORD SAMURAI",
           "SWORD 02 EDGE SAMURAI", "SWORD BEHIND SAMURAI", NO, NO}},
     }},
    {Type::WEAPON,
     Group::SAIWOMAN,
     {"SAI 02 B", "SAI EDGE 02", "SWORD 02 MANGO", "SWORD 02 MANGO B", "TSUBA 02", "TSUBA 02 B", "TSUBA 01",
      "TSUBA 01 B", "SAI 01 B", "SAI A", "SWORD MANGO", "SWORD MANGO NORMAL B"},
     {
         {50,
          {"SAI 01 2", "SAI 1", "SWORD MANGO NORMAL2", "SWORD 07 MANGO", "TSUBA 02", "TSUBA 03", "TSUBA 01", "TSUBA 03",
           "SAI 01 2", "SAI 01", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL"}},
         {51,
          {"SAI 02 2", "SAI 2", "SWORD MANGO NORMAL2", "SWORD 07 MANGO", "TSUBA 02", "TSUBA 03", "TSUBA 01", "TSUBA 03",
           "SAI 02 2", "SAI 02", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL"}},
         {52,
          {"SAI 03 2", "SAI 3", "SWORD MANGO NORMAL2", "SWORD 07 MANGO", "TSUBA 02", "TSUBA 03", "TSUBA 01", "TSUBA 03",
           "SAI 03 2", "SAI 03", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL"}},
         {53,
          {"SAI 04 2", "SAI 4", "SWORD MANGO NORMAL2", "SWORD 07 MANGO", "TSUBA 02", "TSUBA 03", "TSUBA 01", "TSUBA 03",
           "SAI 04 2", "SAI 04", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL"}},
         {54,
          {"SAI 05 2", "SAI 5", "SWORD MANGO NORMAL2", "SWORD 07 MANGO", "TSUBA 02", "TSUBA 03", "TSUBA 01", "TSUBA 03",
           "SAI 05 2", "SAI 05", "SWORD MANGO NORMAL", "SWORD 07 MANGO NORMAL"}},
     }},
    {Type::WEAPON,
     Group::BOROLLER,
     {"TSUBA 01", "TSUBA 001"},
     {
         {80, {"TSUBA 01", "TSUBA 01"}},
         {81, {"TSUBA 02", "TSUBA 02"}},
         {82, {"TSUBA 03", "TSUBA 03"}},
         {83, {"TSUBA 04", "TSUBA 04"}},
         {84, {"TSUBA 05", "TSUBA 05"}},
     }},
    {Type::HELMET,
     Group::SWORDMAN,
     {"HATS", "METAL BANDANA", "ROBOT HEAD 01 B", "SAMURAI HELMET 02", "ROBOT HEAD 01 A", "ROBOT HEAD 02"},
     {
         {35, {"SKULL CAP", NO, NO, NO, NO, NO}},
         {36, {NO, "METAL BANDANA", NO, NO, NO, NO}},
         {37, {"ROBOT HEAD 00", NO, "ROBOT HEAD 01", NO, "ROBOT HEAD 01 A", "ROBOT HEAD 02"}},
         {38, {"PROTECTION HELMET", NO, NO, NO, NO, NO}},
         {39, {NO, NO, NO, "SAMURAI HELMET 02", NO, NO}},
     }},
    {Type::HELMET,
     Group::SAIWOMAN,
     {"HATS", "HAT 04C", "MEGA 01", "MEGA 02", "HAT 06C"},
     {
         {65, {"HAT 01", NO, NO, NO, NO}},
         {66, {"HAT 02", NO, NO, NO, NO}},
         {67, {"HAT 03", NO, "MEGA 01", "MEGA 02", NO}},
         {68, {NO, "HAT 04C", NO, NO, NO}},
         {69, {"HAT 05", NO, NO, NO, "HAT 06C"}},
     }},
    {Type::HELMET,
     Group::BOROLLER,
     {"EARRING 01", "EARRING 02", "EAR", "EAR 02 b", "EAR 04 b", "EAR 04 a", "volume", "volume2", "volume3", "volume4"},
     {
         {95, {NO, NO, "EAR1", NO, NO, NO, NO, NO, NO, NO}},
         {96, {"EARRING 01", "EARRING 02", "EAR3", NO, NO, NO, "EAR 00 a", "EAR 00 a", "EAR 00 a", "EAR 00 a"}},
         {97, {NO, NO, NO, "EAR 02 b", NO, NO, "EAR 02 a", "EAR 02 a", "EAR 02 a", "EAR 02 a"}},
         {98, {"EARRING 01", "EARRING 02", NO, NO, "EAR 04 b", "EAR 04 a", NO, NO, NO, NO}},
         {99, {NO, NO, "EAR5", NO, NO, NO, "EAR 05 a", "EAR 05 a", "EAR 05 a", "EAR 05 a"}},
     }},
    {Type::CHEST,
     Group::SWORDMAN,
     {"SCARF TOP", "SCARF LOW", "SCARF LACE 2", "SCARF LACE 01"},
     {
         {25, {"SCARF TOP", "SCARF LOW", "SCARF LACE 00", "SCARF LACE 01"}},
         {26, {"SCARF TOP SPORT", "SCARF LOW SPORT", "SCARF LACE 00 SPORT", "SCARF LACE 01 SPORT"}},
         {27, {"ROBOT NECK 00", "ROBOT NECK 01", "SCARF LACE 00 METAL", "SCARF LACE 01 METAL"}},
         {28, {"SCARF TOP PROTECTION", "SCARF LOW PROTECTION", "SCARF LACE 00 PROTECTION", "SCARF LACE 01 PROTECTION"}},
         {29, {"SCARF TOP SAMURAI", "SCARF LOW SAMURAI", "SCARF LACE 00 SAMURAI", "SCARF LACE 01 SAMURAI"}},
     }},
    {Type::CHEST,
     Group::SAIWOMAN,
     {"CINTO", "CINTO 3B", "CINTO 3B2", "CINTO 3B3"},
     {
         {55, {"CINTO 01", NO, NO, NO}},
         {56, {"CINTO 02", NO, NO, NO}},
         {57, {"CINTO 03", "CINTO 3B", "CINTO 3B2", "CINTO 3B3"}},
         {58, {"CINTO 04", NO, NO, NO}},
         {59, {"CINTO 05", NO, NO, NO}},
     }},
    {Type::CHEST,
     Group::BOROLLER,
     {"NECK 05", "UNDER NECK", "NECK 06", "ZIP-00", "ZIP-01", "ZIP-02", "SCARF TOP"},
     {
         {85, {"NECK 01", "UNDER NECK", NO, NO, NO, NO, NO}},
         {86, {"NECK 02", "UNDER NECK", NO, "ZIP-00", "ZIP-01", "ZIP-02", NO}},
         {87, {"NECK 03", "UNDER NECK", NO, NO, NO, NO, "SCARF TOP"}},
         {88, {"NECK 04", "UNDER NECK", NO, NO, NO, NO, NO}},
         {89, {"NECK 05", "UNDER NECK", "NECK 06", NO, NO, NO, NO}},
     }},
    {Type::WRISTBAND,
     Group::SWORDMAN,
     {"LEFT HAND", "RIGHT WRIST"},
     {
         {30, {"LEFT HAND NORMAL", "RIGHT WRIST NORMAL"}},
         {31, {"LEFT HAND SPORT", "RIGHT WRIST SPORT"}},
         {32, {"LEFT HAND ROBOT", "RIGHT WRIST ROBOT"}},
         {33, {"LEFT HAND PROTECTION", "RIGHT WRIST PROTECTION"}},
         {34, {"LEFT HAND SAMURAI", "RIGHT WRIST SAMURAI"}},
     }},
    {Type::WRISTBAND,
     Group::SAIWOMAN,
     {"RIGHT WRIST", "LEFT HAND"},
     {
         {60, {"RIGHT WRIST 01", "LEFT HAND 01"}},
         {61, {"RIGHT WRIST 02", "LEFT HAND 02"}},
         {62, {"RIGHT WRIST 03", "LEFT HAND 03"}},
         {63, {"RIGHT WRIST 04", "LEFT HAND 04"}},
         {64, {"RIGHT WRIST 05", "LEFT HAND 05"}},
     }},
    {Type::WRISTBAND,
     Group::BOROLLER,
     {"RIGHT WRIST2", "RIGHT WRIST", "LEFT HAND2", "LEFT HAND"},
     {
         {90, {"RIGHT WRIST2 01", "RIGHT WRIST 01", "LEFT HAND2 01", "LEFT HAND 01"}},
         {91, {"RIGHT WRIST2 02", "RIGHT WRIST 02", "LEFT HAND2 02", "LEFT HAND 02"}},
         {92, {"RIGHT WRIST2 03", "RIGHT WRIST 03", "LEFT HAND2 03", "LEFT HAND 03"}},
         {93, {"RIGHT WRIST2 04", "RIGHT WRIST 04", "LEFT HAND2 04", "LEFT HAND 04"}},
         {94, {"RIGHT WRIST2 05", "RIGHT WRIST 05", "LEFT HAND2 05", "LEFT HAND 05"}},
     }},
    {Type::BOOTS,
     Group::SWORDMAN,
     {"BOOT LEFT", "BOOT RIGHT", "RIGHT LEG ARMOUR", "RIGHT LEG ARMOUR2"},
     {
         {40, {"RIGHT FOOT 00", "RIGHT FOOT 00", NO, NO}},
         {41, {"RIGHT FOOT 01", "RIGHT FOOT 01", NO, NO}},
         {42, {"RIGHT FOOT 02", "RIGHT FOOT 02", NO, NO}},
         {43, {"RIGHT FOOT 03", "RIGHT FOOT 03", NO, NO}},
         {44, {"RIGHT FOOT 04", "RIGHT FOOT 04", "RIGHT LEG ARMOUR", "RIGHT LEG ARMOUR"}},
     }},
    {Type::BOOTS,
     Group::SAIWOMAN,
     {"BOOT RIGHT", "BOOT LEFT"},
     {
         {70, {"BOOT RIGHT 01", "BOOT LEFT 01"}},
         {71, {"BOOT RIGHT 02", "BOOT LEFT 02"}},
         {72, {"BOOT RIGHT 03", "BOOT LEFT 03"}},
         {73, {"BOOT RIGHT 04", "BOOT LEFT 04"}},
         {74, {"BOOT RIGHT 05", "BOOT LEFT 05"}},
     }},
    {Type::BOOTS,
     Group::BOROLLER,
     {"BOOT RIGHT", "BOOT LEFT"},
     {
         {100, {"BOOT RIGHT 01", "BOOT LEFT 01"}},
         {101, {"BOOT RIGHT 02", "BOOT LEFT 02"}},
         {102, {"BOOT RIGHT 03", "BOOT LEFT 03"}},
         {103, {"BOOT RIGHT 04", "BOOT LEFT 04"}},
         {104, {"BOOT RIGHT 05", "BOOT LEFT 05"}},
     }},
};

// Takes the list by value, so the written table keeps its form and the changes go to a copy. A new
// block needs just its card rows and gets its unset row from its own slot list.
std::vector<Block> withUnsetRows(std::vector<Block> blocks) {
    for (Block& block : blocks) {
        // The row gets one blank name for each slot of its block, so its length matches the other
        // rows: twelve for the saiwoman weapon, two for the boroller boots. It goes in before any
        // pointer into the vector is given out, since an insert moves the rows behind it and may
        // reallocate.
        block.rows.insert(block.rows.begin(), Row{Card::NONE, std::vector<std::string>(block.slots.size())});
    }
    return blocks;
}

}  // namespace

const std::vector<Block>& ArmourAttachments::blocks() {
    // Built on the first call and kept until the program ends. The list it copies is itself set up
    // during static initialisation, so blocks() must not be called from a static initialiser in
    // another source, which could run before that.
    static const std::vector<Block> all = withUnsetRows(BLOCKS_WITHOUT_UNSET);
    return all;
}

// The group comes back through the reference and is written on success alone; on false it keeps
// what the caller had in it, so the result has to be checked before the group is used.
bool ArmourAttachments::groupOfClass(Card::Class cardClass, Group& group) {
    switch (cardClass) {
        case Card::Class::SWORDMAN:
            group = Group::SWORDMAN;
            return true;
        case Card::Class::SAIWOMAN:
        case Card::Class::TOURNAMENT:
            // Two classes share this group, so a tournament hero looks up the same rows as a
            // saiwoman, card ids 50 to 74.
            group = Group::SAIWOMAN;
            return true;
        case Card::Class::BOROLLER:
            group = Group::BOROLLER;
            return true;
        default:
            return false;
    }
}

// A plain scan over fifteen blocks, one for each pairing of five armour types with three groups. A
// pairing stands in the table once, so the first match is the sole one; a second block for the
// same pairing would stay out of reach.
const Block* ArmourAttachments::findBlock(Card::ArmourType type, Group group) {
    for (const Block& block : blocks()) {
        if (block.type == type && block.group == group) return &block;
    }
    return nullptr;
}

// Searches the given block alone, so an id of another type or group finds nothing: 50, a saiwoman
// weapon, is not in the swordman weapon block. The result points into the block passed in, so that
// block has to outlive it, as those from blocks() do.
const Row* ArmourAttachments::findRow(const Block& block, Card::Id id) {
    // The unset row stands first and matches Card::NONE at once. Among the cards, saiwoman helmet
    // 67 gives HAT 03, a bare slot, MEGA 01, MEGA 02 and a bare slot, to be read beside the
    // block's slots at the same positions.
    for (const Row& row : block.rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace morvane
