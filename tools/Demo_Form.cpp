// Build-time tool: builds the demo game's data block with the fixture builder
// and writes it as a C++ source file that the program embeds.
//   loomcraft_demo_form <output.cpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "demo/Demo_Game.h"
#include "support/FormBuilder.h"
#include "support/RoomFixture.h"
#include "support/TestPng.h"

namespace {

FormObject::Event DemoForm_On(uint32_t type, uint32_t subtype, Demo::Unit unit)
{
    return FormObject::Event{type, subtype, FormActions{unit, false}};
}

FormObject DemoForm_Object(const char* name, int32_t depth, std::vector<FormObject::Event> events,
                           int32_t sprite = -1)
{
    FormObject o;
    o.name = name;
    o.depth = depth;
    o.events = std::move(events);
    o.spriteWord = static_cast<uint32_t>(sprite);
    return o;
}

// The sprites' texture page: the walker at (0, 0), an orange block with two
// eyes and feet; the spark at (32, 0), a yellow diamond with a white core.
// 0xAARRGGBB words, SPRITE_COUNT frames side by side.
std::vector<uint32_t> DemoForm_SpritePage()
{
    using namespace Demo;
    constexpr int n = SPRITE_SIZE;
    const int width = n * SPRITE_COUNT;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * n, 0u);
    auto put = [&](int x, int y, uint32_t argb) { pixels[static_cast<size_t>(y) * width + x] = argb; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Walker: body 4..27 x 2..25, eyes, two feet below.
            const bool body = x >= 4 && x < 28 && y >= 2 && y < 26;
            const bool eye = y >= 8 && y < 14 && ((x >= 9 && x < 13) || (x >= 19 && x < 23));
            const bool foot = y >= 26 && y < 31 && ((x >= 6 && x < 13) || (x >= 19 && x < 26));
            if (eye)
                put(x, y, 0xFF101010u);
            else if (body)
                put(x, y, 0xFFF08020u);
            else if (foot)
                put(x, y, 0xFF603010u);
            // Spark: a diamond around the frame's centre.
            const int d = std::abs(x - n / 2) + std::abs(y - n / 2);
            if (d < 6)
                put(n + x, y, 0xFFFFFFFFu);
            else if (d < 14)
                put(n + x, y, 0xFFFFD030u);
        }
    return pixels;
}

FixtureRoomInstance DemoForm_Place(Demo::Object object, int32_t id, int32_t x, int32_t y)
{
    FixtureRoomInstance i;
    i.object = object;
    i.id = id;
    i.x = x;
    i.y = y;
    return i;
}

void DemoForm_Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void DemoForm_Put32(std::vector<uint8_t>& out, uint32_t v)
{
    DemoForm_Put16(out, v & 0xFFFFu);
    DemoForm_Put16(out, v >> 16);
}

