// Scripts of the game's foundation that other scripts call.
#pragma once

#include "game/support/Support_Declare.h"

// Debug log.
QVX_DECLARE_SCRIPT(debug_log_ini);
QVX_DECLARE_SCRIPT(debug_log_add);
QVX_DECLARE_SCRIPT(debug_log_draw);

// List shuffles.
QVX_DECLARE_SCRIPT(list_shuffle_ext);

// Outlined and shadowed text.
QVX_DECLARE_SCRIPT(draw_text_outline);
QVX_DECLARE_SCRIPT(draw_text_outline_ext);
QVX_DECLARE_SCRIPT(versionString);
QVX_DECLARE_SCRIPT(string_filename_fix);
QVX_DECLARE_SCRIPT(draw_text_shadow);

// Colour markup.
QVX_DECLARE_SCRIPT(stringGetSymbolColor);
QVX_DECLARE_SCRIPT(stringRemoveSpecialSymbols);

// Coloured text laid out word by word.
QVX_DECLARE_SCRIPT(print_text_color);
QVX_DECLARE_SCRIPT(print_text_color_outline);
QVX_DECLARE_SCRIPT(print_text_color_outline_ext);
QVX_DECLARE_SCRIPT(print_text_color_string_width);

// Platform achievements and statistics.
QVX_DECLARE_SCRIPT(APIini);
QVX_DECLARE_SCRIPT(APIrunning);
QVX_DECLARE_SCRIPT(achievementEarn);
QVX_DECLARE_SCRIPT(steamStatAddInt);
QVX_DECLARE_SCRIPT(detectScreenshot);

// Pause and full screen.
QVX_DECLARE_SCRIPT(game_pause);
QVX_DECLARE_SCRIPT(fullscreenSet);
QVX_DECLARE_SCRIPT(fullscreenToggle);

// System set-up and start-up checks.
QVX_DECLARE_SCRIPT(sysIni);
QVX_DECLARE_SCRIPT(checkDate);
QVX_DECLARE_SCRIPT(startupChecks);
QVX_DECLARE_SCRIPT(getDateTimeString);

// Sign colours, floating texts and the map printout.
QVX_DECLARE_SCRIPT(getColString);
QVX_DECLARE_SCRIPT(getColVal);
QVX_DECLARE_SCRIPT(leviTxtCreate);
QVX_DECLARE_SCRIPT(statusTxtCreate);
QVX_DECLARE_SCRIPT(ds_map_print);
QVX_DECLARE_SCRIPT(shrineIni);

// Roman numerals.
QVX_DECLARE_SCRIPT(realToRoman);

// Number formatting.
QVX_DECLARE_SCRIPT(string_thousands);
QVX_DECLARE_SCRIPT(string_shortnum);
QVX_DECLARE_SCRIPT(string_shortnum_ext);
QVX_DECLARE_SCRIPT(string_capitalize);

// Floating numbers.
QVX_DECLARE_SCRIPT(floatNumCreate);

// Difficulty.
QVX_DECLARE_SCRIPT(difficultyCalcStat);
QVX_DECLARE_SCRIPT(worldSetDifficulty);
QVX_DECLARE_SCRIPT(difficultyGetName);
QVX_DECLARE_SCRIPT(difficultyGetString);
QVX_DECLARE_SCRIPT(difficultyParseString);

// Input actions.
QVX_DECLARE_SCRIPT(controlsIni);
QVX_DECLARE_SCRIPT(buttonGetCode);
QVX_DECLARE_SCRIPT(getKeyName);
QVX_DECLARE_SCRIPT(buttonHold);
QVX_DECLARE_SCRIPT(buttonPressed);
QVX_DECLARE_SCRIPT(buttonReleased);
QVX_DECLARE_SCRIPT(buttonClear);

// Pair lists and the overflow cap.
QVX_DECLARE_SCRIPT(ds_list_check_duplicate_entry);
QVX_DECLARE_SCRIPT(ds_list_remove_duplicate_entries);
QVX_DECLARE_SCRIPT(intOverflowCap);

// Game state.
QVX_DECLARE_SCRIPT(cutsceneBegin);
QVX_DECLARE_SCRIPT(cutsceneEnd);
QVX_DECLARE_SCRIPT(gameEndPrepare);
QVX_DECLARE_SCRIPT(controllerStopVibrate);
QVX_DECLARE_SCRIPT(deactivateShit);
QVX_DECLARE_SCRIPT(deactivateIni);
QVX_DECLARE_SCRIPT(game_set_over);
QVX_DECLARE_SCRIPT(getMonsterLevel);

// Gamepads, screen shake and screenshots.
QVX_DECLARE_SCRIPT(controllersCheck);
QVX_DECLARE_SCRIPT(gamepadAnyPressed);
QVX_DECLARE_SCRIPT(gamepadAnyReleased);
QVX_DECLARE_SCRIPT(controllerVibrate);
QVX_DECLARE_SCRIPT(screenShake);
QVX_DECLARE_SCRIPT(screenshotSave);

// Pixels.
QVX_DECLARE_SCRIPT(abgr_get_rgb);
QVX_DECLARE_SCRIPT(abgr_get_a);

// Samplers.
QVX_DECLARE_SCRIPT(surface_to_sampler);
QVX_DECLARE_SCRIPT(sampler_sample);
QVX_DECLARE_SCRIPT(sampler_get_width);
QVX_DECLARE_SCRIPT(sampler_get_height);
QVX_DECLARE_SCRIPT(sampler_destroy);

// Sound.
QVX_DECLARE_SCRIPT(audioIni);
QVX_DECLARE_SCRIPT(audioQueueSound);
QVX_DECLARE_SCRIPT(audioSoundPlay);
QVX_DECLARE_SCRIPT(audioGetEmitter);
QVX_DECLARE_SCRIPT(audioGetEmitterVolume);
QVX_DECLARE_SCRIPT(soundShiftPitch);
QVX_DECLARE_SCRIPT(audioSoundLoop);
QVX_DECLARE_SCRIPT(audioStopLoop);

// Music.
QVX_DECLARE_SCRIPT(audioMusicPlay);
QVX_DECLARE_SCRIPT(audioSetMusic);
QVX_DECLARE_SCRIPT(audioStopMusic);
QVX_DECLARE_SCRIPT(areaGetMusic);

// Angles, ranges and placement.
QVX_DECLARE_SCRIPT(angleDifference);
QVX_DECLARE_SCRIPT(loop_val);
QVX_DECLARE_SCRIPT(loop_val_frac);
QVX_DECLARE_SCRIPT(pole);
QVX_DECLARE_SCRIPT(insideView);
QVX_DECLARE_SCRIPT(instance_too_close);
