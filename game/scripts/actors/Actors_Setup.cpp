// An actor's life cycle: the state every fighting creature starts with, the
// release of what it owns when destroyed, the spawn animation, the
// collision boxes, and the predicates that say whether an instance is an
// actor and whether it may be targeted.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;

using actors::kNoone;
constexpr int kDsTypeMap = 1;
constexpr int kDsTypeGrid = 5;

} // namespace

namespace qvx_units {

using namespace qvx;

struct ActorSteps : Script {
    using Script::Script;

    bool IsPlayer() { return GetReal(B::object_index) == ids::object::obj_player; }
    void SetAll(std::initializer_list<I::InstanceSlot> slots, const Value& v)
    {
        for (I::InstanceSlot s : slots) Self(s) = v;
    }
};

} // namespace qvx_units

// The state of a new actor; player characters keep their player number and
// own no stat map, every other actor is registered in the monster list.
QVX_SCRIPT(actorIniDefaults)
{
    qvx_units::ActorSteps steps(self, other, 0, nullptr);
    CallScript(qvx_Script_pathfinding_ini);
    steps.SetAll({I::invulnerable, I::aggro, I::lastframe, I::exploding, I::maxexplode, I::pain, I::trigpain,
                  I::healer, I::peaceful, I::bleedproc, I::bleeddmg, I::bleeddur, I::spawnforce},
                 0);
    Self(I::spawned) = 1;
    Self(I::name) = "";
    steps.SetAll({I::stunned, I::stunduration, I::anomalyBoss, I::iselite, I::collided, I::blockrate, I::blockdmg,
                  I::spoken},
                 0);
    Set(B::depth, -GetReal(B::y).d);

    const bool player = steps.IsPlayer();
    if (!player) {
        const Value map = Call(F::ds_map_create);
        Self(I::statmap) = map;
        Call(F::ds_map_set, {map, 98, 0});
        Call(F::ds_map_set, {map, 59, 1.7});
        Call(F::ds_map_set, {map, 67, 0});
        Self(I::ID) = -1;
    } else {
        Self(I::statmap) = kNoone;
    }

    Self(I::auraEffect).SetAt(10, 0);
    for (int i = 0; i < 10; ++i) Self(I::auraEffect).SetAt(i, 0);
    Self(I::auraCur) = 0;
    Self(I::auraCol) = 16777215;
    Self(I::auraRot) = 0;
    Self(I::auraImg) = 0;
    Self(I::isboss) = 0;
    Set(B::alarm, 90, 8);

    if (Call(F::shader_is_compiled, {ids::shader::shader_lerp}).IsTrue())
        Self(I::colour_to_find) = Call(F::shader_get_uniform, {ids::shader::shader_lerp, "f_Colour1"});
    if (Call(F::shader_is_compiled, {ids::shader::shader_colorswap}).IsTrue()) {
        const Value shader = ids::shader::shader_colorswap;
        Self(I::shd_basecolor) = Call(F::shader_get_uniform, {shader, "colorIn"});
        Self(I::shd_swapcolor) = Call(F::shader_get_uniform, {shader, "colorOut"});
        Self(I::shd_colorTolerance) = Call(F::shader_get_uniform, {shader, "colorTolerance"});
        Self(I::shd_blend) = Call(F::shader_get_uniform, {shader, "blend"});
        const Value colour = Call(F::make_color_rgb, {72, 137, 41});
        Self(I::my_color) = colour;
        Self(I::mod_color) = colour;
        Self(I::my_huetol) = 0.04;
        Self(I::my_sattol) = 0.8;
        Self(I::my_valtol) = 0.8;
    }

    steps.SetAll({I::hover, I::static_, I::mf, I::leech, I::thorns, I::thornscooldown, I::superspells}, 0);
    Self(I::sprite_idle) = ids::sprite::spr_zombie_idle_2;
    Self(I::sprite_move) = ids::sprite::spr_zombie_run_2;
    Self(I::sprite_attack) = ids::sprite::spr_zombie_idle_2;
    Self(I::sprite_death) = ids::sprite::spr_zombie_idle_2;
    Self(I::sprite_special) = kNoone;
    Self(I::sprite_spawn) = ids::sprite::spr_zombie_spawn;
    Self(I::critrate) = 3;

    const Value buff = Call(F::ds_grid_create, {30, 7});
    Self(I::buff) = buff;
    Call(F::ds_grid_clear, {buff, 0});

    for (int i = 15; i >= 0; --i) {
        Self(I::myMod).SetAt(i, 0);
        Self(I::modCooldown).SetAt(i, 0);
    }
    for (int r = 9; r >= 0; --r) {
        for (int c = 0; c < 4; ++c) Self(I::mySkill).SetAt(r, c, 0);
        Self(I::mySkill).SetAt(r, 4, kNoone);
    }
    Self(I::mySkill).SetAt(0, 0, ids::object::spell_strike);
    Self(I::mySkill).SetAt(0, 1, 1);
    Self(I::mySkill).SetAt(0, 2, 0);
    Self(I::mySkill).SetAt(0, 3, 0);
    Self(I::mySkill).SetAt(0, 4, Value(Self(I::sprite_attack)));

    Self(I::follower) = 0;
    Self(I::papi) = Get(B::id);
    Self(I::returning) = 0;
    Self(I::returndist) = 300;
    Self(I::casting) = 0;
    Self(I::myspell) = kNoone;
    Self(I::dmg) = 2;
    Self(I::def_alpha) = 1;
    Set(B::mask_index, ids::sprite::mask_pathfinding_ai);
    CallScript(qvx_Script_lightIni, {0, 128, 16777215, 1, 0});

    const Value x = Get(B::x);
    const Value y = Get(B::y);
    Self(I::friend_) = 4;
    Self(I::foe) = 5;
    Self(I::minion) = 0;
    Self(I::path_update) = 1;
    Self(I::pathx) = x;
    Self(I::pathy) = y;
    Self(I::level) = 0;
    Self(I::orshift) = -15;
    steps.SetAll({I::pathpos, I::move, I::movemanual}, 0);
    Self(I::xto) = x;
    Self(I::yto) = y;
    Self(I::reactiontime) = -15;
    Self(I::reaction) = Call(F::irandom, {-15});
    steps.SetAll({I::provoked, I::provoketime}, 0);
    Self(I::haste) = 1;
    steps.SetAll({I::attackanim, I::moveanim, I::idleanim, I::deathanim, I::pulled, I::pulldist, I::pulltraveled}, 0);
    Self(I::pullx) = x;
    Self(I::pully) = y;
    steps.SetAll({I::knockback, I::knockdist, I::knocktraveled, I::knocky, I::knockdir, I::knockcd, I::isclose,
                  I::flee, I::fleeTime, I::evade, I::evadeTime, I::evasion},
                 0);
    Self(I::chasemax) = 600;
    Self(I::chasetime) = 600;
    Self(I::canchase) = 1;
    steps.SetAll({I::slowAm, I::slowTime}, 0);

    if (!player) Call(F::ds_list_add, {Global(G::list_monsters), Get(B::id)});

    Self(I::walkmin) = 30;
    Self(I::walkmax) = 60;
    Self(I::walkspd) = 2;
    CallScript(qvx_Script_collision_ini, {6, 6, 6, 16, 16});

    steps.SetAll({I::spawning, I::spawnanimy, I::chase, I::running}, 0);
    Self(I::moveSpeed) = 2;
    Self(I::moveAcc) = 0.2;
    steps.SetAll({I::prevdir, I::idling, I::walk, I::attacking}, 0);
    Self(I::target) = kNoone;
    Self(I::targeted) = 0;
    Self(I::prefdist) = 10;
    Self(I::SPEED) = 0;
    Self(I::LOS) = 128;
    Self(I::canAttack) = 1;
    Self(I::attackCooldown) = 30;
    Self(I::walkx) = x;
    Self(I::walky) = y;
    Self(I::hp) = 10;
    Self(I::maxhp) = 10;
    Self(I::stamina) = 10;
    Self(I::maxstamina) = 10;
    steps.SetAll({I::absorb, I::maxabsorb, I::death}, 0);
    Self(I::scale) = 1;
    steps.SetAll({I::knocks, I::knockstr, I::ranged, I::tumble, I::hurt, I::healed, I::xtar, I::ytar}, 0);
    Self(I::tar) = kNoone;
    steps.SetAll({I::ischampion, I::isunique}, 0);
    Self(I::name) = "";
    Self(I::txt) = "";
    Self(I::canmove) = 1;
    steps.SetAll({I::monsterType, I::monsterVariety}, 0);
    return 0;
}

