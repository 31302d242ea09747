// A device over OpenGL on a hidden window, with read-back of the back buffer,
// for the device tests of the software rasteriser.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Port/D3D9/D3D9.h"
#include "Port/D3D9/D3D9_Test.h"
#include "support/Requirement.h"

struct GLDeviceFixture : ::testing::Test {
    static constexpr uint32_t W = 64, H = 48;
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* dev = nullptr;

    void SetUp() override
    {
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        window = Port_D3D9_CreateTestWindow(W, H);
        if (!window) REQUIREMENT_MISSING("no SDL window can be made here");
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = W;
        pp.BackBufferHeight = H;
        pp.BackBufferFormat = D3DFMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_COPY;
        pp.hDeviceWindow = window;
        pp.Windowed = 1;
        pp.EnableAutoDepthStencil = 1;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &dev), D3D_OK);
        dev->SetRenderState(D3DRS_LIGHTING, 0);
        dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev->SetRenderState(D3DRS_ZENABLE, 0);
    }
    void TearDown() override
    {
        if (dev) dev->Release();
        if (d3d) d3d->Release();
        Port_D3D9_DestroyTestWindow(window);
    }

    // All pixels of the back buffer (W by H), rows from the top.
    std::vector<uint32_t> ReadBack()
    {
        IDirect3DSurface9* bb = nullptr;
        EXPECT_EQ(dev->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
        std::vector<uint32_t> out = ReadSurface(bb);
        bb->Release();
        return out;
    }

    // A screen-space orthographic projection: (0,0) top-left, (W,H) bottom-right, z 0..1.
    void SetScreenProjection()
    {
        D3DMATRIX p{};
        p.m[0][0] = 2.0f / W;
        p.m[1][1] = -2.0f / H;
        p.m[2][2] = 1.0f;
        p.m[3][0] = -1.0f;
        p.m[3][1] = 1.0f;
        p.m[3][3] = 1.0f;
        dev->SetTransform(D3DTS_PROJECTION, &p);
    }

    struct V16 { float x, y, z; uint32_t c; };

    void DrawTriangles(const std::vector<V16>& v, D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST)
    {
        IDirect3DVertexBuffer9* vb = nullptr;
        ASSERT_EQ(dev->CreateVertexBuffer(static_cast<uint32_t>(v.size() * 16), D3DUSAGE_DYNAMIC,
                                          D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_SYSTEMMEM, &vb, nullptr), D3D_OK);
        void* p = nullptr;
        vb->Lock(0, 0, &p, D3DLOCK_DISCARD);
        std::memcpy(p, v.data(), v.size() * 16);
        vb->Unlock();
        dev->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        dev->SetStreamSource(0, vb, 0, 16);
        uint32_t n = type == D3DPT_TRIANGLELIST ? static_cast<uint32_t>(v.size() / 3) : static_cast<uint32_t>(v.size() - 2);
        dev->DrawPrimitive(type, 0, n);
        vb->Release();
    }

    // All pixels of a colour surface (A8R8G8B8), rows from the top.
    std::vector<uint32_t> ReadSurface(IDirect3DSurface9* surface)
    {
        D3DSURFACE_DESC d;
        surface->GetDesc(&d);
        std::vector<uint32_t> out(static_cast<size_t>(d.Width) * d.Height);
        IDirect3DSurface9* sys = nullptr;
        EXPECT_EQ(dev->CreateOffscreenPlainSurface(d.Width, d.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr),
                  D3D_OK);
        EXPECT_EQ(dev->GetRenderTargetData(surface, sys), D3D_OK);
        D3DLOCKED_RECT lr;
        sys->LockRect(&lr, nullptr, 0);
        for (uint32_t y = 0; y < d.Height; ++y)
            std::memcpy(&out[y * d.Width], static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, d.Width * 4);
        sys->UnlockRect();
        sys->Release();
        return out;
    }

    struct V24 { float x, y, z; uint32_t c; float u, v; };

    // A textured quad over (x0, y0)-(x1, y1) with the whole texture, white.
    // Two textured triangles (a triangle list of six vertices).
    void DrawTexturedTriangles(const V24 (&v)[6])
    {
        IDirect3DVertexBuffer9* vb = nullptr;
        ASSERT_EQ(dev->CreateVertexBuffer(sizeof v, D3DUSAGE_DYNAMIC, 0x142, D3DPOOL_SYSTEMMEM, &vb, nullptr), D3D_OK);
        void* p = nullptr;
        vb->Lock(0, 0, &p, D3DLOCK_DISCARD);
        std::memcpy(p, v, sizeof v);
        vb->Unlock();
        dev->SetFVF(0x142);
        dev->SetStreamSource(0, vb, 0, 24);
        dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
        vb->Release();
    }

    void DrawTexturedQuad(float x0, float y0, float x1, float y1, uint32_t colour = 0xFFFFFFFFu)
    {
        const V24 v[6] = {{x0, y0, 0, colour, 0, 0}, {x1, y0, 0, colour, 1, 0}, {x1, y1, 0, colour, 1, 1},
                          {x1, y1, 0, colour, 1, 1}, {x0, y1, 0, colour, 0, 1}, {x0, y0, 0, colour, 0, 0}};
        DrawTexturedTriangles(v);
    }
};
