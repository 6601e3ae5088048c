/*
 * Turns the text of one skeleton JSON file into SkeletonData. The text is parsed into a document,
 * and a Reader walks its sections in dependency order, turning the bone, slot and event names into
 * list positions as it goes. Anything malformed or unresolved throws Refused from whatever depth
 * it is found at; SkeletonJsonReader::read catches it and returns null with the reason. Content
 * that is well formed but not played is noted instead, and logged after a successful read.
 */
#include "skeleton/SkeletonJsonReader.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/JsonReader.h"
#include "skeleton/Atlas.h"

namespace skeleton {
namespace {

using Json = rapidjson::Value;

// Carries the reason from a nested read step up to SkeletonJsonReader::read, which catches it by
// type, so the steps between need no error results.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(const std::string& reason) { throw Refused{reason}; }

// `object` must already be known to be a JSON object, since FindMember may not be called on other
// values; callers run requireObject first. A key that is present with a null value still gives a
// pointer.
const Json* member(const Json& object, const char* key) {
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const Json& requireObject(const Json& value, const std::string& where) {
    if (!value.IsObject()) refuse(where + " is not an object");
    return value;
}

const Json& requireArray(const Json& value, const std::string& where) {
    if (!value.IsArray()) refuse(where + " is not a list");
    return value;
}

float toFloat(const Json& value, const std::string& where) {
    if (!value.IsNumber()) refuse(where + " is not a number");
    float number = static_cast<float>(value.GetDouble());
    // A valid JSON number can be too large for a float: 1e300 fits a double but is not finite
    // after the cast.
    if (!std::isfinite(number)) refuse(where + " is out of range");
    return number;
}

float number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = member(object, key);
    // The fallback stands in for an absent key only. A key holding null is refused as not a
    // number, unlike in text().
    return value ? toFloat(*value, where + " \"" + key + "\"") : fallback;
}

// A whole number that fits an int; a fraction is cut off.
int integer(const Json& object, const char* key, int fallback, const std::string& where) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    const std::string field = where + " \"" + key + "\"";
    if (!value->IsNumber()) refuse(field + " is not a number");
    double number = value->GetDouble();
    // The limits lie one beyond the int range and are exclusive, so 2147483647.9 passes and is cut
    // to 2147483647 while 2147483648 is refused. The negated form also refuses NaN, for which both
    // comparisons are false.
    if (!(number > INT_MIN - 1.0 && number < INT_MAX + 1.0)) refuse(field + " is out of range");
    return static_cast<int>(number);
}

// A text field; null counts as absent.
std::string text(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    const Json* value = member(object, key);
    if (!value || value->IsNull()) return fallback;
    if (!value->IsString()) refuse(where + " \"" + key + "\" is not a text");
    return std::string(value->GetString(), value->GetStringLength());
}

std::string requiredName(const Json& object, const std::string& where) {
    std::string name = text(object, "name", "", where);
    if (name.empty()) refuse(where + " has no name");
    return name;
}

// The name of the index-th item of a list of `kind`s, which must be new; `where` then names the item.
std::string newName(const Json& item, const char* kind, size_t index, const std::unordered_map<std::string, int>& known,
                    std::string& where) {
    where = std::string(kind) + " " + std::to_string(index);
    // Until the name is known, errors can only point at the position, as in: bone 3 has no name.
    // After that `where` reads like: bone "arm".
    requireObject(item, where);
    std::string name = requiredName(item, where);
    where = std::string(kind) + " \"" + name + "\"";
    // Only checks; the caller adds the name to `known` once the item is read.
    if (known.count(name)) refuse(where + " is defined twice");
    return name;
}

// "rrggbb" or "rrggbbaa".
engine::Color4F color(const Json& object, const char* key, const std::string& where) {
    // A missing colour is opaque white, and six digits get full alpha. "ff8000" becomes
    // "ff8000ff", which gives the channels 1, 128/255 (about 0.502), 0 and 1.
    std::string hex = text(object, key, "ffffffff", where);
    if (hex.size() == 6) hex += "ff";
    // strtol stops silently at a character it can't read, so the length and digits have to be
    // checked before the conversion below.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        refuse(where + " \"" + key + "\" is not a colour");
    }
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        channels[i] =
            static_cast<float>(std::strtol(hex.substr(static_cast<size_t>(i) * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Value timelines by their name in the file: the kind, the field of each channel and its default.
struct ValueTimelineFormat {
    const char* name;
    Timeline::Kind kind;
    // One entry per channel. readValueTimeline passes each entry below the kind's channel count to
    // number() as a key, so those must not be null.
    const char* fields[2];
    // Stands in for a channel the key leaves out. It is 1 for scale, so a key with only "x" keeps
    // y at factor 1 instead of collapsing it to 0.
    float fallback;
};
const ValueTimelineFormat kBoneTimelines[] = {
    {"rotate", Timeline::Kind::Rotate, {"angle", nullptr}, 0.0f},
    {"translate", Timeline::Kind::Translate, {"x", "y"}, 0.0f},
    {"scale", Timeline::Kind::Scale, {"x", "y"}, 1.0f},
    {"shear", Timeline::Kind::Shear, {"x", "y"}, 0.0f},
};

// Parts of the format this runtime does not play, by the key that holds them and what they are.
struct SkippedPart {
    const char* key;
    const char* feature;
};
const SkippedPart kSkippedRootSections[] = {
    {"ik", "IK constraints"},
    {"transform", "transform constraints"},
    {"path", "path constraints"},
    {"physics", "physics constraints"},
};
// Two keys may share one feature text. noteSkipped compares the texts, so a file with both
// "deform" and "attachments" gets a single log line.
const SkippedPart kSkippedAnimationSections[] = {
    {"ik", "IK timelines"},
    {"transform", "transform timelines"},
    {"path", "path timelines"},
    {"physics", "physics timelines"},
    {"deform", "deform timelines"},
    {"attachments", "deform timelines"},  // their 4.x home
    {"drawOrder", "draw-order timelines"},
    {"draworder", "draw-order timelines"},
};
const SkippedPart kSkippedAttachmentTypes[] = {
    {"mesh", "meshes"},           {"linkedmesh", "meshes"},       {"clipping", "clipping attachments"},
    {"path", "path attachments"}, {"point", "point attachments"},
};

// An empty list, an empty object or null counts as nothing, so an exported but unused section is
// not reported. Any other plain value counts as something.
bool holdsSomething(const Json& value) {
    if (value.IsArray()) return !value.Empty();
    if (value.IsObject()) return value.MemberCount() > 0;
    return !value.IsNull();
}

// A key between reading and adding to a timeline. Value timelines fill as many of `values` as they
// have channels; attachment and event keys leave them 0 and collect their data beside the list.
// `key` points into the JSON document, which must outlive it, because curveOf goes back to it for
// the curve.
struct RawKey {
    float time;
    float values[4];
    const Json* key;
};

// Fills one SkeletonData from one file. The name tables and the skipped list grow during the read,
// so each file needs a Reader of its own. The data and the atlas are borrowed and must outlive it;
// the atlas may be null.
class Reader {
public:
    Reader(SkeletonData& data, const Atlas* atlas) : _data(data), _atlas(atlas) {}

    // What the file holds that is not played, once each, in the order first met.
    const std::vector<std::string>& skipped() const { return _skipped; }

    // The order matters: the version decides how curves are read, slots look up bones, skins look
    // up slots, and animations look up bones, slots and events. index() comes last because it
    // records positions in the finished lists. A throw on the way leaves the data half filled, and
    // the caller then drops it.
    void read(const Json& root) {
        requireObject(root, "the file");
        noteSkippedSections(root, kSkippedRootSections);
        readVersion(root);
        readBones(root);
        readSlots(root);
        readSkins(root);
        readEvents(root);
        readAnimations(root);
        _data.index();
    }

private:
    void noteSkipped(const std::string& feature) {
        for (const std::string& known : _skipped) {
            if (known == feature) return;
        }
        _skipped.push_back(feature);
    }

    // N is taken from the table passed in, so a table can gain rows without a count to update. A
    // section found here is only noted and never makes the read fail.
    template <size_t N>
    void noteSkippedSections(const Json& object, const SkippedPart (&sections)[N]) {
        for (const SkippedPart& section : sections) {
            const Json* value = member(object, section.key);
            if (value && holdsSomething(*value)) noteSkipped(section.feature);
        }
    }

    void noteSkippedAttachment(const std::string& type) {
        for (const SkippedPart& known : kSkippedAttachmentTypes) {
            if (type == known.key) return noteSkipped(known.feature);
        }
        // A type outside the table is named in the text, so two different unknown types give two
        // log lines.
        noteSkipped("attachments of type \"" + type + "\"");
    }

    void readVersion(const Json& root) {
        const Json* skeleton = member(root, "skeleton");
        if (!skeleton) return;
        _data.version = text(requireObject(*skeleton, "\"skeleton\""), "spine", "", "\"skeleton\"");
        // atoi stops at the first character that is not part of the number, so "4.1.23" gives 4. A
        // text without a leading number gives 0, which is handled like any version below 4.
        if (!_data.version.empty()) _major = std::atoi(_data.version.c_str());
    }

    void readBones(const Json& root) {
        const Json* bones = member(root, "bones");
        if (!bones || requireArray(*bones, "\"bones\"").Empty()) refuse("the skeleton has no bones");
        for (const auto& item : bones->GetArray()) {
            std::string where;
            BoneData bone;
            bone.name = newName(item, "bone", _data.bones.size(), _boneIndex, where);
            bone.index = static_cast<int>(_data.bones.size());
            std::string parent = text(item, "parent", "", where);
            // The bone's own name enters the table only after this lookup, so a parent must be
            // listed earlier in the file; a later bone or the bone itself is refused as unknown.
            // This is what keeps every parent index lower than its child's, as a parents-first
            // update needs.
            if (!parent.empty()) bone.parent = boneIndex(parent, where + " has parent");
            bone.length = number(item, "length", 0, where);
            BoneTransform& t = bone.setup;
            t.x = number(item, "x", 0, where);
            t.y = number(item, "y", 0, where);
            t.rotation = number(item, "rotation", 0, where);
            t.scaleX = number(item, "scaleX", 1, where);
            t.scaleY = number(item, "scaleY", 1, where);
            t.shearX = number(item, "shearX", 0, where);
            t.shearY = number(item, "shearY", 0, where);
            _boneIndex.emplace(bone.name, bone.index);
            _data.bones.push_back(std::move(bone));
        }
    }

    void readSlots(const Json& root) {
        const Json* slots = member(root, "slots");
        if (!slots) return;
        for (const auto& item : requireArray(*slots, "\"slots\"").GetArray()) {
            std::string where;
            SlotData slot;
            slot.name = newName(item, "slot", _data.slots.size(), _slotIndex, where);
            slot.index = static_cast<int>(_data.slots.size());
            // A slot without a bone looks up the empty name. Bones can't have an empty name, so
            // this is refused too.
            slot.bone = boneIndex(text(item, "bone", "", where), where + " is on");
            slot.attachment = text(item, "attachment", "", where);
            slot.color = color(item, "color", where);
            _slotIndex.emplace(slot.name, slot.index);
            _data.slots.push_back(std::move(slot));
        }
    }

    // A list of {name, attachments} (3.8 on) or a map from skin name to its slots (earlier files).
    void readSkins(const Json& root) {
        const Json* skins = member(root, "skins");
        if (!skins) return;
        if (skins->IsArray()) {
            for (const auto& item : skins->GetArray()) {
                std::string where = "skin " + std::to_string(_data.skins.size());
                requireObject(item, where);
                const Json* attachments = member(item, "attachments");
                // A skin without an "attachments" key passes null here and becomes a skin with no
                // attachments.
                readSkin(requiredName(item, where), attachments);
            }
            return;
        }
        for (const auto& entry : requireObject(*skins, "\"skins\"").GetObject()) {
            readSkin(entry.name.GetString(), &entry.value);
        }
    }

    void readSkin(const std::string& name, const Json* slots) {
        std::string where = "skin \"" + name + "\"";
        // Skins have no name table during the read, so the ones stored so far are searched
        // directly.
        for (const auto& skin : _data.skins) {
            if (skin.getName() == name) refuse(where + " is defined twice");
        }
        Skin skin(name);
        if (slots) {
            for (const auto& slotEntry : requireObject(*slots, where).GetObject()) {
                // Attachments are filed under the slot's index, so the slots must have been read
                // before the skins. A slot name that is not in the file refuses the whole file.
                int slot = slotIndex(slotEntry.name.GetString(), where + " uses");
                std::string slotWhere = where + " slot \"" + slotEntry.name.GetString() + "\"";
                for (const auto& entry : requireObject(slotEntry.value, slotWhere).GetObject()) {
                    readAttachment(skin, slot, entry.name.GetString(), entry.value,
                                   slotWhere + " attachment \"" + entry.name.GetString() + "\"");
                }
            }
        }
        _data.skins.push_back(std::move(skin));
    }

    void readAttachment(Skin& skin, int slot, const std::string& name, const Json& value, const std::string& where) {
        requireObject(value, where);
        std::string type = text(value, "type", "region", where);
        Attachment attachment;
        attachment.name = name;
        if (type == "region") {
            // The image path falls back from "path" to "name" to the key in the skin. An entry
            // under "arm" with "name" set to "arm-red" and no "path" looks up "arm-red" in the
            // atlas, while the attachment is still called "arm".
            attachment.path = text(value, "path", text(value, "name", name, where), where);
            const Atlas::Region* region = _atlas ? _atlas->findRegion(attachment.path) : nullptr;
            attachment.x = number(value, "x", 0, where);
            attachment.y = number(value, "y", 0, where);
            attachment.rotation = number(value, "rotation", 0, where);
            attachment.scaleX = number(value, "scaleX", 1, where);
            attachment.scaleY = number(value, "scaleY", 1, where);
            // The atlas size is used only when the file gives none. With neither, the size is 0.
            attachment.width = number(value, "width", region ? static_cast<float>(region->width) : 0.0f, where);
            attachment.height = number(value, "height", region ? static_cast<float>(region->height) : 0.0f, where);
            attachment.color = color(value, "color", where);
        } else if (type == "boundingbox") {
            attachment.kind = Attachment::Kind::BoundingBox;
            readPolygon(attachment, value, where);
        } else {
            // Returns before addAttachment, so the skin gets no entry under this name.
            return noteSkippedAttachment(type);
        }
        skin.addAttachment(slot, std::move(attachment));
    }

    // Plain corner lists only; weighted vertices leave the polygon empty.
    void readPolygon(Attachment& attachment, const Json& value, const std::string& where) {
        float count = number(value, "vertexCount", 0, where);
        const Json* vertices = member(value, "vertices");
        if (!vertices) return;
        const auto list = requireArray(*vertices, where + " \"vertices\"").GetArray();
        // A plain list holds an x and a y per corner, so a vertexCount of 4 needs exactly 8
        // numbers. With any other length the attachment is still added, but without corners. A
        // missing vertexCount counts as 0, so corners without it are not read either.
        if (count < 0 || static_cast<float>(list.Size()) != count * 2) return;
        for (rapidjson::SizeType i = 0; i + 1 < list.Size(); i += 2) {
            attachment.vertices.emplace_back(toFloat(list[i], where + " vertex"),
                                             toFloat(list[i + 1], where + " vertex"));
        }
    }

    void readEvents(const Json& root) {
        const Json* events = member(root, "events");
        if (!events) return;
        for (const auto& entry : requireObject(*events, "\"events\"").GetObject()) {
            std::string where = std::string("event \"") + entry.name.GetString() + "\"";
            requireObject(entry.value, where);
            EventData event;
            event.name = entry.name.GetString();
            event.intValue = integer(entry.value, "int", 0, where);
            event.floatValue = number(entry.value, "float", 0, where);
            event.stringValue = text(entry.value, "string", "", where);
            // emplace keeps the first index if a name occurs twice in the JSON object, the same
            // choice SkeletonData::index() makes.
            _eventIndex.emplace(event.name, static_cast<int>(_data.events.size()));
            _data.events.push_back(std::move(event));
        }
    }

    void readAnimations(const Json& root) {
        const Json* animations = member(root, "animations");
        if (!animations) return;
        for (const auto& entry : requireObject(*animations, "\"animations\"").GetObject()) {
            std::string name = entry.name.GetString();
            std::string where = "animation \"" + name + "\"";
            requireObject(entry.value, where);
            Animation animation(name);
            noteSkippedSections(entry.value, kSkippedAnimationSections);
            readBoneTimelines(animation, entry.value, where);
            readSlotTimelines(animation, entry.value, where);
            readEventKeys(animation, entry.value, where);
            // Runs after the last timeline and event have been added and before the animation is
            // moved into the list.
            animation.finish();
            _data.animations.push_back(std::move(animation));
        }
    }

    void readBoneTimelines(Animation& animation, const Json& value, const std::string& where) {
        const Json* bones = member(value, "bones");
        if (!bones) return;
        for (const auto& boneEntry : requireObject(*bones, where + " \"bones\"").GetObject()) {
            int bone = boneIndex(boneEntry.name.GetString(), where + " animates");
            std::string boneWhere = where + " bone \"" + boneEntry.name.GetString() + "\"";
            for (const auto& timelineEntry : requireObject(boneEntry.value, boneWhere).GetObject()) {
                const ValueTimelineFormat* format = boneTimelineFormat(timelineEntry.name.GetString());
                // An unknown timeline name is only noted and the bone's other timelines are still
                // read, whereas an unknown bone name above refuses the file.
                if (!format) {
                    noteSkipped(std::string("bone timelines \"") + timelineEntry.name.GetString() + "\"");
                    continue;
                }
                readValueTimeline(animation, *format, bone, timelineEntry.value, boneWhere + " " + format->name);
            }
        }
    }

    void readValueTimeline(Animation& animation, const ValueTimelineFormat& format, int target, const Json& keys,
                           const std::string& where) {
        // readKeys checks the list and the times and calls this once per key for the channel
        // values. For rotations the result of "angle" serves as the fallback for "value", so
        // either name works, and a key with neither gets 0.
        std::vector<RawKey> raw = readKeys(keys, where, [&](const Json& key, RawKey& out) {
            for (int c = 0; c < Timeline::channelCount(format.kind); ++c) {
                out.values[c] = number(key, format.fields[c], format.fallback, where);
            }
            // Rotations name their value "angle" before 4.0 and "value" since.
            if (format.kind == Timeline::Kind::Rotate) out.values[0] = number(key, "value", out.values[0], where);
        });
        // The target is a bone index here; the slot timelines pass a slot index in the same place.
        addValueKeys(animation, Timeline(format.kind, target), raw, where);
    }

    void readSlotTimelines(Animation& animation, const Json& value, const std::string& where) {
        const Json* slots = member(value, "slots");
        if (!slots) return;
        for (const auto& slotEntry : requireObject(*slots, where + " \"slots\"").GetObject()) {
            int slot = slotIndex(slotEntry.name.GetString(), where + " animates");
            std::string slotWhere = where + " slot \"" + slotEntry.name.GetString() + "\"";
            for (const auto& timelineEntry : requireObject(slotEntry.value, slotWhere).GetObject()) {
                std::string kind = timelineEntry.name.GetString();
                std::string timelineWhere = slotWhere + " " + kind;
                if (kind == "attachment") {
                    readAttachmentTimeline(animation, slot, timelineEntry.value, timelineWhere);
                } else if (kind == "color" || kind == "rgba") {
                    std::vector<RawKey> raw =
                        readKeys(timelineEntry.value, timelineWhere, [&](const Json& key, RawKey& out) {
                            // A key without a colour is opaque white, as color() has it.
                            engine::Color4F c = color(key, "color", timelineWhere);
                            out.values[0] = c.r;
                            out.values[1] = c.g;
                            out.values[2] = c.b;
                            out.values[3] = c.a;
                        });
                    addValueKeys(animation, Timeline(Timeline::Kind::Color, slot), raw, timelineWhere);
                } else {
                    noteSkipped("slot timelines \"" + kind + "\"");
                }
            }
        }
    }

    void readAttachmentTimeline(Animation& animation, int slot, const Json& keys, const std::string& where) {
        Timeline timeline(Timeline::Kind::Attachment, slot);
        std::vector<std::string> names;
        // `names` grows by one entry per key, in step with `raw`, so entry i of both belongs to
        // the same key. A null or missing name is stored as an empty one.
        std::vector<RawKey> raw =
            readKeys(keys, where, [&](const Json& key, RawKey&) { names.push_back(text(key, "name", "", where)); });
        for (size_t i = 0; i < raw.size(); ++i) timeline.addAttachmentKey(raw[i].time, names[i]);
        if (timeline.keyCount() > 0) animation.addTimeline(std::move(timeline));
    }

    void readEventKeys(Animation& animation, const Json& value, const std::string& where) {
        const Json* events = member(value, "events");
        if (!events) return;
        std::vector<int> indices;
        std::vector<RawKey> raw = readKeys(*events, where + " events", [&](const Json& key, RawKey&) {
            std::string name = text(key, "name", "", where + " event");
            auto found = _eventIndex.find(name);
            // Events must be declared in the root "events" section, which was read before the
            // animations.
            if (found == _eventIndex.end()) refuse(where + " keys the unknown event \"" + name + "\"");
            indices.push_back(found->second);
        });
        // `indices` was filled in key order, so it matches `raw` entry by entry.
        for (size_t i = 0; i < raw.size(); ++i) animation.addEvent(raw[i].time, indices[i]);
    }

    // Keys with a time that never goes back; `fill` reads the kind's own fields.
    template <typename Fill>
    std::vector<RawKey> readKeys(const Json& keys, const std::string& where, Fill fill) {
        std::vector<RawKey> raw;
        for (const auto& key : requireArray(keys, where).GetArray()) {
            requireObject(key, where + " key");
            // A missing time means 0. Such a key is accepted at the start of the list but refused
            // after a key with a later time.
            RawKey out{number(key, "time", 0, where), {0, 0, 0, 0}, &key};
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is refused. curveOf
            // therefore has to cope with a gap of zero length.
            if (out.time < 0 || (!raw.empty() && out.time < raw.back().time)) {
                refuse(where + " has keys out of time order");
            }
            // Runs only after the time check, once per key and in list order, which the callers
            // that collect names or indices beside the result depend on.
            fill(key, out);
            raw.push_back(out);
        }
        return raw;
    }

    void addValueKeys(Animation& animation, Timeline timeline, const std::vector<RawKey>& raw,
                      const std::string& where) {
        // An empty key list adds no timeline at all.
        if (raw.empty()) return;
        int channels = timeline.channels();
        for (size_t i = 0; i < raw.size(); ++i) {
            Curve curves[4];
            for (int c = 0; c < channels; ++c) {
                // A curve describes the way from its key to the next one, so the last key has
                // nothing to shape and gets a linear one. The array has room for four channels,
                // the most a RawKey can hold.
                curves[c] = i + 1 < raw.size() ? curveOf(raw[i], raw[i + 1], c, where) : Curve::linear();
            }
            timeline.addKey(raw[i].time, raw[i].values, curves);
        }
        animation.addTimeline(std::move(timeline));
    }

    // "stepped"; a number with "c2".."c4" (3.8); four unit-square numbers (before 3.8); or, from 4.0,
    // four numbers per channel in the animation's own time and value.
    Curve curveOf(const RawKey& key, const RawKey& next, int channel, const std::string& where) {
        const Json* curve = member(*key.key, "curve");
        if (!curve) return Curve::linear();
        // Any text other than "stepped" is taken as linear.
        if (curve->IsString()) return std::string(curve->GetString()) == "stepped" ? Curve::stepped() : Curve::linear();
        if (curve->IsNumber()) {
            // The number itself is the first control value, and the others default to 0, 1 and 1.
            // A "curve" of 0.25 with "c3" of 0.75 gives bezier(0.25, 0, 0.75, 1).
            return Curve::bezier(toFloat(*curve, where + " curve"), number(*key.key, "c2", 0, where),
                                 number(*key.key, "c3", 1, where), number(*key.key, "c4", 1, where));
        }
        const auto list = requireArray(*curve, where + " curve").GetArray();
        // From version 4 on each channel has its own four numbers: channel 1 starts at entry 4, so
        // the list must hold at least 8. Before that, one set at entry 0 serves all channels.
        rapidjson::SizeType base = _major >= 4 ? static_cast<rapidjson::SizeType>(channel) * 4 : 0;
        // A list too short for this channel falls back to linear instead of refusing the file.
        if (list.Size() < base + 4) return Curve::linear();
        float p[4];
        for (rapidjson::SizeType i = 0; i < 4; ++i) p[i] = toFloat(list[base + i], where + " curve");
        if (_major < 4) return Curve::bezier(p[0], p[1], p[2], p[3]);
        float duration = next.time - key.time, change = next.values[channel] - key.values[channel];
        // Both are divisors below. Two keys at the same time or with the same value would divide
        // by zero.
        if (duration <= 0 || change == 0) return Curve::linear();
        // Rescales the control points to the unit square between the two keys. With keys at time
        // 1, value 10 and time 3, value 30, the numbers 1.5, 10, 2.5, 30 become 0.25, 0, 0.75, 1.
        return Curve::bezier((p[0] - key.time) / duration, (p[1] - key.values[channel]) / change,
                             (p[2] - key.time) / duration, (p[3] - key.values[channel]) / change);
    }

    static const ValueTimelineFormat* boneTimelineFormat(const char* name) {
        for (const auto& format : kBoneTimelines) {
            if (std::strcmp(name, format.name) == 0) return &format;
        }
        return nullptr;
    }

    // `where` must end in words that lead into the rest of the message, as in: bone "hand" has
    // parent the unknown bone "arm". It never returns -1; an unknown name throws.
    int boneIndex(const std::string& name, const std::string& where) const {
        auto found = _boneIndex.find(name);
        if (found == _boneIndex.end()) refuse(where + " the unknown bone \"" + name + "\"");
        return found->second;
    }

    int slotIndex(const std::string& name, const std::string& where) const {
        auto found = _slotIndex.find(name);
        if (found == _slotIndex.end()) refuse(where + " the unknown slot \"" + name + "\"");
        return found->second;
    }

    SkeletonData& _data;
    const Atlas* _atlas;
    // A file that names no version keeps 3, so its curves are read in the layout from before 4.0.
    int _major = 3;
    // Name to list position, filled while reading. The lookups of SkeletonData can't serve here,
    // since they are built only at the end of read().
    std::unordered_map<std::string, int> _boneIndex, _slotIndex, _eventIndex;
    std::vector<std::string> _skipped;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJsonReader::read(const std::string& json, const std::string& name,
                                                       const Atlas* atlas, std::string& error) {
    // Owns all parsed values. The Reader follows pointers into it, so it has to stay alive until
    // reading is done.
    rapidjson::Document document;
    const std::string problem = engine::JsonReader::parse(json, document);
    if (!problem.empty()) {
        error = "malformed JSON: " + problem;
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    Reader reader(*data, atlas);
    // Refused is caught here and does not reach the caller. The partly filled data is released on
    // the early return, and nothing is logged about skipped parts of a refused file.
    try {
        reader.read(document);
    } catch (const Refused& refused) {
        error = refused.reason;
        return nullptr;
    }
    // Said once per file, so a part that draws or moves nothing leaves a trace.
    for (const std::string& feature : reader.skipped()) {
        engine::Log::line("skeleton: " + name + " has " + feature + ", which are not played; skipped");
    }
    return data;
}

}  // namespace skeleton
