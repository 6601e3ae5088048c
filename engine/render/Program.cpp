/*
 * Builds program objects from two shader sources by scanning their text for uniform declarations.
 * Both factories lead to init, which stores the sources and passes them to readDeclarations,
 * vertex source first. The list gathered there answers the name checks and location lookups. A
 * uniform's location is its index in that list, so entries may only be appended; reordering or
 * removing one would change locations already handed out.
 */
#include "engine/render/Program.h"

#include <regex>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

const std::map<std::string, UniformType>& typesByKeyword() {
    static const std::map<std::string, UniformType> types = {
        {"float", UniformType::Float},         {"int", UniformType::Int},   {"vec2", UniformType::Vec2},
        {"vec3", UniformType::Vec3},           {"vec4", UniformType::Vec4}, {"mat4", UniformType::Mat4},
        {"sampler2D", UniformType::Sampler2D},
    };
    return types;
}

}  // namespace

Program* Program::createWithSources(const std::string& name, const std::string& vertexSource,
                                    const std::string& fragmentSource) {
    return createAutoreleased<Program>(name, vertexSource, fragmentSource, true);
}

Program* Program::createWithFiles(const std::string& name, const std::string& vertexFile,
                                  const std::string& fragmentFile, bool allowMissingSources) {
    FileUtils* files = FileUtils::getInstance();
    bool present = files->isFileExist(vertexFile) && files->isFileExist(fragmentFile);
    if (!present) {
        // One missing file is enough to get here, and the program then has both sources empty even
        // if the other file exists.
        if (allowMissingSources) return createAutoreleased<Program>(name, "", "", false);
        Log::line("Program: missing source of " + name + " (" + vertexFile + ", " + fragmentFile + ")");
        return nullptr;
    }
    return createWithSources(name, files->getStringFromFile(vertexFile), files->getStringFromFile(fragmentFile));
}

bool Program::init(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                   bool hasSources) {
    if (name.empty()) return false;
    _name = name;
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    _hasSources = hasSources;
    readDeclarations(vertexSource);
    readDeclarations(fragmentSource);
    return true;
}

void Program::readDeclarations(const std::string& source) {
    // Captures the type and the name and drops any precision word or array length: "uniform lowp
    // vec4 u_tint[4];" gives "vec4" and "u_tint".
    static const std::regex declaration(
        R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+(\w+)\s*(?:\[\s*\d+\s*\])?\s*;)");
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
        auto type = typesByKeyword().find((*it)[1].str());
        std::string name = (*it)[2].str();
        // A type outside the table is skipped. A uniform declared in both stages keeps its first
        // entry, so each name has one index.
        if (type != typesByKeyword().end() && !declaresUniform(name)) _declared.emplace_back(name, type->second);
    }
}

bool Program::declaresUniform(const std::string& name) const {
    for (const auto& entry : _declared)
        if (entry.first == name) return true;
    return false;
}

int Program::getUniformLocation(const std::string& name) {
    for (size_t i = 0; i < _declared.size(); ++i)
        if (_declared[i].first == name) return static_cast<int>(i);
    // With sources the list stays as init left it. Without them an unknown name is appended: the
    // first name asked for gets 0, the next new one 1, and a repeat finds its old index. Float is
    // stored whatever value the name is later given.
    if (_hasSources) return -1;
    _declared.emplace_back(name, UniformType::Float);
    return static_cast<int>(_declared.size() - 1);
}

}  // namespace engine
