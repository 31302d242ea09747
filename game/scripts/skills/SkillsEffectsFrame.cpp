// skillSetAndDoEffects(effects, skill, player): what a player's new skill
// instance gets the moment it is cast. It runs on the skill instance (self)
// with the caster as other: buff, aura and companion skills first reach their
// buff and companion logic, then the set-up pass, the effect pass and the
// closing section run in that order, each choosing its case by the player's
// class and the skill id.
#include <vector>

#include "Files/Run/Run_Instance.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/scripts/skills/SkillsEffects.h"
#include "game/scripts/skills/SkillsGet_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

struct SkillsEffectsFrameUnit : qvx::Script {
    using Script::Script;

    // The shared buff step, whatever the effects flag: an aura reaches every
    // player at the caster's level of it; a companion skill goes to the
    // caster's companions; a buff skill buffs the caster.
    void BuffStep(const qvx::Value& casterId)
    {
        const qvx::Value skill = Arg(1);
        const qvx::Value player = Arg(2);
        const bool qualifies = CallScript(qvx_Script_skillIsBuff, {skill}).IsTrue() ||
                               CallScript(qvx_Script_skillIsAura, {skill}).IsTrue() ||
                               CallScript(qvx_Script_skillIsCompanion, {skill}).IsTrue();
        if (!qualifies) return;
        if (CallScript(qvx_Script_skillIsAura, {skill}).IsTrue()) {
            QVX_WITH(qvx::ids::object::obj_player) CallScript(qvx_Script_skillApplyBuff, {skill, player});
            return;
        }
        const bool companion = CallScript(qvx_Script_skillIsCompanion, {skill}).IsTrue();
        QVX_WITH(qvx::ToInt(qvx::Trunc(casterId.AsReal())))
        {
            CallScript(companion ? qvx_Script_skillCompanionUse : qvx_Script_skillApplyBuff, {skill, player});
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(SkillsEffectsFrameUnit, skillSetAndDoEffects)
{
    const Value flag = Arg(0);
    const Value skill = Arg(1);
    const Value player = Arg(2);
    Value casterId = -4;
    if (other != nullptr) casterId = GetOf(other, B::id);
    const Value crit = CallScript(qvx_Script_statGet, {player, 25});
    const Value cls = Global(G::playerclass).At(ToInt(Trunc(player.AsReal())));

    BuffStep(casterId);

    // The passes read the script's own arguments through the call record.
    std::vector<ScriptValue*> args;
    for (int n = 0; n < ArgCount(); ++n) args.push_back(const_cast<ScriptValue*>(ArgRaw(n)));
    const SkillEffectsCall call{self,
                                other,
                                static_cast<int>(args.size()),
                                args.data(),
                                flag.AsReal() > 0.5,
                                ToInt(Trunc(skill.AsReal())),
                                player,
                                casterId,
                                crit,
                                ToInt(Trunc(cls.AsReal()))};
    SkillEffects_SetUpPass(call);
    SkillEffects_EffectPass(call);
    SkillEffects_Closing(call);
}
