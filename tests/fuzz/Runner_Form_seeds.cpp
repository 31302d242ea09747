// Writes a seed corpus of well-formed game data blocks for the loader's fuzz
// target (see Runner_Form_fuzz.cpp): one file per block in the given folder.
#include <cstdio>
#include <string>
#include <vector>

#include "support/FormBuilder.h"

namespace {

void FormSeeds_Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& block)
{
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (int version : {6, 9, 10, 12, 14, 15}) {
        FormBuilder b(version);
        FormGeneral g;
        g.roomOrder = {0, 1, 2};
        b.SetGeneral(g);
        FormOptions o;
        o.constants = {{"VersionMajor", "2abc"}, {"Other", "x"}};
        b.SetOptions(o);
        FormChunk& tpag = b.AddListChunk("TPAG");
        tpag.AddSlot().Zeros(20).U16(0).U16(0);
        tpag.AddSlot().Zeros(20).U16(5).U16(0);
        FormChunk& txtr = b.AddListChunk("TXTR");
        FormRecord& png = b.AddChunk("DAFL").Add();
        png.Bytes("\x89PNG....", 8);
        txtr.AddSlot().U32(1).Ref(png.Self());
        b.AddListChunk("SPRT").AddSlot().Str("spr_a").U32(0);
        b.AddCode("qvx_Script_a").UseVariable("x", 5).UseFunction("f").UseVariable("x");
        b.AddRawChunk("ROOM", {0, 0, 0, 0});
        FormObject parent;
        parent.name = "obj_parent";
        parent.events = {{3, 0, FormActions{0, false}}, {4, 1, FormActions{0, false}}, {2, 4, FormActions{0, true}}};
        parent.points = {{1.0f, 2.0f}};
        FormObject child;
        child.name = "obj_child";
        child.parent = 0;
        child.spriteWord = 0x80000003u;
        b.AddObjectChunk({parent, child});
        b.AddScriptChunk({{"scriptA", 0, false}});
        FormTimeLine tl;
        tl.moments = {{10, FormActions{0, false}}, {20, FormActions{0, true}}};
        b.AddTimeLineChunk({tl});
        FormSeeds_Write(folder, "seed_v" + std::to_string(version), b.Build());
    }
    // Sounds of both sound systems with their groups and sound data.
    for (uint64_t flags : {0x4u, 0x0u}) {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        FormOptions options;
        options.flags = flags;
        b.SetOptions(options);
        const std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        if (flags != 0) {
            b.AddSoundChunk({{"snd_a", 101, ".wav", "a.wav", 0, 1.0f, 0, 0, 0},
                             {"mu_b", 100, ".ogg", "b.ogg", 0, 0.5f, 0, 1, -1},
                             {"snd_c", 102, ".ogg", "c.ogg", 0, 1.0f, 0, 0, 1}});
            b.AddAudioGroupChunk({"audiogroup_default", "music"});
        } else {
            b.AddLegacySoundChunk({{"snd_a", 0, ".wav", "a.wav", 0, 1.0f, 0.0f, 1, 0},
                                   {"mu_b", 1, ".mp3", "b.mp3", 0, 1.0f, 0.0f, 1, -1}});
        }
        b.AddAudioDataChunk({wav, {'O', 'g', 'g', 'S', 0, 2}});
        FormSeeds_Write(folder, flags != 0 ? "seed_sounds" : "seed_legacy_sounds", b.Build());
    }
    FormBuilder old(8);
    old.SetGeneral(FormGeneral{});
    FormOptions o;
    o.oldLayout = true;
    o.oldWords = {{0, 1}, {8, 1}};
    old.SetOptions(o);
    FormSeeds_Write(folder, "seed_old_options", old.Build());
    return 0;
}
