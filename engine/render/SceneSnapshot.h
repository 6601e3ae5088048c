#pragma once
#include <string>
#include <vector>

#include "engine/io/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

// A picture of what a frame drew, for people to look at: a box per sprite in a colour made from its
// frame name, label text in the built-in pixel font, particles as dots, strips as their points,
// colour rectangles filled; stencils and render textures outlined. Made from the renderer's record of
// the last frame (no node is touched), world y up mapped to picture rows from the top.
class SceneSnapshot {
public:
    static Image paint(const std::vector<RenderCommand>& commands, const Size& windowSize);
    // Paints the director's last frame and writes it as a PNG; false (one log line) when it cannot.
    static bool writeLastFrame(const std::string& path);
    // The box colour of a frame name (the same name always gives the same colour).
    static Color4B colorForName(const std::string& name);
};

}  // namespace engine
