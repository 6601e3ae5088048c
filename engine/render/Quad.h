#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One corner: position, colour and texture coordinates.
struct QuadVertex {
    Vec3 position;
    Color4B color;
    Vec2 texCoords;
    bool operator==(const QuadVertex& o) const {
        return position == o.position && color == o.color && texCoords == o.texCoords;
    }
};

// Four corners in the order top-left, bottom-left, top-right, bottom-right.
struct Quad {
    QuadVertex tl, bl, tr, br;
    bool operator==(const Quad& o) const { return tl == o.tl && bl == o.bl && tr == o.tr && br == o.br; }

    // An upright rectangle in one colour.
    static Quad rectangle(const Rect& r, Color4B color) {
        Quad quad;
        quad.bl = {{r.getMinX(), r.getMinY(), 0}, color, {}};
        quad.br = {{r.getMaxX(), r.getMinY(), 0}, color, {}};
        quad.tl = {{r.getMinX(), r.getMaxY(), 0}, color, {}};
        quad.tr = {{r.getMaxX(), r.getMaxY(), 0}, color, {}};
        return quad;
    }

    // The same corners carried through `transform` (z kept).
    Quad transformed(const AffineTransform& transform) const {
        Quad out = *this;
        for (QuadVertex* v : {&out.tl, &out.bl, &out.tr, &out.br}) {
            Vec2 p = transform.apply(Vec2(v->position.x, v->position.y));
            v->position = Vec3(p.x, p.y, v->position.z);
        }
        return out;
    }
    // The axis-aligned box around the corners.
    Rect bounds() const {
        float minX = tl.position.x, maxX = minX, minY = tl.position.y, maxY = minY;
        for (const QuadVertex* v : {&bl, &tr, &br}) {
            minX = std::min(minX, v->position.x);
            maxX = std::max(maxX, v->position.x);
            minY = std::min(minY, v->position.y);
            maxY = std::max(maxY, v->position.y);
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

}  // namespace engine
