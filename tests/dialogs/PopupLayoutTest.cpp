/*
 * Checks the geometry of the parts a popup is built from: headers on their banners, and the column
 * of texts and gaps inside a scroll. The tests open a popup, add the parts by hand through its
 * public helpers and then compare bounding boxes and positions. Small tolerances absorb rounding
 * in the layout. Positions in the column are read only after the scroll has recalculated its inner
 * size.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "tests/support/PopupFixture.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

class PopupLayoutTest : public testsupport::PopupFixture {
protected:
    // The header label of a popup: the label added to its content right after the banner.
    static GameLabel* headerLabel(Popup* popup, engine::Sprite* banner) {
        const auto& children = popup->getContentLayer()->getChildren();
        // The bound i + 1 keeps the access to the next child in range, so a banner that is the
        // last child gives null. Null also comes back when the node after the banner is not a
        // label.
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            if (children.at(i) == banner) return dynamic_cast<GameLabel*>(children.at(i + 1));
        }
        return nullptr;
    }
};

TEST_F(PopupLayoutTest, AHeaderFitsItsBannerOneLongWordShrinksWordsStayWithinItsHeight) {
    struct Case {
        const char* text;
        bool shrunkAsOneLine;
    };
    for (const Case& c : {Case{"SUPERCALIFRAGILISTICEXPIALIDOCIOUSNESSES", true},
                          Case{"A HEADER OF MANY WORDS THAT NEEDS ROOM TO FIT", false}}) {
        Popup* popup = open(request(static_cast<Popup::Type>(13)));
        engine::Sprite* banner =
            popup->addHeader(c.text, Popup::NORMAL, Popup::NO_SHIFT, 0.0f, 1.0f, false, false, false);
        GameLabel* label = headerLabel(popup, banner);
        ASSERT_NE(label, nullptr);
        const engine::Size room = banner->getBoundingBox().size;
        // The text may fill at most 60% of the banner's width, with half a unit of tolerance. A
        // banner 500 wide allows 300.5.
        EXPECT_LE(label->getBoundingBox().size.width, 0.6f * room.width + 0.5f) << c.text;
        // A single long word can't be wrapped, so it must stay on one line and be scaled down.
        // Several words may wrap instead, and then the height limit of 70% of the banner applies.
        if (c.shrunkAsOneLine) {
            EXPECT_EQ(label->getNumLines(), 1);
            EXPECT_LT(label->getScale(), 1.0f);
        } else {
            EXPECT_LE(label->getBoundingBox().size.height, 0.7f * room.height + 0.5f) << c.text;
        }
        popup->dismiss(false);
        testsupport::stepFrames(1);
    }
}

TEST_F(PopupLayoutTest, AHeaderTintedByNoHeroKeepsItsColours) {
    Popup* popup = open(request(static_cast<Popup::Type>(13)));
    engine::Sprite* plain = popup->addHeader("T", Popup::NORMAL, Popup::NO_SHIFT, 0.0f, 1.0f, true, true, false);
    // The shift and its two amounts differ from those of the plain header, yet the colour must
    // come out equal.
    engine::Sprite* tinted =
        popup->addHeader("T", Popup::NORMAL, Popup::CHARACTER_SHIFT, 2.0f, 0.2f, true, true, false);
    EXPECT_EQ(tinted->getColor(), plain->getColor());
    engine::Sprite* lowered = popup->addHeader("T", Popup::RED, Popup::NO_SHIFT, 0.0f, 1.0f, true, true, true);
    // Y grows upwards here, so a smaller value means the lowered banner sits further down.
    EXPECT_LT(lowered->getPositionY(), plain->getPositionY());
}

TEST_F(PopupLayoutTest, TheColumnStacksFromTheTopOfTheScroll) {
    Popup* popup = open(request(static_cast<Popup::Type>(13)));
    engine::Node* background = popup->addDescriptionBackground(1.2f, 1.64f);
    Scroll* scroll = popup->addScroll(background, false);
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, 0.85f * background->getContentSize().height);
    engine::Node* first = popup->addFirstNode(scroll);
    engine::Node* text = popup->addDescription("first words", scroll, first, 0.36f);
    engine::Node* gap = popup->addSeparator(scroll, text);
    engine::Node* more = popup->addDescription("more words", scroll, gap, 0.36f);
    // The inner height and the children's positions are settled by this call, so it has to come
    // after the last node is added and before anything is measured.
    scroll->recalculateInnerSizeBasedOnChildren(true);
    const float top = scroll->getInnerContainerSize().height;
    EXPECT_NEAR(first->getPositionY(), top, 0.5f);
    EXPECT_NEAR(text->getBoundingBox().getMaxY(), first->getBoundingBox().getMinY(), 0.5f) << "right under the top";
    EXPECT_NEAR(gap->getContentSize().height, GameLabel::getMSize(0.25f).height, 0.01f);
    // The distance between the two texts equals the separator's own height, so the column adds no
    // spacing of its own.
    EXPECT_NEAR(text->getBoundingBox().getMinY() - more->getBoundingBox().getMaxY(), gap->getContentSize().height,
                0.5f);
}

}  // namespace
}  // namespace morvane
