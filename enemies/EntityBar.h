#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "ui/ClippingBar.h"

namespace morvane {

// The small life bar floating over an entity of a run. It follows the entity's shadow x at a
// multiple of its reference height, keeps inside the top of the screen, and stays hidden while the
// entity is invisible or untouched: it shows, with an elastic pop, once the entity has lost hit
// points, and pops and fades again at every change. The heads-up display makes it, keeps it in its
// own layer and calls update every frame.
class EntityBar : public engine::Node {
public:
    enum Type : int { LIFE = 0, STAMINA = 1 };

    static constexpr const char* FRAME = "gui_enemy_lifebar_frame.png";
    static constexpr const char* FILL = "gui_enemy_lifebar.png";
    static constexpr float FILL_ALPHA_THRESHOLD = 0.95f;
    static constexpr uint8_t FADED_OPACITY = 50;
    static constexpr float FADE_TIME = 0.6f;

    // What the bar reads of its entity every frame.
    struct Reading {
        float shadowX = 0;
        float y = 0;
        float refPointY = 0;
        bool visible = false;
        int hp = 0;
        int maxHP = 0;
    };
    using Reader = std::function<Reading()>;

    // Follows `entity`, which it does not retain: an entity gone reads as invisible. An entity has
    // what an ActionEntity has for this: getShadowPositionX, getPositionY, getRefPoint, isVisible,
    // hp, maxHP, getEntityBarWidthMult and getEntityBarYPositionMult. No entity keeps stamina a bar
    // could show, so a stamina bar reads full and stays hidden.
    template <typename Entity>
    static EntityBar* create(Entity* entity, Type type) {
        if (!entity) return nullptr;
        return createWithReader(entity, readerOf(entity, type), entity->getEntityBarWidthMult(),
                                entity->getEntityBarYPositionMult(), type);
    }
    static EntityBar* createWithReader(const void* entity, Reader reader, float widthMult, float yPositionMult,
                                       Type type);
    using Node::init;
    bool init(const void* entity, Reader reader, float widthMult, float yPositionMult, Type type);

    void update(float dt) override;
    bool isAssociatedEntity(const void* entity) const { return entity && entity == _entity; }

    // Hides the bar and lets it follow its entity's hit points from then on.
    void onEnter() override;

    Type getType() const { return _type; }
    engine::Sprite* getFrame() const { return _frame; }
    ClippingBar* getBar() const { return _bar; }
    float getWidthMult() const { return _widthMult; }
    float getYPositionMult() const { return _yPositionMult; }
    float getLastFraction() const { return _lastFraction; }
    bool isReady() const { return _ready; }

private:
    template <typename Entity>
    static Reader readerOf(Entity* entity, Type type) {
        engine::WeakRef<Entity> followed(entity);
        return [followed, type] {
            Reading reading;
            Entity* e = followed.get();
            if (!e) return reading;
            reading.shadowX = e->getShadowPositionX();
            reading.y = e->getPositionY();
            reading.refPointY = e->getRefPoint().y;
            reading.visible = e->isVisible();
            reading.hp = type == LIFE ? e->hp : 1;
            reading.maxHP = type == LIFE ? e->maxHP() : 1;
            return reading;
        };
    }
    // The share of hit points left, 0 to 1; full for an entity without a maximum.
    static float fractionOf(const Reading& reading);
    void pop();

    Type _type = LIFE;
    const void* _entity = nullptr;
    Reader _reader;
    engine::Sprite* _frame = nullptr;
    ClippingBar* _bar = nullptr;
    float _widthMult = 1.0f;
    float _yPositionMult = 2.0f;
    float _lastFraction = 1.0f;
    bool _ready = false;
};

}  // namespace morvane
