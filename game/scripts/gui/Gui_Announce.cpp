// Announcements: short texts shown one at a time at the top centre of the
// GUI layer, each for a number of steps with a fade over its last ten, and
// with a sound when it comes on screen. The queue is one flat list of four
// entries per announcement (text, steps, colour, sound; -4 is no sound),
// the one on screen first.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/support/Support_Script.h"

namespace {

constexpr double kNoSound = -4;
constexpr double kStartColour = 13824767;
constexpr int kEntries = 4;

} // namespace

namespace qvx_units {
using namespace qvx;

struct GuiAnnouncement : Script {
    using Script::Script;

    Value List() { return Global(G::announcementList).Get(); }

    // False when the text (as the queue holds it) is queued or showing
    // already.
    bool IsNew(const Value& key) { return Call(F::ds_list_find_index, {List(), key}).AsReal() == -1; }

    // Puts an announcement on screen: its steps and colour, its sound.
    void Show(const Value& steps, const Value& colour, const Value& sound)
    {
        Global(G::areaAnnounce) = steps;
        Global(G::announcementCol) = colour;
        if (sound.AsReal() != kNoSound) CallScript(qvx_Script_audioQueueSound, {sound, 100});
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE(announcementIni)
{
    Global(G::announcementList) = Call(F::ds_list_create);
    Global(G::areaAnnounce) = 0;
    Global(G::announcementCol) = kStartColour;
}

// announcementAdd(text, steps, colour, sound): behind those waiting; shown at
// once when none is showing. A text already queued is ignored.
QVX_SCRIPT_NO_VALUE(announcementAdd)
{
    GuiAnnouncement a(self, other, 0, nullptr);
    const Value key = Call(F::string, {Arg(0)});
    if (!a.IsNew(key)) return;
    if (!(Global(G::areaAnnounce).AsReal() > 0.5)) a.Show(Arg(1), Arg(2), Arg(3));
    Call(F::ds_list_add, {a.List(), key, Call(F::real, {Arg(1)}), Arg(2), Arg(3)});
}

// announcementOverride(text, steps, colour, sound): on screen at once in
// place of the one showing, which is not shown again.
QVX_SCRIPT_NO_VALUE(announcementOverride)
{
    GuiAnnouncement a(self, other, 0, nullptr);
    const Value key = Call(F::string, {Arg(0)});
    if (!a.IsNew(key)) return;
    a.Show(Arg(1), Arg(2), Arg(3));
    const Value entries[kEntries] = {key, Call(F::real, {Arg(1)}), Arg(2), Arg(3)};
    for (int i = 0; i < kEntries; ++i) Call(F::ds_list_set, {a.List(), i, entries[i]});
    CallScript(qvx_Script_debug_log_add, {Value("Inserteted announcement: ") + key});
}

QVX_SCRIPT_NO_VALUE(announcementClear)
{
    Call(F::ds_list_clear, {Global(G::announcementList)});
}

// Draws the announcement at the head of the queue and counts its time down;
// when it runs out the next one takes over with its steps, colour and sound.
// Time left over from a queue that was cleared is dropped: nothing is drawn
// and the next announcement starts afresh.
QVX_SCRIPT_NO_VALUE(GUIdrawAnnounce)
{
    if (!(Global(G::areaAnnounce).AsReal() > 0.5)) return;
    const Value list = Global(G::announcementList).Get();
    if (Call(F::ds_list_size, {list}).AsReal() < kEntries) {
        Global(G::areaAnnounce) = 0;
        return;
    }
    Call(F::draw_set_font, {Global(G::font).At(3)});
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {0});
    Call(F::draw_set_alpha, {Call(F::min, {Global(G::areaAnnounce).Get() / 10, 1})});
    const Value x = Global(G::guiWidth).Get() * 0.5, y = Global(G::guiscale).Get() * 32;
    CallScript(qvx_Script_draw_text_outline,
               {x, y, Call(F::ds_list_find_value, {list, 0}), Global(G::announcementCol), 1, 2000});
    Call(F::draw_set_alpha, {1});
    Global(G::areaAnnounce) -= Real(1);
    if (Global(G::areaAnnounce).AsReal() > 0.5) return;
    for (int i = 0; i < kEntries; ++i) Call(F::ds_list_delete, {list, 0});
    if (Call(F::ds_list_size, {list}).AsReal() > 0) {
        Global(G::areaAnnounce) = Call(F::ds_list_find_value, {list, 1});
        Global(G::announcementCol) = Call(F::ds_list_find_value, {list, 2});
        CallScript(qvx_Script_audioQueueSound, {Call(F::ds_list_find_value, {list, 3}), 100});
    }
}

// Part of the announcements' set; does nothing.
QVX_SCRIPT_NO_VALUE(dunMakeMinimap) {}
