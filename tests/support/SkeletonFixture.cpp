#include "support/SkeletonFixture.h"

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "support/TestPng.h"

namespace SkeletonFixture {

std::vector<uint8_t> PageImage()
{
    std::vector<uint32_t> pixels(64);
    for (int i = 0; i < 64; ++i) pixels[static_cast<size_t>(i)] = (i % 8) < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    return TestPng_Encode(8, 8, pixels);
}

std::string AtlasText()
{
    return "# the fixture's page\n"
           "page page.png 4 4\n"
           "region body 0 0 4 8\n"
           "region arm 4 0 4 8\n";
}

std::string SkeletonText()
{
    return R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "length": 8}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "hitbox", "bone": "root", "attachment": "hitbox"}
  ],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "body", "name": "body", "type": "region", "width": 8, "height": 8},
      {"slot": "arm", "name": "arm", "type": "mesh", "vertices": [0, 0, 8, 0, 8, 8, 0, 8],
       "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0]},
      {"slot": "hitbox", "name": "hitbox", "type": "boundingbox", "vertices": [-10, -10, 10, -10, 10, 10, -10, 10]}
    ]},
    {"name": "other", "attachments": [
      {"slot": "body", "name": "body", "type": "region", "region": "arm", "width": 4, "height": 4}
    ]}
  ],
  "animations": [
    {"name": "move", "duration": 1, "timelines": [
      {"bone": "root", "kind": "translate", "keys": [[0, 0, 0], [1, 30, 0]]}]},
    {"name": "wave", "duration": 0.5, "timelines": [
      {"bone": "arm", "kind": "rotate", "keys": [[0, 0], [0.5, 90]]}]}
  ]
})";
}

std::vector<uint8_t> Record(const std::string& skeleton, const std::string& atlas)
{
    const std::vector<uint8_t> image = PageImage();
    std::vector<uint8_t> texts(skeleton.begin(), skeleton.end());
    std::vector<uint8_t> atlasBytes(atlas.begin(), atlas.end());
    SkeletonText_Scramble(texts.data(), texts.size());
    SkeletonText_Scramble(atlasBytes.data(), atlasBytes.size());
    std::vector<uint8_t> out;
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(static_cast<uint32_t>(texts.size()));
    word(static_cast<uint32_t>(atlasBytes.size()));
    word(static_cast<uint32_t>(image.size()));
    word(4);
    word(4);
    out.insert(out.end(), texts.begin(), texts.end());
    out.insert(out.end(), atlasBytes.begin(), atlasBytes.end());
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace SkeletonFixture
