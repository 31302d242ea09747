// Floating numbers: a hit, heal or pickup shown as a short-lived number or
// word that rises (static style) or is thrown up in an arc (thrown style)
// from the caller and fades. The floatNum object's own events animate,
// cap and destroy it; this script places it and sets it up.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// floatNumCreate(colour, text, big, style, owner): the new instance's id, or
// no value while floating numbers are switched off.
QVX_SCRIPT(floatNumCreate)
{
    if (!(Global(G::dmgnumscale).AsReal() > 0.5)) return Value();

    const Value actor = CallScript(qvx_Script_isActor, {Get(B::id)});
    const Value h = actor.IsTrue() ? Get(B::sprite_height) : actor;
    const Value id = Call(F::instance_create, {Get(B::x), Get(B::y) - h, ids::object::floatNum});

    const Value colour = Arg(0);
    const Value text = Arg(1);
    const Real big = ArgReal(2);
    const bool thrown = ArgReal(3) > 0.5;
    const Value owner = Arg(4);
    QVX_WITH(ToInt(id.AsReal()))
    {
        Self(I::papi) = owner;
        if (thrown) {
            Set(B::speed, 5.5);
            const Value left = Call(F::random_range, {75, 85});
            const Value right = Call(F::random_range, {100, 110});
            Set(B::direction, Call(F::choose, {left, right}));
            Set(B::gravity, 0.2);
            Set(B::gravity_direction, 270);
            Self(I::life) = 40;
            Set(B::alarm, Self(I::life), 0);
            Self(I::scale) = 1;
            Set(B::x, Get(B::x) + (Call(F::irandom, {6}) - 3));
            Set(B::y, Get(B::y) + (Call(F::irandom, {6}) - 3));
        } else {
            Self(I::life) = 50;
            Set(B::alarm, Self(I::life), 0);
            Self(I::scale) = 1 - big;
            Self(I::doscale) = big;
            Set(B::speed, 0.8);
            Set(B::direction, 90);
            Set(B::y, Get(B::y) - Call(F::irandom_range, {32, 48}));
            Set(B::x, Get(B::x) + Call(F::irandom_range, {-12, 12}));
        }

        Self(I::numtext) = Call(F::string, {text});
        Self(I::realval) = Call(F::real, {text});
        // A number (no letters) is regrouped from its digits; one "+" goes
        // back in front when it had any.
        const Value letters = Call(F::string_letters, {Self(I::numtext)});
        if (letters.Text() != nullptr && letters.Text()[0] == '\0') {
            const bool plus = Call(F::string_count, {"+", Self(I::numtext)}).AsReal() > 0.5;
            const Value bare = Call(F::string_replace_all, {Self(I::numtext), "+", ""});
            Self(I::numtext) = Global(G::shortnum).Get().IsTrue() ? CallScript(qvx_Script_string_shortnum, {bare})
                                                                  : CallScript(qvx_Script_string_thousands, {bare});
            if (plus) Self(I::numtext) = Value("+") + Self(I::numtext);
        }

        Self(I::col) = colour;
        Self(I::numfont) = Global(G::font).At(big > 0.5 ? 1 : 0);
        Self(I::tarscale) = big * 0.5 + 1;
    }
    return id;
}
