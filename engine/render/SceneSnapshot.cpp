/*
 * Paints recorded render commands as a schematic picture, with flat boxes, outlines, dots and
 * lettering in place of real textures. The painter handles commands in list order, so later ones
 * cover earlier ones, and it carries a stencil depth from command to command. One world unit
 * becomes one pixel, with y turned over because the picture counts rows from the top.
 * writeLastFrame paints the renderer's frame record, so the frame must have been flushed first and
 * the next one not yet begun.
 */
#include "engine/render/SceneSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/PngCodec.h"
#include "engine/render/PixelFont.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

const Color4B kBackground(24, 24, 32, 255);
const Color4B kStencilOutline(255, 0, 255, 255);
const Color4B kRenderTextureOutline(0, 255, 255, 255);
const Color4B kUnnamedSprite(128, 128, 128, 255);
// Must stay equal to the key text that RenderTexture gives its textures, or their sprites are
// painted as ordinary ones.
constexpr const char* kRenderTexturePrefix = "render-texture-";

// Mixes in integers over an opaque pixel and gives an opaque result. A channel of 24 under 200 at
// alpha 160 becomes (24 * 95 + 200 * 160) / 255 = 134.
Color4B blend(Color4B under, Color4B over) {
    auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * (255 - over.a) + b * over.a) / 255); };
    return Color4B(mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255);
}

class Painter {
public:
    // The window size is rounded to whole pixels and kept at 1 or more, so even an empty window
    // gives a picture.
    explicit Painter(const Size& window)
        : _image(std::max(1, static_cast<int>(std::lround(window.width))),
                 std::max(1, static_cast<int>(std::lround(window.height))), kBackground) {}

    void paint(const std::vector<RenderCommand>& commands) {
        for (const auto& command : commands) paintOne(command);
    }
    Image& image() { return _image; }

private:
    struct Box {
        int x, y, w, h;
    };
    // Rounds the edges outward so that partly covered pixels count. In a picture 100 high, x 10.2
    // to 19.5 and y 20.5 to 30.2 give left 10, top 69, width 10 and height 11. An empty rectangle
    // still gets one pixel, which keeps it visible.
    Box toPicture(const Rect& world) const {
        int left = static_cast<int>(std::floor(world.getMinX()));
        int top = _image.height() - static_cast<int>(std::ceil(world.getMaxY()));
        int right = static_cast<int>(std::ceil(world.getMaxX()));
        int bottom = _image.height() - static_cast<int>(std::floor(world.getMinY()));
        return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
    }
    void fill(const Rect& world, Color4B color) {
        Box b = toPicture(world);
        // The limits clip the box to the picture; a box wholly outside runs no step.
        for (int y = std::max(0, b.y); y < std::min(_image.height(), b.y + b.h); ++y)
            for (int x = std::max(0, b.x); x < std::min(_image.width(), b.x + b.w); ++x)
                _image.setPixel(x, y, blend(_image.pixel(x, y), color));
    }
    void outline(const Rect& world, Color4B color) {
        Box b = toPicture(world);
        _image.strokeRect(b.x, b.y, b.w, b.h, color);
    }
    void dot(const Vec2& world, Color4B color) {
        // A 3 by 3 mark centred on the point: world (10, 20) in a picture 100 high covers columns
        // 9 to 11 and rows 79 to 81.
        _image.fillRect(static_cast<int>(world.x) - 1, _image.height() - static_cast<int>(world.y) - 1, 3, 3, color);
    }

