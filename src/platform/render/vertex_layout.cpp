/*
 * Creates a vertex array and its buffer for tightly packed float attributes, numbered in list
 * order.
 */
#include "platform/render/vertex_layout.h"

#include <cstdint>

namespace engine {

void CreateFloatVertexArray(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  GLsizei stride = 0;
  for (int size : sizes) stride += size * static_cast<GLsizei>(sizeof(float));
  GLuint location = 0;
  // For sizes {2, 2, 4, 1} the stride is 36 bytes and the offsets are 0, 8, 16 and 32.
  std::uintptr_t offset = 0;
  for (int size : sizes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
    offset += static_cast<std::uintptr_t>(size) * sizeof(float);
    ++location;
  }
}

}  // namespace engine
