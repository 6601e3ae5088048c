#pragma once
#include <map>
#include <string>
#include <utility>

#include "skeleton/Attachment.h"

namespace skeleton {

// Named set of attachments, each kept under a slot index and an attachment name.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    void addAttachment(int slotIndex, Attachment attachment);
    // Null when the skin has no such attachment for the slot.
    const Attachment* findAttachment(int slotIndex, const std::string& name) const;
    size_t size() const { return _attachments.size(); }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, Attachment> _attachments;
};

}  // namespace skeleton
