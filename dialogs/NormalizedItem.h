#pragma once
#include <string>

#include "data/ShopData.h"
#include "dialogs/Popup.h"
#include "ui/ScalableItem.h"

namespace engine {
class Sprite;
}

namespace morvane {

class PriceLabel;

// A popup's button: a background by kind, a top and a bottom label (the bottom one also the price
// watched for affordability), an optional currency or video icon right of the bottom label and a
// shine that pulses while the button is enabled.
class Popup::NormalizedItem : public ScalableItem {
public:
    static constexpr float SHINE_PEAK_OPACITY = 180;
    static constexpr float SHINE_FADE_SECONDS = 0.8f;
    static constexpr float SHINE_REST_SECONDS = 0.5f;
    static constexpr float LOW_BEAT = 0.95f;
    static constexpr float HIGH_BEAT = 1.01f;
    // Labels fit into this share of the item's size.
    static constexpr float LABEL_ROOM = 0.75f;

    // The background's frame and its labels' stroke colour.
    static std::string backgroundFrame(BackgroundType background);
    static engine::Color3B strokeColor(BackgroundType background);

    static NormalizedItem* create(BackgroundType background, ShopData::Currency currency, bool beats, Callback callback,
                                  bool largeLabels);
    using ScalableItem::init;
    virtual bool init(BackgroundType background, ShopData::Currency currency, bool beats, Callback callback,
                      bool largeLabels);

    // ---- labels and icon ----
    void setTopLabel(const std::string& text, int price);
    void setBottomLabel(const std::string& text, int price);
    // Replaces the frame of an existing icon.
    void setIcon(const std::string& frameName);
    void removeIcon();
    // The idle prize's video layout: a big top label over the bottom one.
    void setIdlePrizeVideoSettings();
    void recalculateChildPositions();
    float getTopLabelScale() const;
    float getBottomLabelScale() const;
    void setFixedLabelScale(float scale);

    // ---- state ----
    // The resting scale; the enabled state is applied again around it.
    void setInnerScale(float scale);
    // Pulses and shines while enabled (when it beats); back to the resting scale otherwise.
    void setEnabled(bool enabled) override;

    PriceLabel* getTopLabel() const { return _topLabel; }
    PriceLabel* getBottomLabel() const { return _bottomLabel; }
    engine::Sprite* getIcon() const { return _icon; }
    engine::Sprite* getShine() const { return _shine; }
    float getInnerScale() const { return _innerScale; }

private:
    void fitLabel(PriceLabel* label);

    float _innerScale = 1.0f;
    bool _largeLabels = false;
    PriceLabel* _topLabel = nullptr;
    PriceLabel* _bottomLabel = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _shine = nullptr;
    bool _beats = true;
    bool _videoLayout = false;
};

}  // namespace morvane
