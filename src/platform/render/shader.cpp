/*
 * Builds an OpenGL program from a vertex and a fragment source and sets its uniforms by name.
 * Construction needs a current GL context and either ends with a linked program or throws with the
 * driver's log. The Set overloads write to whichever program is in use, so Use has to be called
 * before them.
 */
#include "platform/render/shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace engine {

namespace {
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // Longer logs are cut to fit the buffer, terminator included.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader compile: ") + log);
  }
  return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // While attached, the shaders are only marked for deletion; they go when the program does,
  // leaving program_ as the one handle to own.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is released here.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader link: ") + log);
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

// A name the linked program does not use gives -1, which is cached as well. OpenGL ignores writes
// to location -1, so callers may set a uniform that a variant has compiled out.
GLint ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::Set(const char* name, float v) {
  glUniform1f(Location(name), v);
}
void ShaderProgram::Set(const char* name, int v) {
  glUniform1i(Location(name), v);
}
void ShaderProgram::Set(const char* name, const glm::vec2& v) {
  glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
  glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
  glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat4& v) {
  // glm stores matrices by column as OpenGL expects, hence no transpose.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat3& v) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
