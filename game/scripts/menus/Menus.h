// Menu scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(menuSetState);
QVX_DECLARE_SCRIPT(menuCenter);
QVX_DECLARE_SCRIPT(menuReadHelpfile);
QVX_DECLARE_SCRIPT(menuReadUpdatenotes);
QVX_DECLARE_SCRIPT(menuCreateResurrectButton);
QVX_DECLARE_SCRIPT(creditsIni);
QVX_DECLARE_SCRIPT(creditsStart);
QVX_DECLARE_SCRIPT(creditsRoll);
QVX_DECLARE_SCRIPT(creditsDraw);
QVX_DECLARE_SCRIPT(mannequinSetAnimation);

// Hit tests of the pointer.
QVX_DECLARE_SCRIPT(mouseInsideBounds);
QVX_DECLARE_SCRIPT(mouseInsideBoundsExt);
QVX_DECLARE_SCRIPT(mouseInsideBoundsDisplay);

// Widget constructors.
QVX_DECLARE_SCRIPT(menuCreateButton);
QVX_DECLARE_SCRIPT(menuCreateBackButton);
QVX_DECLARE_SCRIPT(menuCreateButtonExt);
QVX_DECLARE_SCRIPT(menuCreateButtonHelp);
QVX_DECLARE_SCRIPT(menuCreateButtonUpdateNote);
QVX_DECLARE_SCRIPT(menuCreateHelpText);
QVX_DECLARE_SCRIPT(menuCreateHelpTextBig);
QVX_DECLARE_SCRIPT(menuCreateHelpTopicButtons);
QVX_DECLARE_SCRIPT(menuCreateUpdateNoteButtons);
QVX_DECLARE_SCRIPT(menuCreateSlider);
QVX_DECLARE_SCRIPT(menuCreateSliderCentered);
QVX_DECLARE_SCRIPT(menuCreateScroll);
QVX_DECLARE_SCRIPT(menuCreatePopupInfo);
QVX_DECLARE_SCRIPT(menuCreateText);
