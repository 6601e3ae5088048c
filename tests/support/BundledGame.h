#pragma once
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "data/PlayerData.h"
#include "engine/io/FileUtils.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// The bundled resources and their English texts, the balance tables of the bundled data file, a
// fresh profile and the navigation state on `hero`: what screens that show heroes and their
// texts read.
inline void useBundledGame(morvane::Card::Id hero = morvane::Card::CHARACTER_C1_01) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot());
    morvane::ResourcesManager::loadSearchPaths(true);
    morvane::GameData::getInstance()->load(files->getValueMapFromFile("data.plist"));
    morvane::PlayerData::getInstance()->load();
    morvane::NavigationManager::getInstance()->setCharacter(hero);
}

}  // namespace testsupport
