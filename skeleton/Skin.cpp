/*
 * Stores attachments by slot index and name together, so one name can serve several slots.
 */
#include "skeleton/Skin.h"

namespace skeleton {

void Skin::addAttachment(int slotIndex, Attachment attachment) {
    // The name is copied before the attachment is moved from; adding the same pair again replaces
    // the stored attachment.
    auto key = std::make_pair(slotIndex, attachment.name);
    _attachments[std::move(key)] = std::move(attachment);
}

const Attachment* Skin::findAttachment(int slotIndex, const std::string& name) const {
    auto found = _attachments.find(std::make_pair(slotIndex, name));
    return found == _attachments.end() ? nullptr : &found->second;
}

}  // namespace skeleton
