// The draws a recording device was asked for, with the vertex bytes each one
// used: tests of the drawing modules look at what reached the device rather
// than at the batch.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "GraphicsTestUtil.h"
#include "Port/D3D9/D3D9.h"
#include "Port/D3D9/D3D9_Recording.h"

struct SCapturedDraw {
    int type = 0;
    int primitives = 0;
    uint32_t stride = 0;
    const void* texture = nullptr;   // bound to stage 0 when drawn
    std::vector<uint8_t> bytes;

    int VertexCount() const { return stride ? static_cast<int>(bytes.size() / stride) : 0; }
    template <typename T>
    const T& Vertex(int i) const
    {
        return *reinterpret_cast<const T*>(bytes.data() + static_cast<size_t>(i) * stride);
    }
};

// Vertices a draw of `primitives` primitives of a type reads.
inline int DrawCapture_VertexCount(int type, int primitives)
{
    switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    default: return primitives + 2;
    }
}

// Every draw in the recording log from position `from` on (the vertex
// buffers still hold the frame's vertices).
inline std::vector<SCapturedDraw> DrawCapture_Draws(size_t from = 0)
{
    const std::vector<SD3D9Call> log = D3D9Rec_Log();
    std::vector<SCapturedDraw> draws;
    IDirect3DVertexBuffer9* buffer = nullptr;
    uint32_t offset = 0, stride = 0;
    const void* texture = nullptr;
    for (size_t i = from; i < log.size(); ++i) {
        const SD3D9Call& c = log[i];
        if (c.kind == D3D9CALL_SETSTREAMSOURCE) {
            buffer = static_cast<IDirect3DVertexBuffer9*>(const_cast<void*>(c.p));
            offset = c.a;
            stride = c.b;
        } else if (c.kind == D3D9CALL_SETTEXTURE && c.a == 0) {
            texture = c.p;
        } else if (c.kind == D3D9CALL_DRAWPRIMITIVE && buffer) {
            SCapturedDraw d;
            d.type = static_cast<int>(c.a);
            d.primitives = static_cast<int>(c.c);
            d.stride = stride;
            d.texture = texture;
            const size_t n = static_cast<size_t>(DrawCapture_VertexCount(d.type, d.primitives)) * stride;
            void* p = nullptr;
            if (SUCCEEDED(buffer->Lock(offset, static_cast<uint32_t>(n), &p, D3DLOCK_READONLY)) && p) {
                d.bytes.assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
                buffer->Unlock();
            }
            draws.push_back(std::move(d));
        }
    }
    return draws;
}

// The recording device in a started frame whose log starts empty. A test's
// SetUp calls StartCapturedFrame (under ASSERT_NO_FATAL_FAILURE) after its
// own state is set, its TearDown calls EndCapturedFrame.
struct DrawCaptureFixture : GraphicsRecordingFixture {
    void StartCapturedFrame()
    {
        ASSERT_TRUE(Init());
        ASSERT_TRUE(Graphics_StartFrame());
        Batch_Flush();
        D3D9Rec_Log().clear();
    }
    void EndCapturedFrame()
    {
        Graphics_EndFrame(false);
        GraphicsRecordingFixture::TearDown();
        // A frame without a window reads a client size of 0.
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
    }
    // What the calls since the last look drew.
    static std::vector<SCapturedDraw> Draws()
    {
        Batch_Flush();
        std::vector<SCapturedDraw> d = DrawCapture_Draws();
        D3D9Rec_Log().clear();
        return d;
    }
};
