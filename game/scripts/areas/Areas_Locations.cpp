// The two ends of a stay in a location and what is said and triggered on
// arrival: `areaGetSeed` gives each location a seed of its own per
// character, `areaCamFix` starts the camera on the spawn cell,
// `dunPrepareExitToMenu` clears the running game before the title menu,
// `areaCreateTriggers` puts the event trigger of a challenge area beside the
// spawn cell, and `areaGetIntroSpeech` has a player comment on a new area.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// ---- areaGetSeed

namespace {

constexpr int kSeedSlots = 4;
constexpr double kSeedMax = 9999999;

} // namespace

// argument0 the location. Its seed in the world-seed map; a location with
// none gets a draw in every player slot's map (an entry a slot already has
// stays), and the world-seed map is refreshed from slot 0 before the second
// look-up. A stored 0 is a seed like any other.
QVX_SCRIPT(areaGetSeed)
{
    auto log = [&](const Value& text) { CallScript(qvx_Script_debug_log_add, {text}); };
    log("Fetching location seed...");
    Value seed = Call(F::ds_map_find_value, {Global(G::worldseed), Arg(0)});
    if (Call(F::is_undefined, {seed}).IsTrue()) {
        StringBuilder warning;
        warning << "WARNING: Seed for location "
                << Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), Arg(0)})})
                << " was undefined, generating new";
        log(warning.Take());
        Call(F::randomize);
        for (int slot = 0; slot < kSeedSlots; ++slot) {
            const Value map = Global(G::playerseed).At(slot);
            Call(F::ds_map_add, {map, Arg(0), Call(F::irandom, {kSeedMax})});
        }
        CallScript(qvx_Script_worldSetSeed, {0});
        seed = Call(F::ds_map_find_value, {Global(G::worldseed), Arg(0)});
    }
    StringBuilder fetched;
    fetched << "\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4 FETCHED SEED: "
            << Call(F::string, {seed});
    log(fetched.Take());
    return seed;
}

// ---- areaCamFix, dunPrepareExitToMenu

// The camera centre on the player spawn cell.
QVX_SCRIPT_NO_VALUE(areaCamFix)
{
    Global(G::camx) = Global(G::spawnx).AsReal() * 32;
    Global(G::camy) = Global(G::spawny).AsReal() * 32;
}

// Covers the game with the transition screen, wakes every instance, stops
// the culling, clears the local players and the cached areas, and has the
// controller leave for the menu at its next alarm pass.
QVX_SCRIPT_NO_VALUE(dunPrepareExitToMenu)
{
    Global(G::transition) = 30;
    Global(G::generationstep) = 0;
    Global(G::gentext) = "Clearing...";
    Call(F::instance_activate_all);
    QVX_WITH(ids::object::SYSTEM) { Set(B::alarm, 1, 4); }
    Global(G::deactivate) = 0;
    CallScript(qvx_Script_multiPlayersClear);
    CallScript(qvx_Script_dungeonClearTemp);
}

// ---- areaCreateTriggers

// argument0 the area. The challenge areas 1000 to 1003 get their event
// trigger at a fixed offset from the spawn cell; other areas nothing.
QVX_SCRIPT_NO_VALUE(areaCreateTriggers)
{
    struct STrigger {
        int area;
        int object;
        double dy;
    };
    static constexpr STrigger kTriggers[] = {
        {1000, ids::object::trigger_spec_trap, 96},
        {1001, ids::object::trigger_spec_champ, -160},
        {1002, ids::object::trigger_spec_horde, 0},
        {1003, ids::object::trigger_spec_chest, 16},
    };
    const int area = ToInt(Trunc(ArgReal(0)));
    for (const STrigger& t : kTriggers) {
        if (t.area != area) continue;
        const Real x = Global(G::spawnx).AsReal() * 32 + 16;
        const Real y = Global(G::spawny).AsReal() * 32 + t.dy;
        Call(F::instance_create, {x, y, t.object});
        return;
    }
}

// ---- areaGetIntroSpeech

namespace {

// What each class says on its first visit of an area: Templar, Berserker,
// Warden, Warlock.
struct SIntroLines {
    int area;
    const char* lines[4];
};

constexpr SIntroLines kIntroLines[] = {
    {2, {"So it begins.", "So it begins.", "So it begins.", "So it begins."}},
    {5,
     {"The Light has not touched this place in a long time.", "I have a bad feeling about this...",
      "The air is suddenly much colder...", "I sense a strong presence in this chamber."}},
    {7,
     {"By the Light, this place will be purified!", "It's showtime.",
      "The corruption of this place originates from this very chamber...",
      "The dark energies of this place are beyond even me."}},
    {14,
     {"The Light will smite this dark soul!", "This Captain is in for a beating!",
      "Nature will gladly reclaim the Captain's bones.", "My first challenge, how riveting."}},
    {15,
     {"Something unholy lingers...", "Ugh! The smell!", "Something unnatural dwells here...",
      "Smells like home."}},
    {20,
     {"I shall lead the soldiers to victory!", "The Elven War... this will be fun.",
      "A much needed breath of fresh air!", "Ugh. It's too colorful around here."}},
    {29, {"The war ends here.", "Time to end this.", "A storm is coming.", "A storm is coming."}},
    {30,
     {"This is surely a trap.", "Show yourself, Elf!", "The wind carries hushed voices...",
      "It's too quiet here."}},
    {33,
     {"Another test of faith awaits me.", "I have a tough fight ahead of me.",
      "The trees speak of something ahead...", "A being of great power resides here..."}},
    {34,
     {"This place appears to be blessed by the Light...", "This is.. unexpected. Even for Elves.",
      "This garden seems to be highly magical...",
      "Fascinating... Could the Elves really have created this place?"}},
    {40,
     {"I will avenge the fallen.", "The Doctor will pay for his wickedness!",
      "This castle has fallen to great depravity.", "I believe I have a Doctor's appointment."}},
    {42,
     {"Strangely, I feel at home in these large halls.", "This castle is huge!",
      "I already miss the Elven forests.", "I wouldn't mind a castle of my own."}},
    {44,
     {"There is evil ahead.", "I wonder if there is treasure ahead...", "This place is.. eerie.",
      "Death is in the air."}},
    {46,
     {"The sanctity of these halls is long gone.", "This is a foul place.",
      "Many restless souls linger in these halls.", "I quite like it here."}},
    {47,
     {"Deception calls for vengeance.", "Your deception will bring your end.",
      "Poor man. Alas, he must be stopped.", "I knew I shouldn't have trusted that tool."}},
    {51,
     {"I am not alone...", "What's that noise?", "The stone walls are whispering...",
      "This room is under a dark spell..."}},
    {55,
     {"The Doctor will pay for his crimes!", "Wicked man, your end is nigh.",
      "The Doctor's experiments are a disgrace to nature.",
      "What a shame to have lost such a great mind to utter madness."}},
    {57,
     {"These cellars shall be purified.", "I hate spiders!", "Spiders.. the less appreciated part of nature.",
      "Oh, no. Spiders."}},
    {59,
     {"Something is watching.. and whispering.", "I should destroy all these foul experiments!",
      "I feel an eye upon me...", "I wonder what experiements were conducted here..."}},
    {100,
     {"Something foul lurks in these halls.", "The stench of this place is overwhelming!",
      "The air is thick with filth.", "Something foul awaits me in the next room..."}},
};

} // namespace

// argument0 the area, argument1 the speaker's class (1 to 4). The speaker
// says the area's line for its class; an area or class without one says
// nothing.
QVX_SCRIPT_NO_VALUE(areaGetIntroSpeech)
{
    const Real area = Trunc(ArgReal(0));
    const Real cls = Trunc(ArgReal(1));
    for (const SIntroLines& entry : kIntroLines) {
        if (area != Real(entry.area)) continue;
        for (int c = 1; c <= 4; ++c)
            if (cls == Real(c)) CallScript(qvx_Script_speechCreate, {entry.lines[c - 1]});
        return;
    }
}
