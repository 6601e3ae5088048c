/*
 * Looks up a hue angle and a saturation factor for a hero card or a chest, turns the pair into a
 * 3x3 colour matrix, and applies it either to one colour in plain arithmetic or to a scene node
 * through shader uniforms. The card and chest overloads only fetch their numbers and hand them to
 * the hue and saturation overload, which chooses the program and sets the matrix rows. The tables
 * are constant, so the state that changes is the node's own program and uniforms.
 */
#include "app/UtilitiesColor.h"

#include <cmath>
#include <iterator>

#include "engine/render/MotionStreak.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ProgressTimer.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

const char* const kHueShiftProgram = "shader_hueshift";
constexpr float kPi = 3.14159265358979f;
constexpr float kDesaturatedInverseSaturation = 0.2f;

// Widgets tinted through one of their inner nodes.
engine::Node* tintedInnerNode(engine::Node* node) {
    if (auto* button = dynamic_cast<ScalableItem*>(node)) return button->getContentNode();
    if (auto* bar = dynamic_cast<ClippingBar*>(node)) return bar->getFillSprite();
    return nullptr;
}

// Geometry drawn with a model-view transform, and untextured layers, take their own variants.
const char* hueShiftProgramFor(const engine::Node* node) {
    if (dynamic_cast<const engine::ProgressTimer*>(node) || dynamic_cast<const engine::MotionStreak*>(node))
        return "shader_hueshift_mvp";
    if (dynamic_cast<const engine::LayerColor*>(node)) return "shader_hueshift_no_texture";
    return kHueShiftProgram;
}

struct IdShift {
    int id;
    float hue;
};

// Angles in radians: 1.0471976 is 60 degrees, 2.6179938 is 150 and -1.7453293 is -100. The ids
// have gaps, so entries are found by search; of two entries with the same id only the first would
// count.
const IdShift kHueByCard[] = {
    {0, -2.8049934f}, {4, 1.0471976f},  {6, -1.7453293f}, {7, 2.6179938f},
    {9, 1.0471976f},  {11, 2.6179938f}, {16, 1.0471976f}, {17, -1.7453293f},
};

// Ids 4 to 16.
const float kSaturationFromCard4[] = {0.8f, 1.0f, 1.0f, 2.0f, 1.0f, 0.8f, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.8f};
constexpr int kFirstSaturatedCard = 4;

// Both chest tables are indexed by the numeric value of ChestType, so a change to the order of
// that enum must be matched in both.
const float kHueByChest[] = {2.6179938f, 0.0f, -1.7453293f, 1.0471976f};
const float kSaturationByChest[] = {1.0f, 1.0f, 1.0f, 0.8f};

// Takes the array by reference because std::size needs its length. Card 16 gives index 12, the
// last saturation entry; cards 3 and 17 give -1 and 13 and get `otherwise`.
template <typename Table>
float lookup(const Table& table, int index, float otherwise) {
    return index >= 0 && index < static_cast<int>(std::size(table)) ? table[index] : otherwise;
}

float dot(const engine::Vec3& row, float r, float g, float b) { return row.x * r + row.y * g + row.z * b; }

// Cuts the fraction, so 0.5 gives 127. The limits are tested before the cast because converting an
// out-of-range float to an integer is undefined, and the negated test also sends NaN to 0.
uint8_t toByte(float component) {
    float scaled = component * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

}  // namespace

float Utilities::Color::getHueShift(int cardId) {
    for (const IdShift& shift : kHueByCard) {
        if (shift.id == cardId) return shift.hue;
    }
    return 0.0f;
}

float Utilities::Color::getSaturationShift(int cardId) {
    return lookup(kSaturationFromCard4, cardId - kFirstSaturatedCard, 1.0f);
}

float Utilities::Color::getChestHueShift(ShopData::ChestType chestType) {
    return lookup(kHueByChest, static_cast<int>(chestType), 0.0f);
}

