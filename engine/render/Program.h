#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

enum class UniformType { Float, Int, Vec2, Vec3, Vec4, Mat4, Sampler2D };

// A shader program as a headless build keeps it: a name, its sources and the uniforms they declare.
// Nothing is compiled.
class Program : public Ref {
public:
    static Program* createWithSources(const std::string& name, const std::string& vertexSource,
                                      const std::string& fragmentSource);
    // Sources read through the search folders; null with one log line when a file is missing, unless
    // `allowMissingSources`, which makes a program without sources that accepts any uniform.
    static Program* createWithFiles(const std::string& name, const std::string& vertexFile,
                                    const std::string& fragmentFile, bool allowMissingSources = false);
    bool init(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
              bool hasSources);

    const std::string& getName() const { return _name; }
    bool hasSources() const { return _hasSources; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    // Uniforms declared by the sources, in declaration order.
    const std::vector<std::pair<std::string, UniformType>>& getDeclaredUniforms() const { return _declared; }
    bool declaresUniform(const std::string& name) const;
    // Index of a declared uniform; -1 when undeclared. A program without sources numbers names as asked.
    int getUniformLocation(const std::string& name);

private:
    void readDeclarations(const std::string& source);

    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    bool _hasSources = false;
    std::vector<std::pair<std::string, UniformType>> _declared;
};

}  // namespace engine
