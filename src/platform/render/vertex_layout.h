#pragma once
// Vertex arrays whose vertices are floats only, the attributes packed one after another.

#include <initializer_list>

#include "platform/render/gl.h"

namespace engine {

// Generates a vertex array and a buffer into `vao` and `vbo` and lays out attribute i as
// `sizes[i]` floats, in order, with no padding. Leaves the buffer bound as GL_ARRAY_BUFFER and
// the vertex array bound, so the caller may upload data before unbinding it.
void CreateFloatVertexArray(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes);

}  // namespace engine
