// The numbers a skill instance hands to the instances it makes (arrows of a
// volley, meteors, orbs, bolts, traps): run inside a with block over the new
// child, they copy from the other instance (the skill) into the current one.
#include "game/support/Support_Script.h"

namespace {

// In the order they are copied.
constexpr qvx::I::InstanceSlot kSkillsTransferGeneral[] = {
    qvx::I::dmg,     qvx::I::tar,      qvx::I::papi,  qvx::I::crit,
    qvx::I::element, qvx::I::hitsound, qvx::I::range, qvx::I::level,
};
constexpr qvx::I::InstanceSlot kSkillsTransferArrow[] = {
    qvx::I::passthrough,
    qvx::I::passchance,
    qvx::I::stagger,
    qvx::I::passdamage,
};

} // namespace

namespace qvx_units {

class SkillsTransferCopy : public Script {
public:
    using Script::Script;

protected:
    template <size_t N>
    void Copy(const I::InstanceSlot (&slots)[N])
    {
        for (I::InstanceSlot slot : slots) Self(slot) = Other(slot).Get();
    }
};

} // namespace qvx_units

// Damage, target kind, owner, critical chance, element, hit sound, range
// and level.
QVX_SCRIPT_NO_VALUE_ON(SkillsTransferCopy, skillTransferStats) { Copy(kSkillsTransferGeneral); }

// What an arrow pierces and staggers with.
QVX_SCRIPT_NO_VALUE_ON(SkillsTransferCopy, arrowTransferStats) { Copy(kSkillsTransferArrow); }
