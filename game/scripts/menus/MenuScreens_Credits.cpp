// The rolling credits: creditsIni lays the texts out once at start-up,
// creditsStart and creditsRoll move them up one GUI pixel a step until the
// last section has risen into view, creditsDraw draws them over a dark
// backdrop. Any key, mouse button or pad button returns to the title page.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kCreditsSections = 5;
constexpr int kCreditsHeading = 3965650, kCreditsText = 12540466;
constexpr double kCreditsHeadingGap = 4, kCreditsTextGap = 22, kCreditsWidth = 600, kCreditsTitleWidth = 9999;

struct CreditSection {
    const char* title;
    const char* column0;
    const char* column1;
    int align0, align1;
    double x0, x1;
};

const CreditSection kCreditsSectionTable[kCreditsSections] = {
    {"Quorvanth#A Game by", "Ilse Varnholm", "", 1, 1, 0, 0},
    {"Music by", "Teodor Aamlid", "", 1, 1, 0, 0},
    {"Thanks to", "Marit Solheim#Piet Vandersloot#Oona Kestrel#Bram Lindqvist#Corin Hale#Yuna Okabe",
     "Music & SFX#Voice Acting#Voice Acting#Voice Acting#Art#Art", 0, 2, 150, -150},
    {"",
     "Anke Moll - Davor Ruric - Elin Strand#Farid Nasser - Greta Holm - Hugo Ferreira#"
     "Ines Laurent - Jonas Weil - Kaia Brekke#Lars Odegaard - Mina Sato - Nils Arvidsson#"
     "Olga Petrova - Pavel Dusek - Quinn Harlow#Rosa Lindt - Soren Kjaer - Tilde Navarro#"
     "Ugo Bertoli - Vera Kalnins - Wim Jansen#Xenia Rudd - Yorick Baal - Zora Milic#"
     "Aldo Fenn - Birte Lund - Cato Rhee#Dagny Voss - Emil Tarn - Frida Oy#"
     "Gunnar Brix - Hella Quist - Ivo Stamm#Jorun Teig - Kirsi Aho - Leif Moen#Maja Rask - Noor Vahl",
     "", 1, 1, 0, 0},
    {"",
     "Thank you for playing.##Every hero who walked these halls#helped to make them.##"
     "The world was built by many hands,#and kept alive by yours.##"
     "Rest at the fire, and come back soon.##See you in the Quorvanth.##Farewell.",
     "", 1, 1, 0, 0},
};

} // namespace

QVX_SCRIPT_NO_VALUE(creditsIni)
{
    Global(G::ctefont) = Global(G::font).At(1);
    Global(G::ctfont) = Global(G::font).At(1);
    for (int i = 0; i < kCreditsSections; ++i) {
        const CreditSection& s = kCreditsSectionTable[i];
        Global(G::creditsAlign).SetAt(i, 0, s.align0);
        Global(G::creditsAlign).SetAt(i, 1, s.align1);
        Global(G::creditsX).SetAt(i, 0, s.x0);
        Global(G::creditsX).SetAt(i, 1, s.x1);
        Global(G::creditTitle).SetAt(i, s.title);
        Global(G::creditTxt).SetAt(i, 0, s.column0);
        Global(G::creditTxt).SetAt(i, 1, s.column1);
    }
    Global(G::creditmax) = kCreditsSections - 1;
    Global(G::creditlength) = 0;
    Global(G::creditY) = 0;
    Global(G::creditWidth) = kCreditsWidth;
    Global(G::creditVspace) = kCreditsTextGap;
    Call(F::draw_set_font, {Global(G::ctfont)});
    for (int i = 0; i < kCreditsSections; ++i)
        Global(G::creditlength) += Call(F::string_height, {Global(G::creditTitle).At(i)}) + Value(kCreditsHeadingGap);
    Call(F::draw_set_font, {Global(G::ctefont)});
    for (int i = 0; i < kCreditsSections; ++i)
        Global(G::creditlength) += Call(F::string_height, {Global(G::creditTxt).At(i, 0)}) + Global(G::creditVspace).Get();
}

QVX_SCRIPT_NO_VALUE(creditsStart)
{
    Global(G::creditY) = 0;
}

QVX_SCRIPT_NO_VALUE(creditsRoll)
{
    const Real scale = Call(F::floor, {Global(G::guiToWorld)}).AsReal();
    if (!(std::fabs(Global(G::creditY).AsReal().d) > (Global(G::creditlength).AsReal() * scale).d))
        Global(G::creditY) -= Real(1);
    // A pad button of any player's pad counts.
    bool pad = false;
    for (int p = 0; p < 4 && !pad; ++p) pad = CallScript(qvx_Script_gamepadAnyPressed, {p}).AsReal() != menus::kNoone;
    if (Call(F::keyboard_check_pressed, {1}).IsTrue() || Call(F::mouse_check_button, {-1}).IsTrue() || pad)
        CallScript(qvx_Script_menuSetState, {0});
}

QVX_SCRIPT_NO_VALUE(creditsDraw)
{
    const Value guiW = Call(F::display_get_gui_width), guiH = Call(F::display_get_gui_height);
    Call(F::draw_set_alpha, {0.7});
    Call(F::draw_set_colour, {0});
    Call(F::draw_rectangle, {0, 0, guiW, guiH, 0});
    Call(F::draw_set_alpha, {1});
    const Value cx = Call(F::round, {guiW.AsReal() * 0.5});
    Real pen = Call(F::round, {guiH}).AsReal() + Global(G::creditY).AsReal();
    const Real scale = Call(F::floor, {Global(G::guiToWorld)}).AsReal();
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {0});
    const int last = ToInt(Global(G::creditmax).AsReal());
    for (int i = 0; i <= last; ++i) {
        const Value title = Global(G::creditTitle).At(i);
        Call(F::draw_set_font, {Global(G::ctfont)});
        Call(F::draw_set_halign, {1});
        CallScript(qvx_Script_draw_text_shadow_ext_scale,
                   {cx, pen, title, kCreditsHeading, 1, kCreditsTitleWidth, scale});
        pen += (Call(F::string_height, {title}).AsReal() + kCreditsHeadingGap) * scale;
        const Value first = Global(G::creditTxt).At(i, 0);
        const Value second = Global(G::creditTxt).At(i, 1);
        Call(F::draw_set_font, {Global(G::ctefont)});
        Call(F::draw_set_halign, {Global(G::creditsAlign).At(i, 0)});
        CallScript(qvx_Script_draw_text_shadow_ext_scale,
                   {cx.AsReal() - Global(G::creditsX).At(i, 0).AsReal() * scale, pen, first, kCreditsText, 1,
                    Global(G::creditWidth), scale});
        if (!(second == Value(""))) {
            Call(F::draw_set_halign, {Global(G::creditsAlign).At(i, 1)});
            CallScript(qvx_Script_draw_text_shadow_ext_scale,
                       {cx.AsReal() - Global(G::creditsX).At(i, 1).AsReal() * scale, pen, second, kCreditsText, 1,
                        Global(G::creditWidth), scale});
        }
        pen += (Call(F::string_height, {first}).AsReal() + Global(G::creditVspace).AsReal()) * scale;
    }
}
