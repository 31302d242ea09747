// The sprite benchmark as a bare OpenGL program: the ceiling the runner's
// figures are held against. The same scene as the runner game (Sprites_Scene.h)
// in an 800 x 600 SDL window, vsync off: every frame the sprites move, their
// quads are written into a persistently mapped buffer (two halves, one frame
// in flight behind a fence) and drawn in one indexed draw call with one small
// shader program, alpha-blended; then the window is swapped.
//
//   bench_sprites_gl <sprites> <nearest|linear> [window|surface|surface+flip]
// prints frames=<n> ms=<median frame> fence=<ms> sample=<ms> flip=<ms>: the
// medians of the wait for the frame before, of the draw that samples the
// surface and of the flipped blit (0 where the path has none). The third
// argument chooses where the sprites go: straight into the window (the default); into an 800 x 600
// texture drawn by one full-screen quad into the window ("surface", an
// application surface whose last pass goes to the window); or, as the
// runner's frame does, into that texture, the quad into a back-buffer
// renderbuffer, and a flipped blit of it into the window ("surface+flip").
#include <malloc.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/sprites/Sprites_Scene.h"

namespace {

using namespace SpriteScene;

// The entry points past OpenGL 1.1, from the context.
struct Functions {
    PFNGLGENBUFFERSPROC GenBuffers;
    PFNGLBINDBUFFERPROC BindBuffer;
    PFNGLBUFFERSTORAGEPROC BufferStorage;
    PFNGLBUFFERDATAPROC BufferData;
    PFNGLMAPBUFFERRANGEPROC MapBufferRange;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLFENCESYNCPROC FenceSync;
    PFNGLCLIENTWAITSYNCPROC ClientWaitSync;
    PFNGLDELETESYNCPROC DeleteSync;
    PFNGLDRAWELEMENTSBASEVERTEXPROC DrawElementsBaseVertex;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer;
} gl;

enum class Path { Window, Surface, SurfaceFlip };

bool Load()
{
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
        if (!fn) {
            std::fprintf(stderr, "missing GL entry point %s\n", name);
            ok = false;
        }
    };
    get(gl.GenBuffers, "glGenBuffers");
    get(gl.BindBuffer, "glBindBuffer");
    get(gl.BufferStorage, "glBufferStorage");
    get(gl.BufferData, "glBufferData");
    get(gl.MapBufferRange, "glMapBufferRange");
    get(gl.GenVertexArrays, "glGenVertexArrays");
    get(gl.BindVertexArray, "glBindVertexArray");
    get(gl.EnableVertexAttribArray, "glEnableVertexAttribArray");
    get(gl.VertexAttribPointer, "glVertexAttribPointer");
    get(gl.CreateShader, "glCreateShader");
    get(gl.ShaderSource, "glShaderSource");
    get(gl.CompileShader, "glCompileShader");
    get(gl.GetShaderiv, "glGetShaderiv");
    get(gl.CreateProgram, "glCreateProgram");
    get(gl.AttachShader, "glAttachShader");
    get(gl.BindAttribLocation, "glBindAttribLocation");
    get(gl.LinkProgram, "glLinkProgram");
    get(gl.GetProgramiv, "glGetProgramiv");
    get(gl.UseProgram, "glUseProgram");
    get(gl.FenceSync, "glFenceSync");
    get(gl.ClientWaitSync, "glClientWaitSync");
    get(gl.DeleteSync, "glDeleteSync");
    get(gl.DrawElementsBaseVertex, "glDrawElementsBaseVertex");
    get(gl.GenFramebuffers, "glGenFramebuffers");
    get(gl.BindFramebuffer, "glBindFramebuffer");
    get(gl.FramebufferTexture2D, "glFramebufferTexture2D");
    get(gl.GenRenderbuffers, "glGenRenderbuffers");
    get(gl.BindRenderbuffer, "glBindRenderbuffer");
    get(gl.RenderbufferStorage, "glRenderbufferStorage");
    get(gl.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    get(gl.BlitFramebuffer, "glBlitFramebuffer");
    return ok;
}

const char* const kVertexShader = R"(#version 330
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 v_uv;
void main()
{
    v_uv = uv;
    gl_Position = vec4(position.x / 400.0 - 1.0, 1.0 - position.y / 300.0, 0.0, 1.0);
}
)";

const char* const kPixelShader = R"(#version 330
uniform sampler2D picture;
in vec2 v_uv;
out vec4 colour;
void main() { colour = texture(picture, v_uv); }
)";

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint s = gl.CreateShader(kind);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