// Unregisters a destroyed actor and frees what it owns; tolerates what is
// already gone.
QVX_SCRIPT(actorClear)
{
    if (!qvx_units::ActorSteps(self, other, 0, nullptr).IsPlayer()) {
        const Value list = Value(Global(G::list_monsters));
        const Value at = Call(F::ds_list_find_index, {list, Get(B::id)});
        if (at.AsReal() != -1) Call(F::ds_list_delete, {list, at});
        if (Call(F::ds_exists, {Self(I::statmap), kDsTypeMap}).IsTrue())
            Call(F::ds_map_destroy, {Self(I::statmap)});
    }
    if (Call(F::ds_exists, {Self(I::buff), kDsTypeGrid}).IsTrue()) Call(F::ds_grid_destroy, {Self(I::buff)});
    CallScript(qvx_Script_pathfinding_clear_path);
    return 0;
}

// Puts a new monster into its spawn animation: untargetable until the
// animation ends, facing left or right at random.
QVX_SCRIPT(actorSetSpawning)
{
    Self(I::spawned) = 0;
    Self(I::invulnerable) = 1;
    Self(I::sprite_spawn) = Arg(0);
    Set(B::sprite_index, Arg(0));
    Set(B::image_speed, Arg(1));
    Set(B::image_index, 0);
    Set(B::image_xscale, Call(F::choose, {-1, 1}));
    StringBuilder b;
    b << "sprite = " << Call(F::string, {Get(B::sprite_index)}) << ", speed= "
      << Call(F::string, {Get(B::image_speed)});
    CallScript(qvx_Script_debug_log_add, {b.Take()});
    return 0;
}

