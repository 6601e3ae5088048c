/*
 * Works out a level's demands, its reward cards and the outcome of PLAY purely from the arguments,
 * keeping no state.
 */
#include "menus/PreLevelChecks.h"

namespace morvane {

PreLevelChecks::Needs PreLevelChecks::needsOf(const LevelLoader::Info& info) {
    Needs needs;
    needs.strength = info.flying ? 1 : info.strengthRequired;
    needs.toughness = info.toughnessRequired;
    needs.dexterity = info.flying ? info.dexterityRequired : 1;
    return needs;
}

std::vector<Card::Id> PreLevelChecks::rewardCards(const LevelLoader::Info& info, LevelState state) {
    std::vector<Card::Id> cards;
    const Card::Id guaranteed = Card::getCardId(info.guaranteedReward);
    // A guaranteed reward hides the reward list only while the level is UNLOCKED; in other states
    // the list is used.
    if (state == LevelState::UNLOCKED && guaranteed != Card::NONE) {
        cards.push_back(guaranteed);
    } else {
        for (const std::string& text : info.rewards) {
            const Card::Id id = Card::getCardId(text);
            if (id != Card::NONE) cards.push_back(id);
        }
    }
    // One card X becomes coin, coin, X; an empty list stays empty.
    if (cards.size() == 1) cards.insert(cards.begin(), 2, Card::MAIN_CURRENCY);
    return cards;
}

PreLevelChecks::PlayRoute PreLevelChecks::playRoute(bool retryFlag, int availableRetries, bool statsOk,
                                                    bool weaponTutorialDone) {
    // Tested first, so spent retries win over failed stats.
    if (retryFlag && availableRetries < 1) return PlayRoute::RETRIES_DIALOG;
    if (statsOk || !weaponTutorialDone) return PlayRoute::PLAY;
    return PlayRoute::DIFFICULTY_DIALOG;
}

}  // namespace morvane
