// The OpenGL entry points the device uses, loaded by name through SDL (our
// own table; the prototypes come from the system's GL headers). A second
// table fills every entry with a function that does nothing, so the device's
// own CPU cost can be measured without a rasteriser behind it.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#define LOOMCRAFT_GL_FUNCTIONS(X) \
    X(glGetError) X(glGetString) X(glGetIntegerv) X(glFlush) X(glFinish) \
    X(glEnable) X(glDisable) X(glBlendFunc) X(glBlendColor) X(glDepthFunc) X(glDepthMask) X(glDepthRange) \
    X(glColorMask) X(glStencilFunc) X(glStencilOp) X(glStencilMask) X(glCullFace) X(glFrontFace) \
    X(glPolygonMode) X(glShadeModel) X(glProvokingVertex) X(glAlphaFunc) X(glFogi) X(glFogf) X(glFogfv) \
    X(glViewport) X(glScissor) X(glClearColor) X(glClearDepth) X(glClearStencil) X(glClear) \
    X(glMatrixMode) X(glLoadMatrixf) X(glLoadIdentity) X(glLightfv) X(glLightf) X(glLightModelfv) X(glLightModeli) \
    X(glMaterialfv) X(glMaterialf) X(glColorMaterial) X(glColor4ub) X(glTexEnvi) X(glTexEnvfv) X(glTexEnvf) \
    X(glActiveTexture) X(glClientActiveTexture) X(glEnableClientState) X(glDisableClientState) \
    X(glVertexPointer) X(glColorPointer) X(glTexCoordPointer) X(glNormalPointer) X(glDrawArrays) \
    X(glGenBuffers) X(glDeleteBuffers) X(glBindBuffer) X(glBufferStorage) X(glMapBufferRange) X(glUnmapBuffer) \
    X(glGenTextures) X(glDeleteTextures) X(glBindTexture) X(glTexImage2D) X(glTexSubImage2D) X(glTexParameteri) \
    X(glPixelStorei) X(glGenSamplers) X(glDeleteSamplers) X(glBindSampler) X(glSamplerParameteri) \
    X(glGenFramebuffers) X(glDeleteFramebuffers) X(glBindFramebuffer) X(glFramebufferRenderbuffer) \
    X(glFramebufferTexture2D) X(glCheckFramebufferStatus) X(glGenRenderbuffers) X(glDeleteRenderbuffers) \
    X(glBindRenderbuffer) X(glRenderbufferStorage) X(glRenderbufferStorageMultisample) X(glBlitFramebuffer) \
    X(glReadPixels) X(glReadBuffer) X(glDrawBuffer) X(glDrawBuffers) X(glClipControl) X(glFenceSync) X(glClientWaitSync) \
    X(glDeleteSync) X(glPointSize) X(glGetStringi) X(glCompressedTexImage2D) X(glCompressedTexSubImage2D) \
    X(glCreateShader) X(glShaderSource) X(glCompileShader) X(glGetShaderiv) X(glGetShaderInfoLog) X(glDeleteShader) \
    X(glCreateProgram) X(glAttachShader) X(glDetachShader) X(glBindAttribLocation) X(glLinkProgram) X(glGetProgramiv) \
    X(glGetProgramInfoLog) X(glDeleteProgram) X(glUseProgram) X(glGetActiveUniform) X(glGetUniformLocation) \
    X(glGetProgramResourceIndex) X(glGetProgramResourceiv) X(glProgramUniform1fv) X(glProgramUniform2fv) \
    X(glProgramUniform3fv) X(glProgramUniform4fv) X(glProgramUniform1iv) X(glProgramUniform2iv) \
    X(glProgramUniform3iv) X(glProgramUniform4iv) X(glProgramUniformMatrix2fv) X(glProgramUniformMatrix3fv) \
    X(glProgramUniformMatrix4fv) X(glVertexAttribPointer) X(glEnableVertexAttribArray) X(glDisableVertexAttribArray)

struct SGLFunctions {
#define LOOMCRAFT_GL_MEMBER(name) decltype(&::name) name;
    LOOMCRAFT_GL_FUNCTIONS(LOOMCRAFT_GL_MEMBER)
#undef LOOMCRAFT_GL_MEMBER
};

// The table the device calls through.
extern SGLFunctions g_GL;

// Loads every entry from the current context; false (with the name of the
// first missing entry) when one is absent.
bool GLFunctions_Load(const char** missing);
// Fills the table with functions that do nothing (and give plausible answers).
void GLFunctions_LoadNull();