// An existing instance of the actor family that is not a breakable.
QVX_SCRIPT(isActor)
{
    if (!Call(F::instance_exists, {Arg(0)}).IsTrue()) return 0;
    Real answer = 0;
    QVX_WITH(ToInt(ArgReal(0)))
    {
        const Value object = Get(B::object_index);
        answer = Call(F::object_is_ancestor, {object, ids::object::actor}).IsTrue() &&
                         !Call(F::object_is_ancestor, {object, ids::object::BREAKABLE}).IsTrue()
                     ? 1
                     : 0;
        break;
    }
    return answer;
}

// The first instance argument0 names, if an actor that is alive, not
// exploding, not invulnerable and spawned (tested in that order); 0 when it
// names none.
QVX_SCRIPT(actorTargetable)
{
    QVX_WITH(ToInt(ArgReal(0)))
    {
        if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) return 0;
        if (Self(I::death).AsReal() > 0.5) return 0;
        if (Self(I::exploding).AsReal() > 0.5) return 0;
        if (Self(I::invulnerable).AsReal() > 0.5) return 0;
        if (Trunc(Self(I::spawned).AsReal()) < 1) return 0;
        return 1;
    }
    return 0;
}

// The movement collision box and the hit box (half extents; the hit box's
// centre lies hitbox_y above the position).
QVX_SCRIPT(collision_ini)
{
    Self(I::boundary_width) = Arg(0);
    Self(I::boundary_height) = Arg(1);
    Self(I::hitbox_width) = Arg(2);
    Self(I::hitbox_height) = Arg(3);
    Self(I::hitbox_y) = Arg(4);
    return 0;
}
