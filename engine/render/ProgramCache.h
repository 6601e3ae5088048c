#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"

namespace engine {

// Shader programs by name; the built-in programs exist from the start.
class ProgramCache {
public:
    // Textured, coloured quads already in world space (sprites, labels).
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    // Textured, coloured geometry with a model-view-projection transform (streaks, particles).
    static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    // A texture's shape in the colour of its "u_color" uniform.
    static constexpr const char* POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
    // Untextured coloured geometry (colour layers).
    static constexpr const char* POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";

    static ProgramCache* getInstance();

    // Replaces a program of the same name.
    void addProgram(Program* program, const std::string& name);
    // Null, with one log line per name, when there is none.
    Program* getProgram(const std::string& name);
    bool hasProgram(const std::string& name) const { return _programs.count(name) != 0; }
    // Builds the program from name + ".vert" and name + ".frag" and adds it; null when that fails.
    Program* loadProgram(const std::string& name);

    // When on, programs whose source files are missing are made without sources (and accept any uniform).
    void setAllowMissingSources(bool allow) { _allowMissingSources = allow; }

private:
    ProgramCache();

    std::map<std::string, RefPtr<Program>> _programs;
    std::set<std::string> _reportedMissing;
    bool _allowMissingSources = false;
};

}  // namespace engine
