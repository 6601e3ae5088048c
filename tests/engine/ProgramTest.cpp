/*
 * Tests shader programs from lookup to use: the built-in ones, loading from source files by name,
 * the handling of missing sources, and the uniform values a ProgramState holds. ProgramCache is
 * the shared entry point, and a ProgramState is then created for a program it returns.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(ProgramTest, BuiltInProgramsExistWithTheirUniforms) {
    auto* cache = engine::ProgramCache::getInstance();
    ASSERT_NE(cache->getProgram("ShaderPositionTextureColor_noMVP"), nullptr);
    engine::Program* uColor = cache->getProgram("ShaderPositionTexture_uColor");
    ASSERT_NE(uColor, nullptr);
    EXPECT_TRUE(uColor->declaresUniform("u_color"));
    EXPECT_GE(uColor->getUniformLocation("u_color"), 0);
    // As in OpenGL, -1 means that the program has no such uniform.
    EXPECT_EQ(uColor->getUniformLocation("u_nothing"), -1);
}

TEST(ProgramTest, ProgramsLoadFromVertAndFragFilesByName) {
    std::string folder = testsupport::saveFolder();
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before loadProgram reads them.
    std::ofstream(folder + "/shader_blur_h.vert") << "attribute vec4 a_position;\nuniform mat4 u_MVPMatrix;\n";
    std::ofstream(folder + "/shader_blur_h.frag")
        << "uniform lowp float u_widthUnit;\nuniform sampler2D u_texture;\nuniform vec2 u_taps[4];\n";
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    auto* cache = engine::ProgramCache::getInstance();
    engine::Program* blur = cache->loadProgram("shader_blur_h");
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(cache->getProgram("shader_blur_h"), blur);
    // Uniforms of the vertex source come first, each source in its own order. Attributes are left
    // out, the precision word lowp is skipped, and the array u_taps[4] is listed by its bare name
    // and element type.
    std::vector<std::pair<std::string, engine::UniformType>> expected = {{"u_MVPMatrix", engine::UniformType::Mat4},
                                                                         {"u_widthUnit", engine::UniformType::Float},
                                                                         {"u_texture", engine::UniformType::Sampler2D},
                                                                         {"u_taps", engine::UniformType::Vec2}};
    EXPECT_EQ(blur->getDeclaredUniforms(), expected);
}

TEST(ProgramTest, MissingSourcesFailUnlessAllowed) {
    testsupport::LogCapture log;
    auto* cache = engine::ProgramCache::getInstance();
    EXPECT_EQ(cache->loadProgram("shader_absent"), nullptr);
    EXPECT_EQ(log.count("missing source of shader_absent"), 1u);
    EXPECT_EQ(cache->getProgram("shader_absent"), nullptr);
    // Asked twice on purpose: the message about an unknown name must be logged once, not at each
    // lookup.
    EXPECT_EQ(cache->getProgram("shader_absent"), nullptr);
    EXPECT_EQ(log.count("no program named shader_absent"), 1u);

    // With this set, the same name yields a program without sources. It answers 0 even for a
    // uniform that no source declares, so callers that check for -1 carry on.
    cache->setAllowMissingSources(true);
    engine::Program* stand = cache->loadProgram("shader_absent");
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(stand->hasSources());
    EXPECT_EQ(stand->getUniformLocation("u_anything"), 0);
}

TEST(ProgramTest, ProgramStateUniformsReadBackByKind) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram("ShaderPositionTexture_uColor");
    engine::ProgramState* state = engine::ProgramState::create(program);
    ASSERT_NE(state, nullptr);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addBlankTexture("t", 2, 2);
    testsupport::LogCapture log;
    state->setUniformVec4("u_color", engine::Vec4(1, 0.5f, 0.25f, 1));
    state->setUniformTexture("u_texture", texture);
    // The program declares no such uniform, yet the value is stored and can be read back. Setting
    // it twice replaces the value and logs only one line, so the state ends with three uniforms.
    state->setUniformFloat("u_intensity", 0.5f);
    state->setUniformFloat("u_intensity", 0.75f);

    EXPECT_EQ(state->getUniformVec4("u_color"), engine::Vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(state->getUniformTexture("u_texture"), texture);
    EXPECT_EQ(state->getUniformFloat("u_intensity"), 0.75f);
    // Reading with the wrong kind gives nullopt, just as an unset name does, instead of converting
    // the value.
    EXPECT_EQ(state->getUniformFloat("u_color"), std::nullopt);  // another kind
    EXPECT_EQ(state->getUniformVec2("u_unset"), std::nullopt);
    EXPECT_EQ(state->getUniforms().size(), 3u);
    EXPECT_EQ(log.count("declares no uniform u_intensity"), 1u);
    EXPECT_EQ(engine::ProgramState::create(nullptr), nullptr);
}

}  // namespace
