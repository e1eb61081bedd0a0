#pragma once
// OpenGL entry points: 3.3 core on the desktop (Mesa's libGL exports every function, so no loader
// is needed), OpenGL ES 3.0 in the browser (WebGL2). Shaders stay inside the ES 3.0 subset, so only
// their #version line differs.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace wc {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace wc
