#pragma once
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A texture bound to a sampler uniform.
struct TextureUniform {
    RefPtr<Texture2D> texture;
    bool operator==(const TextureUniform& o) const { return texture.get() == o.texture.get(); }
};

using UniformValue = std::variant<float, int, Vec2, Vec3, Vec4, TextureUniform>;

// The uniform values one node draws its program with. Values read back as they were set.
class ProgramState : public Ref {
public:
    static ProgramState* create(Program* program);
    bool init(Program* program);

    Program* getProgram() const { return _program.get(); }

    // A name the program's sources do not declare is still kept, with one log line per name.
    void setUniformFloat(const std::string& name, float value) { set(name, value); }
    void setUniformInt(const std::string& name, int value) { set(name, value); }
    void setUniformVec2(const std::string& name, const Vec2& value) { set(name, value); }
    void setUniformVec3(const std::string& name, const Vec3& value) { set(name, value); }
    void setUniformVec4(const std::string& name, const Vec4& value) { set(name, value); }
    void setUniformTexture(const std::string& name, Texture2D* texture) { set(name, TextureUniform{texture}); }

    // Nothing when the uniform was never set or holds another kind.
    std::optional<float> getUniformFloat(const std::string& name) const { return get<float>(name); }
    std::optional<int> getUniformInt(const std::string& name) const { return get<int>(name); }
    std::optional<Vec2> getUniformVec2(const std::string& name) const { return get<Vec2>(name); }
    std::optional<Vec3> getUniformVec3(const std::string& name) const { return get<Vec3>(name); }
    std::optional<Vec4> getUniformVec4(const std::string& name) const { return get<Vec4>(name); }
    Texture2D* getUniformTexture(const std::string& name) const;

    // Name and value of every uniform, in the order first set.
    const std::vector<std::pair<std::string, UniformValue>>& getUniforms() const { return _uniforms; }

private:
    void set(const std::string& name, UniformValue value);
    template <typename T>
    std::optional<T> get(const std::string& name) const {
        for (const auto& entry : _uniforms)
            if (entry.first == name && std::holds_alternative<T>(entry.second)) return std::get<T>(entry.second);
        return std::nullopt;
    }

    RefPtr<Program> _program;
    std::vector<std::pair<std::string, UniformValue>> _uniforms;
    std::set<std::string> _reportedUnknown;
};

}  // namespace engine