float Utilities::Color::getChestSaturationShift(ShopData::ChestType chestType) {
    return lookup(kSaturationByChest, static_cast<int>(chestType), 1.0f);
}

// Saturation scales both the cosine and the sine term. At saturation 0 the three rows are equal
// (0.299, 0.587, 0.114), which gives a grey; at hue 0 and saturation 1 the matrix is the identity
// to within 0.001.
Utilities::Color::ShiftMatrix Utilities::Color::getShiftMatrix(float hue, float saturation) {
    const float c = saturation * std::cos(hue);
    const float d = saturation * std::sin(hue);
    ShiftMatrix m;
    m.red = {0.299f + 0.701f * c + 0.168f * d, 0.587f - 0.587f * c + 0.330f * d, 0.114f - 0.114f * c - 0.497f * d};
    m.green = {0.299f - 0.299f * c - 0.328f * d, 0.587f + 0.413f * c + 0.035f * d, 0.114f - 0.114f * c + 0.292f * d};
    m.blue = {0.299f - 0.300f * c + 1.250f * d, 0.587f - 0.588f * c - 1.050f * d, 0.114f + 0.886f * c - 0.203f * d};
    return m;
}

engine::Color3B Utilities::Color::getShiftedColor(const engine::Color3B& color, float hue, float saturation) {
    const ShiftMatrix m = getShiftMatrix(hue, saturation);
    const float r = color.r / 255.0f, g = color.g / 255.0f, b = color.b / 255.0f;
    return {toByte(dot(m.red, r, g, b)), toByte(dot(m.green, r, g, b)), toByte(dot(m.blue, r, g, b))};
}

void Utilities::Color::nodeColorShift(engine::Node* node, float hue, float saturation) {
    if (!node) return;
    const ShiftMatrix matrix = getShiftMatrix(hue, saturation);
    if (auto* label = dynamic_cast<GameLabel*>(node)) {
        label->useGLProgram(kHueShiftProgram);
        label->setUniformVec3("u_rt", matrix.red);
        label->setUniformVec3("u_gt", matrix.green);
        label->setUniformVec3("u_bt", matrix.blue);
        return;
    }
    // The inner node goes through the whole choice again, so a button whose content is a game
    // label ends in the label branch. Without an inner node the widget itself is tinted below.
    if (engine::Node* inner = tintedInnerNode(node)) return nodeColorShift(inner, hue, saturation);
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(hueShiftProgramFor(node));
    if (!program) return;
    if (node->getProgram() != program) node->setProgram(program);
    // Fetched only after the program has been settled, so that the rows go to the state the node
    // uses with it.
    engine::ProgramState* state = node->getProgramState();
    state->setUniformVec3("u_rt", matrix.red);
    state->setUniformVec3("u_gt", matrix.green);
    state->setUniformVec3("u_bt", matrix.blue);
}

void Utilities::Color::nodeColorShift(engine::Node* node, int cardId) {
    nodeColorShift(node, getHueShift(cardId), getSaturationShift(cardId));
}

void Utilities::Color::nodeColorShiftInverse(engine::Node* node, int cardId) {
    // Adding half a turn flips the sign of both cosine and sine in the matrix. Card 4 goes from
    // 1.047 to 4.189 radians; no wrapping is needed, as both functions are periodic. A card with
    // hue 0 is turned as well.
    nodeColorShift(node, getHueShift(cardId) + kPi, getSaturationShift(cardId));
}

void Utilities::Color::nodeColorShiftDesaturatedInverse(engine::Node* node, int cardId) {
    nodeColorShift(node, getHueShift(cardId) + kPi, kDesaturatedInverseSaturation);
}

void Utilities::Color::nodeColorShift(engine::Node* node, ShopData::ChestType chestType) {
    nodeColorShift(node, getChestHueShift(chestType), getChestSaturationShift(chestType));
}

}  // namespace morvane