// The demo's chime: a tenth of a second of a 440 Hz square wave, 16-bit mono
// at 22050 Hz, as a RIFF WAVE file.
std::vector<uint8_t> DemoForm_ChimeWav()
{
    constexpr uint32_t rate = 22050;
    constexpr uint32_t frames = rate / 10;
    constexpr uint32_t halfPeriod = rate / 880;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    DemoForm_Put32(out, 36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    DemoForm_Put32(out, 16);
    DemoForm_Put16(out, 1);          // PCM
    DemoForm_Put16(out, 1);          // mono
    DemoForm_Put32(out, rate);
    DemoForm_Put32(out, rate * 2);   // bytes a second
    DemoForm_Put16(out, 2);          // bytes a frame
    DemoForm_Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    DemoForm_Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t sample = (i / halfPeriod) % 2 == 0 ? 6000 : -6000;
        DemoForm_Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

std::vector<uint8_t> DemoForm_Build()
{
    using namespace Demo;
    FormBuilder b(14);
    FormGeneral general;
    general.name = "loomcraft_demo";
    general.projectName = "LoomcraftDemo";
    general.displayName = "Loomcraft demo";
    general.windowWidth = ROOM_WIDTH;
    general.windowHeight = ROOM_HEIGHT;
    general.lastInstanceId = 100003;
    general.roomOrder = {0};
    b.SetGeneral(general);
    FormOptions options;
    options.flags = 0x4;   // the sounds are served by the OpenAL audio system
    b.SetOptions(options);

    // One sound, its WAV data in the game data.
    FormSound chime;
    chime.name = "snd_demo_chime";
    chime.fileName = "snd_demo_chime.wav";
    chime.audoIndex = 0;
    static_assert(SND_DEMO_CHIME == 0, "the chime is the first sound");
    b.AddSoundChunk({chime});
    b.AddAudioDataChunk({DemoForm_ChimeWav()});

    // The sprites: one frame each, origin at the frame's centre, on one page.
    std::vector<FormTexturePageItem> frames;
    for (int32_t i = 0; i < SPRITE_COUNT; ++i) {
        FormTexturePageItem item;
        item.sourceX = static_cast<int16_t>(i * SPRITE_SIZE);
        item.sourceWidth = item.targetWidth = item.frameWidth = SPRITE_SIZE;
        item.sourceHeight = item.targetHeight = item.frameHeight = SPRITE_SIZE;
        frames.push_back(item);
    }
    const std::vector<FormRef> items = b.AddTexturePageChunk(frames);
    b.AddTextureChunk({TestPng_Encode(SPRITE_SIZE * SPRITE_COUNT, SPRITE_SIZE, DemoForm_SpritePage())});
    std::vector<FormSprite> sprites;
    for (const char* name : {"spr_demo_walker", "spr_demo_spark"}) {
        FormSprite sprite;
        sprite.name = name;
        sprite.width = sprite.height = SPRITE_SIZE;
        sprite.bboxRight = sprite.bboxBottom = SPRITE_SIZE - 1;
        sprite.precise = 0;
        sprite.xOrigin = sprite.yOrigin = SPRITE_SIZE / 2;
        sprite.frames = {items[sprites.size()]};
        sprites.push_back(sprite);
    }
    static_assert(SPR_WALKER == 0 && SPR_SPARK == 1, "sprites in table order");
    b.AddSpriteChunk(sprites);

    // Events by (type, subtype): 0 create, 1 destroy, 2 alarm, 3 step
    // (1 begin, 2 end), 7 other (0 outside room, 2 game start, 3 game end,
    // 4 room start, 5 room end), 8 draw.
    b.AddObjectChunk({
        DemoForm_Object("obj_demo_controller", 0,
                        {DemoForm_On(0, 0, UNIT_CONTROLLER_CREATE), DemoForm_On(2, 0, UNIT_CONTROLLER_ALARM_0),
                         DemoForm_On(3, 0, UNIT_CONTROLLER_STEP), DemoForm_On(3, 1, UNIT_CONTROLLER_BEGIN_STEP),
                         DemoForm_On(3, 2, UNIT_CONTROLLER_END_STEP), DemoForm_On(7, 2, UNIT_CONTROLLER_GAME_START),
                         DemoForm_On(7, 3, UNIT_CONTROLLER_GAME_END), DemoForm_On(7, 4, UNIT_CONTROLLER_ROOM_START),
                         DemoForm_On(7, 5, UNIT_CONTROLLER_ROOM_END), DemoForm_On(8, 0, UNIT_CONTROLLER_DRAW),
                         DemoForm_On(8, 64, UNIT_CONTROLLER_DRAW_GUI)}),
        DemoForm_Object("obj_demo_walker", -5,
                        {DemoForm_On(0, 0, UNIT_WALKER_CREATE), DemoForm_On(7, 0, UNIT_WALKER_OUTSIDE_ROOM)},
                        SPR_WALKER),
        DemoForm_Object("obj_demo_spark", 5,
                        {DemoForm_On(0, 0, UNIT_SPARK_CREATE), DemoForm_On(1, 0, UNIT_SPARK_DESTROY),
                         DemoForm_On(2, 0, UNIT_SPARK_ALARM_0)},
                        SPR_SPARK),
    });

    FixtureRoom room;
    room.name = "demoroom";
    room.caption = "Loomcraft demo";
    room.width = ROOM_WIDTH;
    room.height = ROOM_HEIGHT;
    room.speed = ROOM_SPEED;
    room.colour = 0x503818;   // 0xBBGGRR: a dusk blue
    room.instances = {DemoForm_Place(OBJ_CONTROLLER, 100001, 0, 0), DemoForm_Place(OBJ_WALKER, 100002, 100, 120),
                      DemoForm_Place(OBJ_WALKER, 100003, 400, 240)};
    Fixture_AddRoomChunk(b, {room});
    return b.Build();
}

bool DemoForm_WriteSource(const std::string& path, const std::vector<uint8_t>& block)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << "// Generated at build time by tools/Demo_Form.cpp: the demo game's data block.\n"
               "#include <cstdint>\n\n"
               "extern const uint8_t g_DemoGameData[];\n"
               "extern const uint32_t g_DemoGameDataSize;\n\n"
               "alignas(8) const uint8_t g_DemoGameData[] = {";
        char hex[8];
        for (size_t i = 0; i < block.size(); ++i) {
            std::snprintf(hex, sizeof hex, "0x%02X,", block[i]);
            out << ((i % 16 == 0) ? "\n    " : " ") << hex;
        }
        out << "\n};\n\nconst uint32_t g_DemoGameDataSize = " << block.size() << "u;\n";
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argc > 0 ? argv[0] : "loomcraft_demo_form");
        return 2;
    }
    try {
        if (!DemoForm_WriteSource(argv[1], DemoForm_Build())) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the demo game could not be built: %s\n", e.what());
        return 1;
    }
    return 0;
}
