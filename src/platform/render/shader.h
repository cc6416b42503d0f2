#pragma once
// A linked GLSL 3.30 program with cached uniform look-ups.

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "platform/render/gl.h"

namespace engine {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log on failure.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat4& v);
  void Set(const char* name, const glm::mat3& v);

 private:
  GLint Location(const char* name);
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
