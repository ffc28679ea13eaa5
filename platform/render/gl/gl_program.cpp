/*
 * Builds a GL program from two shader bodies and owns it until destruction. The constructor
 * compiles both stages, links them and sets id_ only when everything succeeded, so a zero id
 * stands for any failure and Location then answers -1.
 */
#include "platform/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/engine/log.h"
#include "platform/render/gl/shader_sources.h"

namespace engine {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const std::string& defines, const char* body) {
  const GLuint shader = glCreateShader(stage);
  // The defines go ahead of the body so that its preprocessor conditions can see them.
  const char* parts[] = {shaders::kShaderHeader, defines.c_str(), body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so text is a terminated string even when the driver reports no log.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  Log("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " failed: " + text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexBody, const char* fragmentBody, const std::string& defines) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertexBody);
  // Compiled even if the vertex stage failed, so one run logs the errors of both.
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentBody);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
      id_ = program;
    } else {
      char text[1024] = {};
      glGetProgramInfoLog(program, sizeof text, nullptr, text);
      Log("program " + name + " failed to link: " + text);
      glDeleteProgram(program);
    }
  }
  // GL keeps an attached shader until its program is deleted, so this is right after a link, and
  // it also cleans up when just one stage compiled.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Location(const char* uniform) const { return id_ ? glGetUniformLocation(id_, uniform) : -1; }

}  // namespace engine