    void paintOne(const RenderCommand& command) {
        switch (command.kind) {
            case RenderCommandKind::Quad:
                return paintSprite(command);
            case RenderCommandKind::Text:
                return paintText(command);
            case RenderCommandKind::ColorRect:
                // The bottom-left corner's colour stands for the whole rectangle.
                return fill(command.quad.bounds(), command.quad.bl.color);
            case RenderCommandKind::Particles:
                // Only the middle of each particle's box is marked, so its size and spin do not
                // show.
                for (const Quad& quad : command.quads)
                    dot(Vec2(quad.bounds().getMidX(), quad.bounds().getMidY()), quad.bl.color);
                return;
            case RenderCommandKind::Strip:
                for (const Vec2& point : command.strip) dot(point, Color4B(255, 255, 255, 255));
                return;
            case RenderCommandKind::ClippingBegin:
                // From here to the matching ClippingStencilEnd, sprites and labels are drawn as
                // outlines only. A counter is used because clipping nodes can nest.
                ++_stencilDepth;
                // A clipping rectangle carries its region.
                if (command.quad.bounds().size.width > 0) outline(command.quad.bounds(), kStencilOutline);
                return;
            case RenderCommandKind::ClippingStencilEnd:
                // The floor of 0 keeps an unmatched end from making the next stencil go uncounted.
                _stencilDepth = std::max(0, _stencilDepth - 1);
                return;
            // ClippingEnd needs no work, since the depth already fell when the stencil ended.
            // Custom commands leave no mark.
            default:
                return;
        }
    }
    void paintSprite(const RenderCommand& command) {
        const Rect box = command.quad.bounds();
        // Tested first, so a render texture used inside a stencil gets the stencil's outline
        // colour.
        if (_stencilDepth > 0) return outline(box, kStencilOutline);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (command.texture && command.texture->getKey().rfind(kRenderTexturePrefix, 0) == 0)
            return outline(box, kRenderTextureOutline);
        Color4B color = command.name.empty() ? kUnnamedSprite : SceneSnapshot::colorForName(command.name);
        // Even an opaque sprite is filled at alpha 160, so what lies beneath shows through. A
        // sprite at alpha 128 gets 160 * 128 / 255 = 80.
        color.a = static_cast<uint8_t>(160 * command.quad.bl.color.a / 255);
        fill(box, color);
        const Color4B edge(color.r / 2, color.g / 2, color.b / 2, 255);
        outline(box, edge);
        // The frame's name inside its box when it fits.
        Box b = toPicture(box);
        // Leaves two pixels on each side of the name, and asks for a box at least 12 pixels high.
        if (b.w > PixelFont::textWidth(command.name) + 4 && b.h > PixelFont::kLineHeight + 2)
            PixelFont::drawText(_image, b.x + 2, b.y + 2, command.name, edge);
    }
    void paintText(const RenderCommand& command) {
        if (_stencilDepth > 0) return outline(command.quad.bounds(), kStencilOutline);
        Box b = toPicture(command.quad.bounds());
        Color4B ink = command.quad.bl.color;
        // Faded labels are written at full strength, so even an invisible one appears in the
        // picture.
        ink.a = 255;
        // Boxes of 18 pixels or more get double-size letters. Only the height is tested, so a
        // label with several lines can reach this too.
        const int scale = b.h >= 2 * PixelFont::kLineHeight ? 2 : 1;
        PixelFont::drawText(_image, b.x, b.y, command.name, ink, scale);
    }

    Image _image;
    int _stencilDepth = 0;
};

}  // namespace

Color4B SceneSnapshot::colorForName(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // The mask keeps each part within 0 to 191, so adding 64 gives 64 to 255: it fits a byte and
    // stands out from the dark background. The same name gets the same colour in every run.
    return Color4B(static_cast<uint8_t>(64 + (hash & 0xBF)), static_cast<uint8_t>(64 + ((hash >> 8) & 0xBF)),
                   static_cast<uint8_t>(64 + ((hash >> 16) & 0xBF)), 255);
}

Image SceneSnapshot::paint(const std::vector<RenderCommand>& commands, const Size& windowSize) {
    Painter painter(windowSize);
    painter.paint(commands);
    // The painter is about to go out of scope, so its picture is moved out instead of copied.
    return std::move(painter.image());
}

bool SceneSnapshot::writeLastFrame(const std::string& path) {
    Director* director = Director::getInstance();
    Image picture = paint(director->getRenderer()->getFrameCommands(), director->getWinSize());
    if (!PngCodec::writeFile(path, picture)) {
        Log::line("SceneSnapshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
