#pragma once
#include "app/Utilities.h"
#include "data/ShopData.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// Colour arithmetic that shifts a colour by a hero card's hue and saturation.
class Utilities::Color {
public:
    // Rows of the matrix that maps (red, green, blue) to the shifted colour.
    struct ShiftMatrix {
        engine::Vec3 red;
        engine::Vec3 green;
        engine::Vec3 blue;
    };

    // By hero card id: hue rotation in radians (0 for ids without one) and saturation factor.
    static float getHueShift(int cardId);
    static float getSaturationShift(int cardId);
    // By chest kind; a value outside the four kinds has hue 0 and saturation 1.
    static float getChestHueShift(ShopData::ChestType chestType);
    static float getChestSaturationShift(ShopData::ChestType chestType);

    static ShiftMatrix getShiftMatrix(float hue, float saturation);
    // Components beyond 0..255 are limited to that range.
    static engine::Color3B getShiftedColor(const engine::Color3B& color, float hue, float saturation);

    // Tints a node on the graphics card: the program "shader_hueshift" with the matrix rows as "u_rt",
    // "u_gt" and "u_bt" ("shader_hueshift_mvp" for progress timers and motion streaks,
    // "shader_hueshift_no_texture" for colour layers; a game label tints its text and glow nodes, a
    // game button its content node and a clipping bar its fill sprite). A node already drawn with the
    // program keeps its program state. Nothing for a missing node or program.
    static void nodeColorShift(engine::Node* node, float hue, float saturation);
    // With the hero card's hue and saturation.
    static void nodeColorShift(engine::Node* node, int cardId);
    // With the opposite of the card's hue, and its saturation or a fixed low one.
    static void nodeColorShiftInverse(engine::Node* node, int cardId);
    static void nodeColorShiftDesaturatedInverse(engine::Node* node, int cardId);
    // With the chest kind's hue and saturation.
    static void nodeColorShift(engine::Node* node, ShopData::ChestType chestType);
};

}  // namespace morvane