struct Vertex {
    float x, y, u, v;
};

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    Path path = Path::Window;
    if (argc == 4) {
        const std::string p = argv[3];
        if (p == "surface")
            path = Path::Surface;
        else if (p == "surface+flip")
            path = Path::SurfaceFlip;
        else if (p != "window")
            argc = 0;
        if (argc) --argc;
    }
    if (!ParseArguments(argc, argv, &args)) {
        std::fprintf(stderr, "usage: %s <sprites> <nearest|linear> [window|surface|surface+flip]\n",
                     argc > 0 ? argv[0] : "bench_sprites_gl");
        return 2;
    }
    // As the runner does: the software rasteriser's large per-frame buffers
    // stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("Sprites (bare GL)", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          WIDTH, HEIGHT, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || !Load()) {
        std::fprintf(stderr, "no OpenGL 4.5 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), ps = Compile(GL_FRAGMENT_SHADER, kPixelShader);
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, ps);
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!vs || !ps || !linked) {
        std::fprintf(stderr, "the shader program did not build\n");
        return 1;
    }
    gl.UseProgram(program);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<uint32_t> picture = Picture();   // 0xAARRGGBB words are BGRA bytes
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SPRITE, SPRITE, 0, GL_BGRA, GL_UNSIGNED_BYTE, picture.data());
    const GLint filter = args.linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const size_t n = static_cast<size_t>(args.sprites);
    GLuint vao = 0, buffers[2] = {};
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(2, buffers);
    // Two quads' worth of vertices per sprite: one half per frame in flight;
    // then the full-screen quad of the surface paths.
    const size_t half = n * 4;
    const size_t total = 2 * half + 4;
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    gl.BufferStorage(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Vertex)), nullptr, flags);
    auto* mapped = static_cast<Vertex*>(
        gl.MapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(total * sizeof(Vertex)), flags));
    // The surface holds its bottom row first, as the window does.
    mapped[2 * half + 0] = Vertex{0.0f, 0.0f, 0.0f, 1.0f};
    mapped[2 * half + 1] = Vertex{float(WIDTH), 0.0f, 1.0f, 1.0f};
    mapped[2 * half + 2] = Vertex{0.0f, float(HEIGHT), 0.0f, 0.0f};
    mapped[2 * half + 3] = Vertex{float(WIDTH), float(HEIGHT), 1.0f, 0.0f};
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    std::vector<uint32_t> indices(n * 6);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = static_cast<uint32_t>(i * 4);
        const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                  GL_STATIC_DRAW);

    // The surface paths: the surface (a texture) and the back buffer (a
    // renderbuffer).
    GLuint surfaceTexture = 0, framebuffers[2] = {}, backBuffer = 0;
    if (path != Path::Window) {
        glGenTextures(1, &surfaceTexture);
        glBindTexture(GL_TEXTURE_2D, surfaceTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WIDTH, HEIGHT, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.GenFramebuffers(2, framebuffers);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surfaceTexture, 0);
        gl.GenRenderbuffers(1, &backBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, backBuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[1]);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backBuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x40 / 255.0f, 1.0f);

    Random random;
    std::vector<Motion> sprites(n);
    for (Motion& m : sprites) m = Start(random);

    GLsync fences[2] = {};
    std::vector<double> frames, fenceMs, sampleMs, flipMs;
    double last = WallMs(), measureStart = -1;
    for (int frame = 0;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        for (Motion& m : sprites) Step(m, random);
        const int part = frame & 1;
        // The half written now was drawn two frames ago: wait for that frame.
        if (fences[part]) {
            gl.ClientWaitSync(fences[part], GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            gl.DeleteSync(fences[part]);
            fences[part] = nullptr;
        }
        Vertex* out = mapped + static_cast<size_t>(part) * half;
        for (const Motion& m : sprites) {
            const float x0 = m.x, y0 = m.y, x1 = m.x + SPRITE, y1 = m.y + SPRITE;
            out[0] = Vertex{x0, y0, 0.0f, 0.0f};
            out[1] = Vertex{x1, y0, 1.0f, 0.0f};
            out[2] = Vertex{x0, y1, 0.0f, 1.0f};
            out[3] = Vertex{x1, y1, 1.0f, 1.0f};
            out += 4;
        }
        double sample = 0, flip = 0;
        if (path != Path::Window) gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
        glClear(GL_COLOR_BUFFER_BIT);
        gl.DrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLint>(static_cast<size_t>(part) * half));
        if (path != Path::Window) {
            // The surface to the window (or to the back buffer), unblended.
            gl.BindFramebuffer(GL_FRAMEBUFFER, path == Path::Surface ? 0 : framebuffers[1]);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_BLEND);
            glBindTexture(GL_TEXTURE_2D, surfaceTexture);
            const double beforeSample = WallMs();
            gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLint>(2 * half));
            sample = WallMs() - beforeSample;
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_BLEND);
            if (path == Path::SurfaceFlip) {
                gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
                gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                const double beforeFlip = WallMs();
                gl.BlitFramebuffer(0, 0, WIDTH, HEIGHT, 0, HEIGHT, WIDTH, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                flip = WallMs() - beforeFlip;
            }
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        SDL_GL_SwapWindow(window);
        fences[part] = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        const double beforeFence = WallMs();
        // One frame in flight: the previous frame ends before the next begins.
        if (fences[part ^ 1]) {
            gl.ClientWaitSync(fences[part ^ 1], GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            gl.DeleteSync(fences[part ^ 1]);
            fences[part ^ 1] = nullptr;
        }
        const double now = WallMs();
        if (frame >= WARM_UP_FRAMES) {
            fenceMs.push_back(now - beforeFence);
            sampleMs.push_back(sample);
            flipMs.push_back(flip);
            if (measureStart < 0) measureStart = last;
            frames.push_back(now - last);
            if (now - measureStart >= MEASURE_SECONDS * 1000.0 && static_cast<int>(frames.size()) >= MIN_MEASURED_FRAMES)
                break;
        }
        last = now;
    }
    std::printf("frames=%zu ms=%.3f fence=%.3f sample=%.3f flip=%.3f\n", frames.size(), Median(frames),
                Median(fenceMs), Median(sampleMs), Median(flipMs));
    for (GLsync f : fences)
        if (f) gl.DeleteSync(f);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
