/*
 * Compares the effect shaders with the code that feeds them: the uniforms a source declares must
 * be the ones the effect sets, and the sources must pass an external GLSL validator. One table of
 * effects drives both checks. The engine's uniform-colour program, whose source is held in memory,
 * is checked alongside them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "tests/support/SceneryTest.h"
#include "ui/AmbientShaders.h"

namespace morvane {
namespace {

// Uniforms the engine sets for every program it draws with.
const std::set<std::string> kEngineUniforms = {"u_texture", "u_PMatrix", "u_MVPMatrix"};

class EffectShadersTest : public testsupport::SceneryTest {
protected:
    // Leaves out the uniforms the engine sets itself, so that only those the effect is responsible
    // for remain.
    static std::set<std::string> declaredByTheSources(const engine::Program* program) {
        std::set<std::string> names;
        for (const auto& uniform : program->getDeclaredUniforms())
            if (!kEngineUniforms.count(uniform.first)) names.insert(uniform.first);
        return names;
    }
    // Reads the names from the sprite's program state, so the effect must have run before this is
    // called.
    static std::set<std::string> setByTheCode(ExtendedSprite* sprite) {
        std::set<std::string> names;
        for (const auto& uniform : sprite->getProgramState()->getUniforms()) names.insert(uniform.first);
        return names;
    }
};

// Each effect's program, the kind that uses it, and its sources.
const struct {
    // Also the base name of the source files: ".vert" and ".frag" are appended to find them.
    const char* program;
    int kind;
    float value;
} kEffectPrograms[] = {
    {AmbientShaders::REFRACTION, exsp::REFRACTION_SHADER, 0.1f},
    {AmbientShaders::SAND_DISPLACEMENT, exsp::SAND_DISPLACEMENT_SHADER, 1},
};

// The sets must match in both directions. A declared uniform that is never set keeps its default
// of zero, and one that is set but not declared has no effect in the shader.
TEST_F(EffectShadersTest, EachSourceDeclaresExactlyTheUniformsTheEffectSets) {
    // Opened first, since the sprites are taken from its scene.
    openRun(200);
    for (const auto& effect : kEffectPrograms) {
        SCOPED_TRACE(effect.program);
        engine::Program* program = engine::ProgramCache::getInstance()->getProgram(effect.program);
        ASSERT_NE(program, nullptr);
        // Without sources there would be no declarations to compare with.
        ASSERT_TRUE(program->hasSources());
        ExtendedSprite* sprite = sceneSprite();
        sprite->addFXs({{effect.kind, effect.value}});
        // The frames give the effect the chance to set its uniforms before they are read.
        testsupport::stepFrames(2);
        EXPECT_EQ(sprite->getProgram(), program);
        EXPECT_EQ(setByTheCode(sprite), declaredByTheSources(program));
    }
}

// The bolts and slashes draw by hand with the engine's uniform-colour program and set only its colour.
TEST_F(EffectShadersTest, TheUniformColourProgramOfBoltsAndSlashesDeclaresOnlyItsColour) {
    engine::Program* program =
        engine::ProgramCache::getInstance()->getProgram(engine::ProgramCache::POSITION_TEXTURE_U_COLOR);
    EXPECT_EQ(declaredByTheSources(program), std::set<std::string>{"u_color"});
}

// True if the validator exits with 0. It tells the shader stage from the file extension, so the
// path must end in .vert or .frag. Its output is thrown away, which is why the failure message
// repeats the command or the source.
bool validates(const std::string& path) {
    return std::system(("glslangValidator '" + path + "' > /dev/null 2>&1").c_str()) == 0;
}

TEST_F(EffectShadersTest, EachSourceIsValidGlslEs) {
    // Checked first, because a missing tool also gives a non-zero exit and would make all sources
    // look invalid.
    ASSERT_EQ(std::system("command -v glslangValidator > /dev/null"), 0)
        << "glslangValidator is missing: tools/install-deps installs glslang-tools";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const auto& effect : kEffectPrograms) {
        for (const char* stage : {".vert", ".frag"}) {
            const std::string path = files->fullPathForFilename(std::string(effect.program) + stage);
            // An empty path means that the file was not found.
            ASSERT_FALSE(path.empty()) << effect.program << stage;
            EXPECT_TRUE(validates(path)) << "glslangValidator " << path;
        }
    }
    // This program's sources exist as strings, so they are written to the save folder for the
    // validator to read.
    engine::Program* builtIn =
        engine::ProgramCache::getInstance()->getProgram(engine::ProgramCache::POSITION_TEXTURE_U_COLOR);
    const std::pair<const char*, std::string> sources[] = {{".vert", builtIn->getVertexSource()},
                                                           {".frag", builtIn->getFragmentSource()}};
    for (const auto& source : sources) {
        const std::string path = testsupport::saveFolder() + "/u_color" + source.first;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the validator opens it.
        std::ofstream(path) << source.second;
        EXPECT_TRUE(validates(path)) << source.second;
    }
}

}  // namespace
}  // namespace morvane
