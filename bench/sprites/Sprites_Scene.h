// The scene both sprite benchmark programs draw: N sprites of 32 x 32 pixels
// in an 800 x 600 window, each moving with its own speed under gravity and
// bouncing off the window's edges. Both programs start every sprite from the
// same generator, take the same steps and measure frames the same way, so
// their figures compare.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace SpriteScene {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int SPRITE = 32;
constexpr float GRAVITY = 0.5f;
constexpr float MAX_X = WIDTH - SPRITE;
constexpr float MAX_Y = HEIGHT - SPRITE;

// Frames run before the measurement and the least measured time.
constexpr int WARM_UP_FRAMES = 20;
constexpr double MEASURE_SECONDS = 1.5;
constexpr int MIN_MEASURED_FRAMES = 20;

// A small generator of our own (xorshift), the same sequence in both programs.
struct Random {
    uint32_t state = 0x2545F491u;
    float Next()   // 0 <= r < 1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
};

struct Motion {
    float x, y, vx, vy;
};

inline Motion Start(Random& r)
{
    Motion m;
    m.x = r.Next() * MAX_X;
    m.y = r.Next() * MAX_Y * 0.5f;
    m.vx = r.Next() * 10.0f;
    m.vy = r.Next() * 10.0f - 5.0f;
    return m;
}

// One step: move, fall, bounce off the edges (a bounce off the floor loses
// some speed and now and then jumps).
inline void Step(Motion& m, Random& r)
{
    m.x += m.vx;
    m.y += m.vy;
    m.vy += GRAVITY;
    if (m.x > MAX_X) {
        m.vx = -m.vx;
        m.x = MAX_X;
    } else if (m.x < 0.0f) {
        m.vx = -m.vx;
        m.x = 0.0f;
    }
    if (m.y > MAX_Y) {
        m.vy *= -0.85f;
        m.y = MAX_Y;
        if (r.Next() > 0.5f) m.vy -= r.Next() * 6.0f;
    } else if (m.y < 0.0f) {
        m.vy = 0.0f;
        m.y = 0.0f;
    }
}

// The sprite's picture, 0xAARRGGBB words: a round orange body with a soft
// (half-transparent) rim and two dark eyes, transparent corners.
inline std::vector<uint32_t> Picture()
{
    std::vector<uint32_t> pixels(SPRITE * SPRITE, 0u);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) {
            const float dx = x + 0.5f - SPRITE / 2.0f, dy = y + 0.5f - SPRITE / 2.0f;
            const float d2 = dx * dx + dy * dy;
            uint32_t argb = 0;
            if (d2 < 13.0f * 13.0f)
                argb = 0xFFF08020u;
            else if (d2 < 15.0f * 15.0f)
                argb = 0x80F0C060u;
            const bool eye = y >= 10 && y < 15 && ((x >= 9 && x < 13) || (x >= 19 && x < 23));
            if (eye) argb = 0xFF101010u;
            pixels[static_cast<size_t>(y) * SPRITE + x] = argb;
        }
    return pixels;
}

// ---- Measuring ----------------------------------------------------------------

inline double WallMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The main thread's processor time.
inline double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The arguments both programs take: <sprites> <nearest|linear>.
struct Arguments {
    int sprites = 1000;
    bool linear = false;
};

inline bool ParseArguments(int argc, char** argv, Arguments* out)
{
    if (argc != 3) return false;
    char* end = nullptr;
    const long n = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || n < 1 || n > 1000000) return false;
    out->sprites = static_cast<int>(n);
    if (std::strcmp(argv[2], "linear") == 0)
        out->linear = true;
    else if (std::strcmp(argv[2], "nearest") != 0)
        return false;
    return true;
}

} // namespace SpriteScene
