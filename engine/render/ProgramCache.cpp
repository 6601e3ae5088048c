/*
 * Keeps shader programs in a map from name to program, behind a single instance built on first
 * use. The constructor fills the map with the built-in programs by the same addProgram call that
 * loaded programs go through. A lookup searches only the map and does not read files, so a program
 * of the game's own has to be loaded or added before it is asked for.
 */
#include "engine/render/ProgramCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

// While this is null, the next getInstance call builds a new cache that holds just the built-ins.
ProgramCache* s_programCache = nullptr;

// Positions arrive untransformed and get the full matrix here. The varyings must keep the names
// and types that the fragment source declares.
constexpr const char* kTexturedVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_Position = u_MVPMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }
)";
// Differs from the source above only in its matrix: u_PMatrix alone is applied, so positions must
// already be in world space.
constexpr const char* kTexturedNoMvpVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_Position = u_PMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }
)";
// Fragment sources are GLSL ES: floats need a default precision there.
constexpr const char* kTexturedFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";
// Passes no vertex colour on, because the matching fragment source takes its colour from a
// uniform.
constexpr const char* kUniformColorVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_MVPMatrix * a_position; v_texCoord = a_texCoord; }
)";
constexpr const char* kUniformColorFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
uniform vec4 u_color;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_color; }
)";
constexpr const char* kColorNoMvpVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying vec4 v_color;
void main() { gl_Position = u_PMatrix * a_position; v_color = a_color; }
)";
constexpr const char* kColorFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

struct BuiltIn {
    const char* name;
    const char* vertex;
    const char* fragment;
};

}  // namespace

ProgramCache* ProgramCache::getInstance() {
    if (!s_programCache) {
        s_programCache = new ProgramCache();
        registerSingleton(s_programCache, "ProgramCache");
    }
    return s_programCache;
}

ProgramCache::ProgramCache() {
    const BuiltIn builtIns[] = {
        {POSITION_TEXTURE_COLOR_NO_MVP, kTexturedNoMvpVertex, kTexturedFragment},
        {POSITION_TEXTURE_COLOR, kTexturedVertex, kTexturedFragment},
        {POSITION_TEXTURE_U_COLOR, kUniformColorVertex, kUniformColorFragment},
        {POSITION_COLOR_NO_MVP, kColorNoMvpVertex, kColorFragment},
    };
    // The same name serves as map key and as the program's own name, so getName can be used to
    // look a built-in up again.
    for (const auto& builtIn : builtIns)
        addProgram(Program::createWithSources(builtIn.name, builtIn.vertex, builtIn.fragment), builtIn.name);
}

void ProgramCache::addProgram(Program* program, const std::string& name) {
    // Null is ignored, so a failed load leaves an earlier program of that name in place.
    if (program) _programs[name] = program;
}

Program* ProgramCache::getProgram(const std::string& name) {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second.get();
    // The insert succeeds only the first time, so a name asked for on every frame logs one line.
    if (_reportedMissing.insert(name).second) Log::line("ProgramCache: no program named " + name);
    return nullptr;
}

Program* ProgramCache::loadProgram(const std::string& name) {
    // The name may hold a folder: "fx/glow" reads "fx/glow.vert" and "fx/glow.frag". The files are
    // read on each call, even when the name is already cached.
    Program* program = Program::createWithFiles(name, name + ".vert", name + ".frag", _allowMissingSources);
    addProgram(program, name);
    return program;
}

}  // namespace engine
