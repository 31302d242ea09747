// A fixture for the buff procs on hurt, block, cast, heal and death: the
// on-hit fixture's actors, players, talents and rolls, with the scripts
// called as their callers call them and readers for the buffs they leave.
#pragma once

#include <string>
#include <vector>

#include "game/ProcsHitFixture.h"
#include "game/scripts/skills/SkillsCast.h"

class ProcsBuffTest : public ProcsHitTest {
protected:
    void SetUp() override
    {
        ProcsHitTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playerInstance).SetAt(p, -4);
            SetStat(p, 68, 1);    // Reach: ranges as the skill tables give them
        }
    }
    // Player `number` as the party knows it.
    CObjectInstance* Member(int number, float x = 100, float y = 100)
    {
        CObjectInstance* hero = Player(number, x, y);
        Global(qvx::G::playerInstance).SetAt(number, hero->id);
        return hero;
    }
    // The hit of `damage` on the victim as actorDamage hands it over (the
    // victim running it as both instances); the damage left.
    double Hurt(CObjectInstance* victim, double damage, double element = 0, CObjectInstance* source = nullptr,
                CObjectInstance* attacker = nullptr)
    {
        const double src = source != nullptr ? source->id : -4;
        const double by = attacker != nullptr ? attacker->id : src;
        return RunAs(victim, victim, qvx_Script_buffOnHurt, {victim->id, src, damage, by, element}).AsReal().d;
    }
    void Cast(CObjectInstance* caster, double skill) { RunAs(caster, caster, qvx_Script_buffOnCast, {caster->id, skill}); }
    void Death(CObjectInstance* dying) { RunAs(dying, dying, qvx_Script_buffOnDeath, {dying->id, -4, 0, -4}); }

    // The skill's element in the skill table.
    void SetElement(double skill, double element)
    {
        CallBuiltin("ds_grid_set", {Global(qvx::G::skillIndex), skill, 2, element});
    }

    bool Has(CObjectInstance* actor, double buff) { return CallScript("hasBuff", {buff}, actor).IsTrue(); }
    double ValueOf(CObjectInstance* actor, double buff) { return CallScript("valueBuff", {buff}, actor).AsReal().d; }
    double TimeOf(CObjectInstance* actor, double buff) { return CallScript("timeBuff", {buff}, actor).AsReal().d; }
    // A skill number for player `player` (or -1), as the scripts ask it.
    double Number(const char* getter, qvx::Args args) { return CallScript(getter, args).AsReal().d; }

    void ClearSounds()
    {
        for (int i = 0; i < 3; ++i) CallBuiltin("ds_list_clear", {Global(qvx::G::soundqueue).At(i)});
    }
    size_t SoundCount(int sound)
    {
        size_t n = 0;
        for (const auto& q : Queued())
            if (q.first == sound) ++n;
        return n;
    }
    // Every instance of the object.
    std::vector<CObjectInstance*> All(const char* object)
    {
        std::vector<CObjectInstance*> out;
        for (int i = 0; i < Count(object); ++i)
            out.push_back(Instance(CallBuiltin("instance_find", {ObjectIndex(object), i})));
        return out;
    }
};
