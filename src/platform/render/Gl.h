#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every function, so no loader is needed on the
// desktop; shaders stay inside the OpenGL ES 3.0 subset so a phone build can reuse them.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
