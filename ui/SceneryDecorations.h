#pragma once

namespace morvane {

class ExtendedSprite;

// The ambient effects that draw random decorations on a scenery sprite. Each acts on every
// application of the list: a renewal first removes what the effect made before (by its tag) and
// then draws again. Frame names are derived from the sprite's name, its frame name ending in two
// digits and ".png"; a name of another form adds nothing, with one log line.
class SceneryDecorations {
public:
    static constexpr int OVERLAY_TAG = 0;
    static constexpr int ROW_TAG = 1;
    static constexpr int ROW_OF_FIVE_TAG = 2;
    static constexpr int EXTENSION_TAG = 3;

    // Up to `count` overlays, the frames numbered after the sprite's own, each with one chance in two.
    static void randomOverlays(ExtendedSprite& sprite, float count);
    // With one chance in three, a row of eight "stage04_layer10_02.png" behind the sprite.
    static void rowOfEight(ExtendedSprite& sprite, float ignored);
    // One to `maxCount` middle pieces and an end piece, each against the right edge of the one before.
    static void extensionPieces(ExtendedSprite& sprite, float maxCount);
    // With one chance in three, a row of three "stage08_layer10_05.png" pieces, sometimes decorated.
    static void decoratedRowOfThree(ExtendedSprite& sprite, float ignored);
    // With one chance in six, a row of five random "stage08_layer10_10.png" … "_14.png" pieces.
    static void rowOfFive(ExtendedSprite& sprite, float ignored);
};

}  // namespace morvane
