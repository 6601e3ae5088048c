/*
 * Turns the rows of ResourceCatalogue into Resource objects and filters them by type and context.
 * The filtered queries all start from allResources(), so an override of it changes what they
 * select from, and each one builds the full list before picking from it.
 */
#include "app/ResourcesManager.h"

#include "app/ResourceCatalogue.h"
#include "engine/io/FileUtils.h"

namespace morvane {

// ---- Resource ----

ResourcesManager::Resource* ResourcesManager::Resource::create(const std::string& name, Type type, Context context,
                                                               int intValue, float floatValue,
                                                               const std::string& stringValue) {
    return engine::createAutoreleased<Resource>(name, type, context, intValue, floatValue, stringValue);
}

ResourcesManager::Resource* ResourcesManager::Resource::create(const std::string& name, Type type, Context context) {
    return create(name, type, context, 0, 0.0f, "");
}

bool ResourcesManager::Resource::init(const std::string& rowName, Type rowType, Context rowContext, int rowInt,
                                      float rowFloat, const std::string& rowString) {
    name = rowName;
    type = rowType;
    context = rowContext;
    intValue = rowInt;
    floatValue = rowFloat;
    stringValue = rowString;
    return true;
}

// ---- queries ----

ResourcesManager::Resources ResourcesManager::allResources() const {
    Resources resources;
    for (const ResourceCatalogue::Row& row : ResourceCatalogue::rows()) {
        // A row whose creation yields null is left out, so the list can be shorter than the table.
        if (Resource* resource =
                Resource::create(row.name, row.type, row.context, row.intValue, row.floatValue, row.stringValue)) {
            resources.pushBack(resource);
        }
    }
    return resources;
}

// With GAME and withShared set, GAME and SHARED rows pass, and MENU and INIT rows do not.
bool ResourcesManager::inContext(const Resource& row, Context context, bool withShared) {
    return row.context == context || (withShared && row.context == SHARED);
}

ResourcesManager::Resources ResourcesManager::resourcesByType(Resource::Type type) const {
    Resources selected;
    for (Resource* row : allResources()) {
        if (row->type == type) selected.pushBack(row);
    }
    return selected;
}

ResourcesManager::Resources ResourcesManager::resourcesByContext(Context context, bool withShared) const {
    // Must come before the filter, which would keep only the SHARED rows; here SHARED means no
    // restriction, and withShared has no influence.
    if (context == SHARED) return allResources();
    Resources selected;
    for (Resource* row : allResources()) {
        if (inContext(*row, context, withShared)) selected.pushBack(row);
    }
    return selected;
}

ResourcesManager::Resources ResourcesManager::resourcesByTypeAndContext(Resource::Type type, Context context,
                                                                        bool withShared) const {
    // Asking for TEXTURE with SHARED therefore gives the sheets of all four contexts.
    if (context == SHARED) return resourcesByType(type);
    Resources selected;
    for (Resource* row : allResources()) {
        if (row->type == type && inContext(*row, context, withShared)) selected.pushBack(row);
    }
    return selected;
}

void ResourcesManager::loadSearchPaths(bool) {
    // Catalogue names carry no folder, so the folders they are looked up in have to be listed
    // here.
    engine::FileUtils::getInstance()->setSearchPaths(
        {"motion_streak", "shaders", "spine", "fonts", "localization", "particles", "bgm", "sfx", "data", "textures"});
}

}  // namespace morvane
