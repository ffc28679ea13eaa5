#pragma once
// A linked GLSL program (needs the GL context current for its whole life).
#include <string>

namespace engine {

class GlProgram {
 public:
  // Compiles both stages behind shaders::kShaderHeader and the defines (lines of "#define NAME
  // VALUE") and links them. On failure the compiler's log is logged once and valid() is false.
  GlProgram(const std::string& name, const char* vertexBody, const char* fragmentBody, const std::string& defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  void Use() const;
  // The uniform's location, or -1 when the program has none of that name (setting -1 is a no-op in GL).
  int Location(const char* uniform) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine
