// Applying the options map: `settingUpdate` copies it into the live settings
// (the game's globals, the binding arrays and the per-player gamepad
// settings); `settingSet` changes one setting from the option pages, with the
// effects that go with it, and applies the map again.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/settings/Settings.h"
#include "game/scripts/settings/Settings_Internal.h"
#include "game/scripts/system/System.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

#include <string_view>

namespace {

struct SCopy {
    qvx::G::GlobalSlot global;
    const char* key;
};

// The settings copied unchanged, in the order they are applied, before the
// display settings.
const SCopy kFirstCopies[] = {
    {qvx::G::GUImaxscale, "guimaxscale"},      {qvx::G::INVmaxscale, "invmaxscale"},
    {qvx::G::minimapScale, "mapscale"},        {qvx::G::mapiconscale, "mapiconscale"},
    {qvx::G::minimapOpacity, "mapopacity"},    {qvx::G::minimapmode, "mapmode"},
    {qvx::G::tagscale, "tagscale"},            {qvx::G::dmgnumscale, "damagenumberscale"},
    {qvx::G::txtscale, "txtscale"},            {qvx::G::targetmode, "targetmode"},
    {qvx::G::GUIinterpolation, "GUIinterpolation"}, {qvx::G::GUIopacity, "GUIopacity"},
    {qvx::G::playeronecontroller, "playeronecontroller"}, {qvx::G::autobelt, "autobelt"},
    {qvx::G::extendedItemInfo, "extendedItemInfo"}, {qvx::G::clicktomove, "clicktomove"},
    {qvx::G::stickytargeting, "stickytargeting"}, {qvx::G::advancedPathfinding, "advancedPathfinding"},
    {qvx::G::betterShadows, "betterShadows"},  {qvx::G::fullscreen, "fullscreen"},
    {qvx::G::windowedres, "winres"},
};

const SCopy kInterfaceCopies[] = {
    {qvx::G::showhiddenitems, "showhiddenitems"}, {qvx::G::buffDisplayMode, "buffdisplaymode"},
    {qvx::G::auto_inspect, "autoinspect"},        {qvx::G::cursorscale, "cursorscale"},
};

const SCopy kInspectionCopies[] = {
    {qvx::G::inspect_min_quality, "inspectquality"}, {qvx::G::inspect_filter_class, "inspectfilter"},
    {qvx::G::inspectAllToggle, "inspecttoggle"},     {qvx::G::inspectconsume, "inspectconsume"},
    {qvx::G::inspectmaterial, "inspectmaterial"},
};

const SCopy kDisplayCopies[] = {
    {qvx::G::showexactnumbers, "exactnums"},   {qvx::G::smoothcam, "smoothcam"},
    {qvx::G::ALTSYNC, "altsync"},              {qvx::G::light_brightness, "brightness"},
    {qvx::G::pethealthbar, "pethealthbar"},    {qvx::G::playerhealthbar, "playerhealthbar"},
    {qvx::G::enemyhealthbar, "enemyhealthbar"}, {qvx::G::playernametag, "nametags"},
    {qvx::G::petnametag, "petnametags"},       {qvx::G::noaffix, "noaffix"},
    {qvx::G::dmgnumfriendly, "friendlyhits"},  {qvx::G::healnumfriendly, "friendlyheals"},
    {qvx::G::dmgnumenemy, "enemyhits"},        {qvx::G::healnumenemy, "enemyheals"},
    {qvx::G::dotnum, "showdots"},              {qvx::G::critnum, "onlycrits"},
    {qvx::G::statustxt, "statustxt"},          {qvx::G::shortnum, "shortnum"},
    {qvx::G::bloodEffects, "bloodeffects"},    {qvx::G::screenshakeStr, "screenshake"},
};

// The emitters and the volume key of each, in the order their gains are set.
const SCopy kVolumes[] = {
    {qvx::G::emittermusic, "musicvolume"},       {qvx::G::emittersound, "soundvolume"},
    {qvx::G::emitterloot, "lootvolume"},         {qvx::G::emitterambience, "ambiencevolume"},
    {qvx::G::emitterspeech, "speechvolume"},
};

const char* const kDefaultAspect = "16:9";
const char* const kDefaultMusicFrequency = "Loop";

} // namespace

namespace qvx::settings {

struct Settings : OptionsMapScript {
    using OptionsMapScript::OptionsMapScript;

    // A setting the map lacks keeps its current value.
    void Copy(const SCopy& c)
    {
        const Value v = Map(c.key);
        if (!v.IsUndefined()) Global(c.global) = v;
    }

    // The pause before the next track, by the music-frequency name; a name
    // the table lacks waits as "Loop" does.
    void RestartMusicTimer()
    {
        Value steps = Call(F::ds_map_find_value, {Global(G::musicinterval), Global(G::musicfreq)});
        if (steps.IsUndefined())
            steps = Call(F::ds_map_find_value, {Global(G::musicinterval), kDefaultMusicFrequency});
        Global(G::musictimer) = steps;
    }

    // A binding the map lacks keeps its code.
    void CopyBinding(qvx::G::GlobalSlot array, const char* stem, int set)
    {
        const Value v = Map(Numbered(stem, set));
        if (!v.IsUndefined()) Global(array).SetAt(set, Call(F::real, {v}));
    }

    bool InRoom(std::initializer_list<int> rooms)
    {
        const Real here = GetReal(B::room);
        for (int r : rooms)
            if (here == r) return true;
        return false;
    }

    void Update()
    {
        const Value controllerBefore = Global(G::playeronecontroller).Get();

        // The world scale limit is never below 2.
        const Value world = Map("worldmaxscale");
        if (world.IsReal()) Global(G::worldmaxscale) = world.AsReal() > 2 ? world : Value(2);
        for (const SCopy& c : kFirstCopies) Copy(c);

        // The aspect ratio: a name the table does not know is taken as 16:9.
        Global(G::ASPECTSTRING) = Map("winasp");
        Global(G::ASPECT) = Call(F::ds_map_find_value, {Global(G::ASPECTDATA), Global(G::ASPECTSTRING)});
        if (Global(G::ASPECTSTRING).Get().IsUndefined() || Global(G::ASPECT).Get().IsUndefined()) {
            CallScript(qvx_Script_debug_log_add, {"UNKNOWN ASPECT RATIO!! SET TO 16:9"});
            Global(G::ASPECT) = Call(F::ds_map_find_value, {Global(G::ASPECTDATA), kDefaultAspect});
            Global(G::ASPECTSTRING) = kDefaultAspect;
        }

        for (const SCopy& c : kInterfaceCopies) Copy(c);
        const Value delay = Map("tooltipdelay");
        if (!delay.IsUndefined()) {
            Global(G::tooltipDelay) = Value(60) * delay;
            for (int p = 0; p < 4; ++p) Global(G::tooltipTime).SetAt(p, Global(G::tooltipDelay).Get());
        }

        for (const SCopy& c : kInspectionCopies) Copy(c);
        if (!Global(G::inspectAllToggle).Get().IsTrue())
            for (int p = 0; p < 4; ++p) Global(G::inspectAllForce).SetAt(p, 0);

        for (const SCopy& c : kDisplayCopies) Copy(c);

        Copy({G::musicfreq, "musicfreq"});
        RestartMusicTimer();

        for (const SCopy& v : kVolumes) {
            const Value gain = Map(v.key);
            if (!gain.IsUndefined()) Call(F::audio_emitter_gain, {Global(v.global), gain});
        }

        if (!InRoom({ids::gameroom, ids::restroom}) &&
            Call(F::window_get_fullscreen) != Global(G::fullscreen).Get())
            CallScript(qvx_Script_fullscreenSet, {Global(G::fullscreen)});

        for (int p = 0; p < 4; ++p)
            for (const SPadSetting& s : kPadSettings) {
                const Value v = Map(Numbered(s.mapStem, p));
                if (!v.IsUndefined()) Global(s.array).SetAt(p, v);
            }

        CopyBinding(G::btnForceAttack, "btnForceAttack", 0);
        CopyBinding(G::btnForceMove, "btnForceMove", 0);
        for (int set = 0; set <= 4; ++set)
            for (const SBindingKey& b : kBindingKeys)
                if (b.onGamepad) CopyBinding(b.array, b.stem, set);

        const bool changed = Global(G::playeronecontroller).Get() != controllerBefore;
        const bool startRoom = InRoom({ids::bootroom, ids::introroom, ids::brightroom});
        if (Global(G::playeronecontroller).Get().AsReal().d >= 1) {
            // A gamepad player has the mouse out of the way.
            if (!startRoom) Call(F::window_mouse_set, {0, 0});
        } else if (changed && !startRoom) {
            Call(F::window_mouse_set, {Call(F::window_get_width) / Real(2), Call(F::window_get_height) / Real(2)});
        }

        // The notice of the changed control mode, shown once.
        if (changed && !InRoom({ids::gameroom, ids::restroom})) {
            QVX_WITH(ids::obj_controllers_popup) { Call(F::instance_destroy); }
            Call(F::instance_create, {Get(B::x), Get(B::y), ids::obj_controllers_popup});
        }
    }

    void Set(const Value& key, Value value)
    {
        const std::string_view k = key.IsString() ? key.Text() : "";
        if (k == "musicfreq") {
            Global(G::musicfreq) = value;
            RestartMusicTimer();
        } else if (k == "soundvolume" || k == "musicvolume" || k == "speechvolume" || k == "ambiencevolume" ||
                   k == "lootvolume") {
            for (const SCopy& v : kVolumes)
                if (k == v.key) Call(F::audio_emitter_gain, {Global(v.global), value});
        } else if (k == "enablemusic") {
            if (value.IsTrue()) {
                if (!Map("enablemusic").IsTrue()) {
                    Store("enablemusic", 1);
                    CallScript(qvx_Script_audioSetMusic,
                               {CallScript(qvx_Script_areaGetMusic, {Global(G::worldlocation)})});
                }
            } else {
                Global(G::nextmusic) = -4;
                Call(F::audio_stop_sound, {Global(G::currentmusic)});
            }
        } else if (k == "worldmaxscale") {
            // The larger of the value and 2; the value itself on a tie.
            if (!value.IsReal() || value.AsReal() < 2) value = 2;
        } else if (k == "playeronecontroller") {
            if (value.IsTrue()) Store("clicktomove", 0);
        } else if (k == "clicktomove") {
            if (value.IsTrue()) Store("playeronecontroller", 0);
        } else if (k == "winasp") {
            const Value aspect = Call(F::string, {value});
            const std::string_view a = aspect.Text();
            Store("winres", a == "4:3" ? "800x600" : a == "16:10" ? "1280x800" : "1280x720");
            Global(G::windowedres) = Map("winres");
        } else if (k == "altsync") {
            if (value.AsReal() == 1) Store("vsync", 1);
            Call(F::display_reset, {0, Map("vsync")});
        } else if (k == "vsync") {
            if (value.AsReal() == 0) Store("altsync", 0);
            Call(F::display_reset, {0, value});
        }

        Call(F::ds_map_set, {Global(G::optionmap), Call(F::string, {key}), value});
        CallScript(qvx_Script_settingUpdate);

        const bool windowKey = k == "winres" || k == "fullscreen";
        const bool rebuild = k == "winasp" || (windowKey && InRoom({ids::menuroom}) &&
                                               !Call(F::window_get_fullscreen).IsTrue());
        if (rebuild) {
            CallScript(qvx_Script_resolutionFix, {0, 0, Map("fullscreen")});
            CallScript(qvx_Script_menuSetState, {9});
        }
    }
};

} // namespace qvx::settings

// The options map into the live settings.
QVX_SCRIPT_NO_VALUE(settingUpdate)
{
    qvx::settings::Settings(self, other, 0, nullptr).Update();
}

// settingSet(key, value): one setting changed, with its effects, then the
// map applied again.
QVX_SCRIPT_NO_VALUE(settingSet)
{
    qvx::settings::Settings(self, other, 0, nullptr).Set(Arg(0), Arg(1));
}
