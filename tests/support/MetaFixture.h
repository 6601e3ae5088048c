/*
 * Puts the shop, upgrades and chests on a small set of known prices, so that tests can check exact
 * amounts. SetUp builds on the popup fixture's scene and profile, then loads the richer balance
 * and has the data holders read it again. A test then opens a screen, answers its dialogs through
 * answerTop and looks up the event that was sent with lastEvent, whose result goes into stringOf
 * or linesOf. An event that was not sent passes through these two as an empty result.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "characters/SpineCache.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "dialogs/Popup.h"
#include "engine/base/Value.h"
#include "host/EventAssembler.h"
#include "run/GameData.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/ProfileBalance.h"

namespace testsupport {

// The meta screens over a running scene with their sheets, the profile balance with upgrade prices
// and chest prices, and helpers to answer the dialogs they open and read the transactions they send.
class MetaFixture : public PopupFixture {
protected:
    // Level n upgrades cost 10 n coins (level 1 reads level 2's) plus 5 per rarity step of armour.
    static engine::ValueMap metaBalance() {
        // Starting from the profile's tree keeps its player levels, heroes and armours; the code
        // below changes nothing but "others".
        engine::ValueMap root = profileBalance({100, 200, 300, 400});
        // A reference into root, so the writes below land in the returned tree. Two tables that
        // the profile balance already fills, shop_prices_per_type and shop_prices_per_rarity, are
        // replaced by fuller ones.
        engine::ValueMap& others = root["others"].asValueMap();
        engine::ValueVector levels;
        // Prices run from 10 to 50 and there is no row above level 5. An epic armour (step 2, so
        // 10 extra) at level 1 reads the level 2 row and costs 20 + 10 = 30.
        for (int level = 1; level <= 5; ++level)
            levels.emplace_back(engine::ValueMap{{"level", level}, {"price", 10 * level}});
        engine::ValueVector rarities;
        const char* names[] = {"COMMON", "RARE", "EPIC", "LEGENDARY", "MYTHICAL"};
        for (int step = 0; step < 5; ++step)
            rarities.emplace_back(engine::ValueMap{{"rarity", names[step]}, {"price", 5 * step}});
        others["upgrade_prices_per_type"] =
            engine::ValueVector{engine::ValueMap{{"type", "ARMOUR"}, {"multiplier", 1.0f}}};
        others["upgrade_prices_per_rarity"] = rarities;
        others["upgrade_prices_per_level"] = levels;
        // Rare blueprints, common materials and common armour on sale from the first level.
        engine::ValueVector unlocks;
        engine::ValueVector types;
        const struct {
            const char* type;
            const char* rarity;
        } offers[] = {{"BLUEPRINT", "RARE"}, {"MATERIAL", "COMMON"}, {"ARMOUR", "COMMON"}};
        // Each offer fills two tables: unlocks pairs the type with its rarity, while types holds
        // the type alone. The types rows carry both a multiplier and a probability because the
        // same list serves as the price table and the probability table below.
        for (const auto& offer : offers) {
            unlocks.emplace_back(engine::ValueMap{{"type", offer.type}, {"rarity", offer.rarity}, {"level", 0}});
            types.emplace_back(engine::ValueMap{{"type", offer.type},
                                                {"multiplier", 1.0f},
                                                {"probability", 1.0f},
                                                {"normal_modifier", 1.0f},
                                                {"premium_modifier", 1.0f},
                                                {"legendary_modifier", 1.0f},
                                                {"tournament_modifier", 1.0f}});
        }
        engine::ValueVector probabilities;
        // These are the two rarities the offers use. An offer of another rarity would need a row
        // here and one in shop_prices_per_rarity too.
        for (const char* rarity : {"COMMON", "RARE"}) {
            probabilities.emplace_back(engine::ValueMap{{"rarity", rarity},
                                                        {"probability", 1.0f},
                                                        {"normal_modifier", 1.0f},
                                                        {"premium_modifier", 1.0f},
                                                        {"legendary_modifier", 1.0f},
                                                        {"tournament_modifier", 1.0f}});
        }
        others["shop_unlock_cards_per_type_and_rarity"] = unlocks;
        others["shop_prices_per_type"] = types;
        others["shop_probabilities_per_type"] = types;
        others["shop_probabilities_per_rarity"] = probabilities;
        others["shop_prices_per_rarity"] =
            engine::ValueVector{engine::ValueMap{{"rarity", "COMMON"}, {"soft_price", 100}, {"hard_price", 2}},
                                engine::ValueMap{{"rarity", "RARE"}, {"soft_price", 155}, {"hard_price", 3}}};
        others["sell_price_reduction"] = 0.078f;
        const std::pair<const char*, int> prices[] = {
            {"reroll_price", 10},           {"normal_chest_price", 300},     {"premium_chest_price", 40},
            {"legendary_chest_price", 90},  {"tournament_chest_price", 5},   {"premium_chest_min_gold", 10},
            {"premium_chest_max_gold", 20}, {"legendary_chest_min_gold", 0}, {"legendary_chest_max_gold", 0},
            {"tickets_price", 15}};
        // Unlike the tables above, these are plain numbers directly under "others", one key each.
        for (const auto& [key, value] : prices) others[key] = value;
        return root;
    }
    void SetUp() override {
        // Comes first because it creates the running scene and loads the profile on the smaller
        // balance, which the loads below then replace.
        PopupFixture::SetUp();
        loadSheets({"texture_armory.plist", "texture_shop.plist", "texture_cardslayer.plist", "texture_events.plist",
                    "texture_cards_02.plist", "texture_chest_conveyor_belt.plist",
                    "texture_chest_conveyor_belt_displacement.plist", "texture_flags.plist"});
        for (const char* skeleton : {"spine_chests", "spine_shop"}) {
            // A skeleton that fails to load ends SetUp here, before the balance is loaded, and
            // GoogleTest then does not run the test's body.
            ASSERT_TRUE(morvane::SpineCache::getInstance()->addSkeletonData(skeleton, ""));
        }
        // The balance goes in before the holders are loaded again, since they were last loaded on
        // the smaller one. Inventory and profile keep the order that loadProfile uses, and the
        // shop follows them.
        morvane::GameData::getInstance()->load(metaBalance());
        morvane::Inventory::getInstance()->load();
        morvane::PlayerData::getInstance()->load();
        morvane::ShopData::getInstance()->load();
    }
    // Answers the dialog on top (which must be of `type`) as its button would; done closes it.
    bool answerTop(morvane::Popup::Type type, int amount = 0, bool choice = false) {
        morvane::Popup* popup = morvane::Popup::getTopPopup();
        // With no dialog open, one of another type on top or one without a callback, nothing is
        // called and the test gets false.
        if (!popup || popup->getConfig().type != type || !popup->getConfig().resultCallback) return false;
        morvane::Popup::Config::Data data;
        data.amount = amount;
        data.choice = choice;
        // The callback may remove the popup or keep `done` for later. This reference, copied into
        // `done`, keeps the popup alive until the last copy is gone.
        engine::RefPtr<morvane::Popup> kept(popup);
        // The popup is dismissed when the callback calls `done`, not by this method, so true means
        // that the answer was delivered and not that the dialog has closed.
        popup->getConfig().resultCallback(popup, data, [kept] { kept->dismiss(true); });
        return true;
    }
    using Event = std::optional<host::AssembledEvent>;
    // The last event of that name, if any.
    static Event lastEvent(const std::string& name) {
        Event found;
        for (const host::AssembledEvent& event : javaSide().events()) {
            // There is no early exit, so a later event of the same name overwrites an earlier one.
            // The result is a copy and does not depend on the recorded list afterwards.
            if (event.name == name) found = event;
        }
        return found;
    }
    static std::string stringOf(const Event& event, const std::string& key) {
        const host::EventParameter* parameter = event ? event->parameter(key) : nullptr;
        // A missing event, a missing parameter and one that is not a string all read as "", so
        // only a non-empty text proves that the parameter was sent.
        if (!parameter || !std::holds_alternative<std::string>(parameter->value)) return "";
        return std::get<std::string>(parameter->value);
    }
    // "name:type:amount" of each line of the event's product list of that key.
    static std::vector<std::string> linesOf(const Event& event, const std::string& key) {
        std::vector<std::string> lines;
        if (!event) return lines;
        for (const host::ProductList& list : event->products) {
            // Several lists may share the key; their lines are joined in the order sent. Two
            // MATERIAL_WEAPON_01 of type MATERIAL read "MATERIAL_WEAPON_01:MATERIAL:2".
            if (list.key != key) continue;
            for (const host::ProductLine& line : list.lines) {
                lines.push_back(line.name + ":" + line.type + ":" + std::to_string(line.amount));
            }
        }
        return lines;
    }
};

}  // namespace testsupport
