#pragma once
#include <string>

#include "skeleton/SkeletonData.h"

namespace skeleton {

// A posed slot: the attachment it shows now (or none) and its colour.
class Slot {
public:
    explicit Slot(const SlotData& data) : _data(&data), _color(data.color) {}

    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    int getBoneIndex() const { return _data->bone; }

    // Null when the slot shows nothing, also when its name is not found in the skins.
    const Attachment* getAttachment() const { return _attachment; }
    // Empty when the slot shows nothing.
    const std::string& getAttachmentName() const { return _attachmentName; }
    void setAttachment(const std::string& name, const Attachment* attachment) {
        _attachmentName = name;
        _attachment = attachment;
    }

    engine::Color4F& getColor() { return _color; }
    const engine::Color4F& getColor() const { return _color; }
    void setColor(const engine::Color4F& color) { _color = color; }

private:
    const SlotData* _data;
    const Attachment* _attachment = nullptr;
    std::string _attachmentName;
    engine::Color4F _color;
};

}  // namespace skeleton
