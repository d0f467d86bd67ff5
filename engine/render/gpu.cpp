/*
 * Moves meshes, bitmaps and shader sources into OpenGL objects and frees them again. Each upload
 * returns a small struct of handles that the caller must hand to the matching release function,
 * while ShaderProgram deletes its own program on destruction. All of it, the destructor included,
 * needs the GL context to be current.
 */
#include "engine/render/gpu.hpp"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

GpuMesh uploadMesh(const MeshData& mesh) {
  GpuMesh g;
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // layout set up below.
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Six slots: four matrix columns, one colour, one offset and scale. Divisor 1 advances them once
  // per instance. Their pointers are not set here, so drawing code has to supply them.
  for (unsigned a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices.size());
  // Both derive from the stored bounds, so computeBounds must have run on the mesh; until then
  // they are zero.
  g.center = mesh.center();
  g.radius = mesh.radius();
  return g;
}

void releaseMesh(GpuMesh& mesh) {
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
  // Clearing the handles makes a second release do nothing.
  mesh = {};
}

GpuTexture uploadTexture(const Bitmap& bitmap, bool smooth) {
  GpuTexture t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bitmap.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // The mipmapped filter needs the full chain generated above, since an incomplete texture cannot
  // be sampled properly. GL_NEAREST reads only the base level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.width = bitmap.width;
  t.height = bitmap.height;
  return t;
}

void releaseTexture(GpuTexture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  texture = {};
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

namespace {
unsigned compile(GLenum kind, const char* source, std::string& why) {
  // The header goes in as the first string because #version must precede all other code. ES
  // fragment shaders have no default precision for float or sampler2DShadow, so it is declared
  // here.
  const char* header = epoxy_is_desktop_gl() ? "#version 330 core\n"
                                             : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
  const char* parts[] = {header, source};
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    why = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

bool ShaderProgram::build(const char* vertex, const char* fragment, std::string& why) {
  unsigned vs = compile(GL_VERTEX_SHADER, vertex, why);
  if (!vs) return false;
  unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, why);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    why = std::string("link: ") + log;
    glDeleteProgram(id_);
    // Zeroed so that the destructor does not delete the program again.
    id_ = 0;
    return false;
  }
  return true;
}

void ShaderProgram::use() const { glUseProgram(id_); }
// Gives -1 for a uniform the linker removed as unused; glUniform calls ignore that location.
int ShaderProgram::location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

}  // namespace engine
