#include "meta/UpgradeNotificator.h"

namespace morvane {

UpgradeNotificator* UpgradeNotificator::create(const Config& config) {
    return engine::createAutoreleasedWith<UpgradeNotificator>(
        [&](UpgradeNotificator* badge) { return badge->init(config); });
}

bool UpgradeNotificator::init(const Config& config) {
    if (!Node::init()) return false;
    _kind = config.kind;
    return true;
}

}  // namespace morvane
