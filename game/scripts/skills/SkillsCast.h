// Scripts the casting files call besides their own: the skill getters, the
// player cooldowns, and the effect and hook scripts a cast runs.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(skillOnCooldown);
QVX_DECLARE_SCRIPT(skillGetCooldown);
QVX_DECLARE_SCRIPT(playerGetSkillCooldown);
QVX_DECLARE_SCRIPT(skillGetDefault);

QVX_DECLARE_SCRIPT(skillGetCost);
QVX_DECLARE_SCRIPT(skillGetType);
QVX_DECLARE_SCRIPT(skillGetAnimation);
QVX_DECLARE_SCRIPT(skillGetStationary);
QVX_DECLARE_SCRIPT(skillGetObject);
QVX_DECLARE_SCRIPT(skillGetElement);
QVX_DECLARE_SCRIPT(skillGetGroup);
QVX_DECLARE_SCRIPT(skillGetHitsound);
QVX_DECLARE_SCRIPT(skillIsCompanion);
QVX_DECLARE_SCRIPT(skillGetCompanion);
QVX_DECLARE_SCRIPT(skillIsBleed);
QVX_DECLARE_SCRIPT(skillGetSlot);
QVX_DECLARE_SCRIPT(spellGetLevel);
QVX_DECLARE_SCRIPT(skillGetDamage);
QVX_DECLARE_SCRIPT(spellCheckSpecialCost);
QVX_DECLARE_SCRIPT(spellConsumeSpecialCost);

QVX_DECLARE_SCRIPT(skillIsMastery);
QVX_DECLARE_SCRIPT(skillGetMasteryCooldown);
QVX_DECLARE_SCRIPT(skillSetAndDoEffects);
QVX_DECLARE_SCRIPT(buffOnCast);
QVX_DECLARE_SCRIPT(playerPassiveOnCast);
QVX_DECLARE_SCRIPT(playerGetWeapon);
QVX_DECLARE_SCRIPT(playerSetSpells);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);

#include <optional>

// A script that may leave the caller's result as it was: its body returns
// std::optional<Value>, and no value means the result is not written.
#define SKILLSCAST_SCRIPT_OPTIONAL(Base, name)                                                                   \
    namespace qvx_units {                                                                                        \
    using namespace ::qvx;                                                                                       \
    struct Script_##name final : Base {                                                                         \
        using Base::Base;                                                                                        \
        std::optional<::qvx::Value> Run();                                                                       \
    };                                                                                                           \
    }                                                                                                            \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        std::optional<::qvx::Value> value = qvx_units::Script_##name(self, other, argc, args).Run();             \
        if (!value) return result;                                                                               \
        return ::qvx::Script::Return(result, std::move(*value));                                                 \
    }                                                                                                            \
    static const ::qvx::CodeRegistrar qvx_registrar_Script_##name("qvx_Script_" #name, &qvx_Script_##name);     \
    std::optional<::qvx::Value> qvx_units::Script_##name::Run()
