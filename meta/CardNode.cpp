#include "meta/CardNode.h"

namespace morvane {

CardNode* CardNode::create(Card* card, ShowInfo info) {
    return engine::createAutoreleasedWith<CardNode>([&](CardNode* node) { return node->init(card, info); });
}

bool CardNode::init(Card* card, ShowInfo info) {
    if (!Node::init() || !card) return false;
    _card = card;
    _showInfo = info;
    _ownerId = 0;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

}  // namespace morvane
