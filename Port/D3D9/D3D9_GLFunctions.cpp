// Loading the OpenGL entry points, and the do-nothing table.
#include "Port/D3D9/D3D9_GLFunctions.h"

#include <SDL.h>

#include <cstring>
#include <type_traits>

SGLFunctions g_GL;

bool GLFunctions_Load(const char** missing)
{
    bool ok = true;
    *missing = nullptr;
#define LOOMCRAFT_GL_LOAD(name)                                                        \
    g_GL.name = reinterpret_cast<decltype(&::name)>(SDL_GL_GetProcAddress(#name));   \
    if (!g_GL.name && ok) {                                                            \
        ok = false;                                                                    \
        *missing = #name;                                                              \
    }
    LOOMCRAFT_GL_FUNCTIONS(LOOMCRAFT_GL_LOAD)
#undef LOOMCRAFT_GL_LOAD
    return ok;
}

namespace {

template <typename F>
struct GLNullFunction;

template <typename R, typename... A>
struct GLNullFunction<R (*)(A...)> {
    static R Call(A...)
    {
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

GLuint g_glNullNames = 1;

void GLNull_Gen(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i) names[i] = g_glNullNames++;
}

void GLNull_GetIntegerv(GLenum name, GLint* data)
{
    switch (name) {
    case GL_MAX_TEXTURE_SIZE: *data = 16384; break;
    case GL_MAX_DRAW_BUFFERS: *data = 8; break;
    case GL_MAX_SAMPLES: *data = 4; break;
    default: *data = 0; break;
    }
}

const GLubyte* GLNull_GetString(GLenum) { return reinterpret_cast<const GLubyte*>("null"); }
GLenum GLNull_CheckFramebufferStatus(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }
GLsync GLNull_FenceSync(GLenum, GLbitfield) { return reinterpret_cast<GLsync>(1); }
GLenum GLNull_ClientWaitSync(GLsync, GLbitfield, GLuint64) { return GL_ALREADY_SIGNALED; }

} // namespace

void GLFunctions_LoadNull()
{
#define LOOMCRAFT_GL_NULL(name) g_GL.name = &GLNullFunction<decltype(&::name)>::Call;
    LOOMCRAFT_GL_FUNCTIONS(LOOMCRAFT_GL_NULL)
#undef LOOMCRAFT_GL_NULL
    g_GL.glGenBuffers = GLNull_Gen;
    g_GL.glGenTextures = GLNull_Gen;
    g_GL.glGenSamplers = GLNull_Gen;
    g_GL.glGenFramebuffers = GLNull_Gen;
    g_GL.glGenRenderbuffers = GLNull_Gen;
    g_GL.glGetIntegerv = GLNull_GetIntegerv;
    g_GL.glGetString = GLNull_GetString;
    g_GL.glCheckFramebufferStatus = GLNull_CheckFramebufferStatus;
    g_GL.glFenceSync = GLNull_FenceSync;
    g_GL.glClientWaitSync = GLNull_ClientWaitSync;
}
