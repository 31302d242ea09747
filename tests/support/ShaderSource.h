// The GLSL vertex stage of the fixture games' shaders: the position through
// the world-view-projection matrix, the colour and texture coordinate passed
// on to the pixel stage as v_Colour and v_Tex.
#pragma once

inline constexpr const char* kPassThroughVertexShader = R"(#version 120
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 zq_Matrices[5];
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    gl_Position = vec4(in_Position, 1.0) * zq_Matrices[4];
    v_Colour = in_Colour;
    v_Tex = in_TextureCoord;
}
)";
