// The resource family of built-ins. Resource_RegisterFunctions registers its
// groups in a fixed order, each group in the order of its own table: sprite,
// background, sound, font, script, path, time line, object, room, asset.
// The sprite and background groups register other argument counts for game
// data below format 800 (g_RunnerFormat).
#pragma once

void ResourceSprite_Register();
void ResourceBackground_Register();
void ResourceSound_Register();
void ResourceFont_Register();
void ResourceScript_Register();
void ResourcePath_Register();
void ResourceTimeLine_Register();
void ResourceObject_Register();
void ResourceRoom_Register();
void ResourceAsset_Register();
