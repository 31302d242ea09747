// The tile built-ins (the tiles of the running room) and the skeleton
// built-ins (the skeleton animation state of the calling instance, and the
// drawing and listing of skeleton sprites).
#include <cmath>
#include <cstdint>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsList.h"

namespace TileBuiltin {

#define TILE_BUILTIN(name)                                                                                         \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,                        \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

// Argument n as a real; an argument the call did not pass reads 0.
double Real(int argc, ScriptValue* args, int n)
{
    return n < argc ? Arg_GetReal(args, n) : 0.0;
}
float F(int argc, ScriptValue* args, int n)
{
    return static_cast<float>(Real(argc, args, n));
}
int32_t Rounded(int argc, ScriptValue* args, int n)
{
    return Real_RoundToInt32(Real(argc, args, n));
}
void Report(const char* text)
{
    CodeError_ReportRuntime(text, false);
}

// ---- Tiles ----

// The tile of the id in argument 0 of the running room; null (reported)
// when there is none.
SRoomTile* FoundTile(int32_t id)
{
    CGameRoom* room = g_CurrentRoom;
    const int32_t index = room != nullptr ? room->FindTileIndexById(id) : -1;
    if (index >= 0) return &room->tiles[index];
    Report("Tile does not exist.");
    return nullptr;
}
SRoomTile* TileArg(int argc, ScriptValue* args)
{
    return FoundTile(Rounded(argc, args, 0));
}

// A getter: the field of the tile, or 0 after the report.
template <typename Field>
void GetField(ScriptValue* result, int argc, ScriptValue* args, Field field)
{
    const SRoomTile* tile = TileArg(argc, args);
    ScriptValue_SetReal(result, tile != nullptr ? field(*tile) : 0.0);
}

TILE_BUILTIN(tile_get_x)
{
    // The id goes through single precision first.
    const SRoomTile* tile = FoundTile(Real_RoundToInt32(static_cast<float>(Real(argc, args, 0))));
    ScriptValue_SetReal(result, tile != nullptr ? tile->x : 0.0);
}
TILE_BUILTIN(tile_get_y)
{
    const SRoomTile* tile = FoundTile(Real_RoundToInt32(static_cast<float>(Real(argc, args, 0))));
    ScriptValue_SetReal(result, tile != nullptr ? tile->y : 0.0);
}
TILE_BUILTIN(tile_get_left) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.left); }); }
TILE_BUILTIN(tile_get_top) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.top); }); }
TILE_BUILTIN(tile_get_width) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.width); }); }
TILE_BUILTIN(tile_get_height) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.height); }); }
TILE_BUILTIN(tile_get_depth) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.depth); }); }
TILE_BUILTIN(tile_get_visible)
{
    GetField(result, argc, args, [](const SRoomTile& t) { return t.visible ? 1.0 : 0.0; });
}
TILE_BUILTIN(tile_get_xscale) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.xscale); }); }
TILE_BUILTIN(tile_get_yscale) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.yscale); }); }
TILE_BUILTIN(tile_get_blend)
{
    GetField(result, argc, args, [](const SRoomTile& t) { return double(static_cast<uint32_t>(t.blend)); });
}
TILE_BUILTIN(tile_get_alpha) { GetField(result, argc, args, [](const SRoomTile& t) { return double(t.alpha); }); }
TILE_BUILTIN(tile_get_background)
{
    GetField(result, argc, args, [](const SRoomTile& t) { return double(t.background); });
}

TILE_BUILTIN(tile_set_visible)
{
    if (SRoomTile* tile = TileArg(argc, args)) tile->visible = Real(argc, args, 1) >= 0.5;
}
TILE_BUILTIN(tile_set_background)
{
    if (SRoomTile* tile = TileArg(argc, args)) tile->background = Rounded(argc, args, 1);
}
TILE_BUILTIN(tile_set_region)
{
    if (SRoomTile* tile = TileArg(argc, args)) {
        tile->left = Rounded(argc, args, 1);
        tile->top = Rounded(argc, args, 2);
        tile->width = Rounded(argc, args, 3);
        tile->height = Rounded(argc, args, 4);
    }
}
TILE_BUILTIN(tile_set_position)
{
    if (SRoomTile* tile = TileArg(argc, args)) {
        tile->x = F(argc, args, 1);
        tile->y = F(argc, args, 2);
    }
}
TILE_BUILTIN(tile_set_depth)
{
    // Only the depth changes; the room orders its tiles again before drawing.
    if (SRoomTile* tile = TileArg(argc, args)) tile->depth = F(argc, args, 1);
}
TILE_BUILTIN(tile_set_scale)
{
    if (SRoomTile* tile = TileArg(argc, args)) {
        tile->xscale = F(argc, args, 1);
        tile->yscale = F(argc, args, 2);
    }
}
TILE_BUILTIN(tile_set_blend)
{
    if (SRoomTile* tile = TileArg(argc, args)) tile->blend = Rounded(argc, args, 1);
}
TILE_BUILTIN(tile_set_alpha)
{
    if (SRoomTile* tile = TileArg(argc, args)) tile->alpha = F(argc, args, 1);
}

TILE_BUILTIN(tile_get_count)
{
    ScriptValue_SetReal(result, g_CurrentRoom != nullptr ? g_CurrentRoom->tileCount : 0);
}

TILE_BUILTIN(tile_get_id)
{
    if (argc != 1 || args[0].Kind() != KIND_REAL) return Report("Incorrect argument type");
    const int32_t index = Real_ToInt32(args[0].real);
    const CGameRoom* room = g_CurrentRoom;
    const bool inRange = room != nullptr && index >= 0 && index < room->tileCount;
    ScriptValue_SetReal(result, inRange ? room->tiles[index].id : -1);
}

// The ids of the tiles that `keep` accepts, as a one-row array; [0] when
// none does.
template <typename Keep>
void SetIdArray(ScriptValue* result, const CGameRoom* room, Keep keep)
{
    std::vector<double> ids;
    for (int32_t i = 0; i < room->tileCount; ++i)
        if (keep(room->tiles[i])) ids.push_back(room->tiles[i].id);
    if (ids.empty()) ids.push_back(0.0);
    ScriptValue_MakeRealArray(result, static_cast<int>(ids.size()), ids.data());
}

TILE_BUILTIN(tile_get_ids)
{
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr || room->tileCount == 0) return;
    if (argc != 0) return Report("Incorrect argument count");
    SetIdArray(result, room, [](const SRoomTile&) { return true; });
}

TILE_BUILTIN(tile_get_ids_at_depth)
{
    if (argc != 1 || args[0].Kind() != KIND_REAL) return Report("Incorrect arguments");
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr || room->tileCount == 0) return;
    const float depth = static_cast<float>(args[0].real);
    SetIdArray(result, room, [depth](const SRoomTile& t) { return t.depth == depth; });
}

TILE_BUILTIN(tile_add)
{
    const int32_t background = Rounded(argc, args, 0);
    if (!Background_Exists(background)) {
        Report("Background does not exist.");
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    SRoomTile tile{};
    tile.background = background;
    tile.left = Rounded(argc, args, 1);
    tile.top = Rounded(argc, args, 2);
    tile.width = Rounded(argc, args, 3);
    tile.height = Rounded(argc, args, 4);
    tile.x = F(argc, args, 5);
    tile.y = F(argc, args, 6);
    tile.depth = F(argc, args, 7);
    tile.xscale = 1.0f;
    tile.yscale = 1.0f;
    tile.blend = 0xFFFFFF;
    tile.alpha = 1.0f;
    tile.visible = true;
    const int32_t index = room->AddTile(tile);
    ScriptValue_SetReal(result, index >= 0 ? room->tiles[index].id : -1);
}

TILE_BUILTIN(tile_exists)
{
    CGameRoom* room = g_CurrentRoom;
    ScriptValue_SetReal(result, room != nullptr && room->FindTileIndexById(Rounded(argc, args, 0)) >= 0 ? 1.0 : 0.0);
}

TILE_BUILTIN(tile_delete)
{
    CGameRoom* room = g_CurrentRoom;
    const int32_t index = room != nullptr ? room->FindTileIndexById(Rounded(argc, args, 0)) : -1;
    if (index < 0) return Report("Tile does not exist.");
    room->DeleteTileAt(index);
}

TILE_BUILTIN(tile_layer_hide)
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->HideTileLayer(F(argc, args, 0));
}
TILE_BUILTIN(tile_layer_show)
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->ShowTileLayer(F(argc, args, 0));
}
TILE_BUILTIN(tile_layer_delete)
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->DeleteTileLayer(F(argc, args, 0));
}
TILE_BUILTIN(tile_layer_shift)
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->ShiftTileLayer(F(argc, args, 0), F(argc, args, 1), F(argc, args, 2));
}
TILE_BUILTIN(tile_layer_delete_at)
{
    if (g_CurrentRoom != nullptr)
        g_CurrentRoom->DeleteTileLayerAt(F(argc, args, 0), F(argc, args, 1), F(argc, args, 2));
}
TILE_BUILTIN(tile_layer_depth)
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->SetTileLayerDepth(F(argc, args, 0), F(argc, args, 1));
}
TILE_BUILTIN(tile_layer_find)
{
    const CGameRoom* room = g_CurrentRoom;
    const int32_t index = room != nullptr ? room->FindTileAt(F(argc, args, 0), F(argc, args, 1), F(argc, args, 2)) : -1;
    ScriptValue_SetReal(result, index >= 0 ? room->tiles[index].id : -1);
}

// ---- Skeletons ----

// The calling instance's skeleton state, or null.
CSkeletonAnimationState* SkeletonOf(CObjectInstance* self)
{
    return self != nullptr ? self->GetSkeleton() : nullptr;
}

bool IsText(int argc, ScriptValue* args, int n)
{
    return n < argc && args[n].Kind() == KIND_STRING;
}
const char* Text(ScriptValue* args, int n)
{
    return args[n].str != nullptr ? args[n].str : "";
}

// Checks the count and that the arguments `texts` (a bit per argument) are
// texts; reports and sets -1 when not.
bool Checked(ScriptValue* result, int argc, ScriptValue* args, int count, unsigned texts, const char* countMessage,
             const char* typeMessage)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != count) {
        Report(countMessage);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if ((texts >> i) & 1u) {
            if (!IsText(argc, args, i)) {
                Report(typeMessage);
                return false;
            }
        } else if (args[i].Kind() == KIND_STRING) {
            Report(typeMessage);
            return false;
        }
    }
    return true;
}

TILE_BUILTIN(skeleton_animation_set)
{
    if (!Checked(result, argc, args, 1, 1u, "skeleton_animation_set: Illegal argument count",
                 "skeleton_animation_set: Illegal argument type"))
        return;
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_SetAnimation(state, Text(args, 0), 0);
    self->image_index = 0.0f;
    ScriptValue_SetReal(result, 1.0);
}

TILE_BUILTIN(skeleton_animation_set_ext)
{
    if (!Checked(result, argc, args, 2, 1u, "skeleton_animation_set: Illegal argument count",
                 "skeleton_animation_set_ext: Illegal argument type"))
        return;
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_SetAnimation(state, Text(args, 0), Rounded(argc, args, 1));
    ScriptValue_SetReal(result, 1.0);
}

// Without an argument (skeleton_animation_get) track 0.
TILE_BUILTIN(skeleton_animation_get)
{
    CSkeletonAnimationState* state = SkeletonOf(self);
    const int32_t track = argc >= 1 ? Rounded(argc, args, 0) : 0;
    ScriptValue_SetString(result, state != nullptr ? SkeletonState_GetAnimationName(state, track) : "");
}

TILE_BUILTIN(skeleton_animation_get_duration)
{
    ScriptValue_SetReal(result, 0.0);
    if (!IsText(argc, args, 0)) return Report("skeleton_animation_get_duration: Illegal argument type");
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state != nullptr) ScriptValue_SetReal(result, SkeletonState_GetAnimationDuration(state, Text(args, 0)));
}

TILE_BUILTIN(skeleton_animation_clear)
{
    ScriptValue_SetReal(result, -1.0);
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_ClearTrack(state, Rounded(argc, args, 0));
    ScriptValue_SetReal(result, 0.0);
}

TILE_BUILTIN(skeleton_animation_mix)
{
    if (!Checked(result, argc, args, 3, 3u, "skeleton_animation_mix: Illegal argument count",
                 "skeleton_animation_mix: Illegal argument type"))
        return;
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_SetMix(state, Text(args, 0), Text(args, 1), F(argc, args, 2));
    ScriptValue_SetReal(result, 1.0);
}

TILE_BUILTIN(skeleton_skin_set)
{
    if (!Checked(result, argc, args, 1, 1u, "skeleton_skin_set: Illegal argument count",
                 "skeleton_skin_set: Illegal argument type"))
        return;
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_SetSkin(state, Text(args, 0));
    ScriptValue_SetReal(result, 1.0);
}

TILE_BUILTIN(skeleton_skin_get)
{
    CSkeletonAnimationState* state = SkeletonOf(self);
    ScriptValue_SetString(result, state != nullptr ? SkeletonState_GetSkinName(state) : "");
}

TILE_BUILTIN(skeleton_attachment_set)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Report("skeleton_attachment_set: Illegal argument count");
    if (!IsText(argc, args, 0) || (args[1].Kind() != KIND_STRING && args[1].Kind() != KIND_REAL))
        return Report("skeleton_attachment_set: Illegal argument type");
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    const char* attachment = nullptr;
    if (args[1].Kind() == KIND_STRING) {
        attachment = Text(args, 1);
    } else {
        const int32_t sprite = Real_RoundToInt32(args[1].real);
        if (Sprite_IsValid(sprite)) attachment = Sprite_NameOf(sprite);
    }
    SkeletonState_SetAttachment(state, Text(args, 0), attachment);
    ScriptValue_SetReal(result, 1.0);
}

TILE_BUILTIN(skeleton_attachment_get)
{
    if (!IsText(argc, args, 0)) {
        ScriptValue_SetString(result, "");
        return Report("skeleton_attachment_get: Illegal argument type");
    }
    CSkeletonAnimationState* state = SkeletonOf(self);
    ScriptValue_SetString(result, state != nullptr ? SkeletonState_GetAttachmentName(state, Text(args, 0)) : "");
}

TILE_BUILTIN(skeleton_attachment_create)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 8) return Report("skeleton_attachment_create: Illegal argument count");
    if (!IsText(argc, args, 0)) return Report("skeleton_attachment_create: Illegal argument type");
    const CSprite* sprite = Sprite_ByIndex(Rounded(argc, args, 1));
    const int32_t subImage = Rounded(argc, args, 2);
    if (sprite == nullptr || subImage < 0) return;
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    if (SkeletonState_CreateAttachmentFromSprite(state, Text(args, 0), sprite, subImage, F(argc, args, 3),
                                                 F(argc, args, 4), F(argc, args, 5), F(argc, args, 6),
                                                 F(argc, args, 7)))
        ScriptValue_SetReal(result, 1.0);
}

TILE_BUILTIN(skeleton_collision_draw_set)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 1) return Report("skeleton_collision_draw_set: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Report("skeleton_collision_draw_set: Illegal argument type");
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    SkeletonState_SetDrawCollision(state, args[0].real > 0.5);
    ScriptValue_SetReal(result, 1.0);
}

// The bone built-ins: (bone name, map id) through one of the state's bone
// operations; 1 or 0 with a state.
void BoneCall(ScriptValue* result, CObjectInstance* self, int argc, ScriptValue* args, const char* countMessage,
              const char* typeMessage, bool (*operation)(CSkeletonAnimationState*, const char*, int32_t))
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Report(countMessage);
    if (!IsText(argc, args, 0)) return Report(typeMessage);
    CSkeletonAnimationState* state = SkeletonOf(self);
    if (state == nullptr) return;
    ScriptValue_SetReal(result, operation(state, Text(args, 0), Rounded(argc, args, 1)) ? 1.0 : 0.0);
}

TILE_BUILTIN(skeleton_bone_data_get)
{
    BoneCall(result, self, argc, args, "skeleton_bone_data_get: Illegal argument count",
             "skeleton_bone_data_get: Illegal argument type", SkeletonState_GetBoneData);
}
TILE_BUILTIN(skeleton_bone_data_set)
{
    BoneCall(result, self, argc, args, "skeleton_bone_data_set: Illegal argument count",
             "skeleton_bone_data_set: Illegal argument type", SkeletonState_SetBoneData);
}
TILE_BUILTIN(skeleton_bone_state_get)
{
    BoneCall(result, self, argc, args, "skeleton_bone_data_get: Illegal argument count",
             "skeleton_bone_state_get: Illegal argument type", SkeletonState_GetBoneState);
}
TILE_BUILTIN(skeleton_bone_state_set)
{
    BoneCall(result, self, argc, args, "skeleton_bone_data_set: Illegal argument count",
             "skeleton_bone_state_set: Illegal argument type", SkeletonState_SetBoneState);
}

// The skeleton data of a skeleton sprite, or null.
CSkeletonAnimationData* SkeletonSprite(int32_t index)
{
    const CSprite* sprite = Sprite_ByIndex(index);
    return sprite != nullptr && sprite->kind == SPRITE_KIND_SKELETON ? sprite->skeleton : nullptr;
}
const char* TextOr(int argc, ScriptValue* args, int n)
{
    return IsText(argc, args, n) ? Text(args, n) : "";
}

TILE_BUILTIN(draw_skeleton)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 11) return Report("draw_skeleton: Illegal argument count");
    if (CSkeletonAnimationData* data = SkeletonSprite(Rounded(argc, args, 0)))
        SkeletonData_Draw(data, TextOr(argc, args, 1), TextOr(argc, args, 2), F(argc, args, 3), F(argc, args, 4),
                          F(argc, args, 5), F(argc, args, 6), F(argc, args, 7), F(argc, args, 8),
                          static_cast<uint32_t>(Real_ToInt32(Real(argc, args, 9))), F(argc, args, 10));
}

TILE_BUILTIN(draw_skeleton_time)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 11) return Report("draw_skeleton: Illegal argument count");
    if (CSkeletonAnimationData* data = SkeletonSprite(Rounded(argc, args, 0)))
        SkeletonData_DrawAtTime(data, TextOr(argc, args, 1), TextOr(argc, args, 2), F(argc, args, 3),
                                F(argc, args, 4), F(argc, args, 5), F(argc, args, 6), F(argc, args, 7),
                                F(argc, args, 8), static_cast<uint32_t>(Rounded(argc, args, 9)), F(argc, args, 10));
}

TILE_BUILTIN(draw_skeleton_collision)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 9) return Report("draw_skeleton_collision: Illegal argument count");
    if (CSkeletonAnimationData* data = SkeletonSprite(Rounded(argc, args, 0)))
        SkeletonData_DrawCollision(data, TextOr(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4),
                                   F(argc, args, 5), F(argc, args, 6), F(argc, args, 7),
                                   static_cast<uint32_t>(Rounded(argc, args, 8)));
}

// The list built-ins: count, a skeleton sprite, an existing list, in that
// order of checks.
void ListCall(ScriptValue* result, int argc, ScriptValue* args, const char* countMessage, const char* spriteMessage,
              void (*operation)(CSkeletonAnimationData*, int32_t))
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Report(countMessage);
    const CSprite* sprite = Sprite_ByIndex(Rounded(argc, args, 0));
    if (sprite == nullptr || sprite->kind != SPRITE_KIND_SKELETON) return Report(spriteMessage);
    const int32_t list = Rounded(argc, args, 1);
    if (DsList_Get(list) == nullptr) return Report("Data structure with index does not exist.");
    if (sprite->skeleton != nullptr) operation(sprite->skeleton, list);
}

TILE_BUILTIN(skeleton_animation_list)
{
    ListCall(result, argc, args, "skeleton_animation_list: Illegal argument count",
             "skeleton_animation_list: Sprite is not a Skeleton", SkeletonData_ListAnimations);
}
TILE_BUILTIN(skeleton_skin_list)
{
    ListCall(result, argc, args, "skeleton_skin_list: Illegal argument count",
             "skeleton_skin_list: Sprite is not a Skeleton", SkeletonData_ListSkins);
}
TILE_BUILTIN(skeleton_slot_data)
{
    ListCall(result, argc, args, "skeleton_slot_map: Illegal argument count",
             "skeleton_slot_map: Sprite is not a Skeleton", SkeletonData_ListSlots);
}

#undef TILE_BUILTIN

} // namespace TileBuiltin

// Offers the tile and skeleton built-ins to the graphics family, which
// registers them in its fixed order.
void Tile_OfferBuiltins()
{
    using namespace TileBuiltin;
    Builtin_Offer("tile_get_x", tile_get_x);
    Builtin_Offer("tile_get_y", tile_get_y);
    Builtin_Offer("tile_get_left", tile_get_left);
    Builtin_Offer("tile_get_top", tile_get_top);
    Builtin_Offer("tile_get_width", tile_get_width);
    Builtin_Offer("tile_get_height", tile_get_height);
    Builtin_Offer("tile_get_depth", tile_get_depth);
    Builtin_Offer("tile_get_visible", tile_get_visible);
    Builtin_Offer("tile_get_xscale", tile_get_xscale);
    Builtin_Offer("tile_get_yscale", tile_get_yscale);
    Builtin_Offer("tile_get_blend", tile_get_blend);
    Builtin_Offer("tile_get_alpha", tile_get_alpha);
    Builtin_Offer("tile_get_background", tile_get_background);
    Builtin_Offer("tile_set_visible", tile_set_visible);
    Builtin_Offer("tile_set_background", tile_set_background);
    Builtin_Offer("tile_set_region", tile_set_region);
    Builtin_Offer("tile_set_position", tile_set_position);
    Builtin_Offer("tile_set_depth", tile_set_depth);
    Builtin_Offer("tile_set_scale", tile_set_scale);
    Builtin_Offer("tile_set_blend", tile_set_blend);
    Builtin_Offer("tile_set_alpha", tile_set_alpha);
    Builtin_Offer("tile_get_count", tile_get_count);
    Builtin_Offer("tile_get_id", tile_get_id);
    Builtin_Offer("tile_get_ids", tile_get_ids);
    Builtin_Offer("tile_get_ids_at_depth", tile_get_ids_at_depth);
    Builtin_Offer("tile_add", tile_add);
    Builtin_Offer("tile_exists", tile_exists);
    Builtin_Offer("tile_delete", tile_delete);
    Builtin_Offer("tile_layer_hide", tile_layer_hide);
    Builtin_Offer("tile_layer_show", tile_layer_show);
    Builtin_Offer("tile_layer_delete", tile_layer_delete);
    Builtin_Offer("tile_layer_shift", tile_layer_shift);
    Builtin_Offer("tile_layer_find", tile_layer_find);
    Builtin_Offer("tile_layer_delete_at", tile_layer_delete_at);
    Builtin_Offer("tile_layer_depth", tile_layer_depth);
    Builtin_Offer("skeleton_animation_set", skeleton_animation_set);
    Builtin_Offer("skeleton_animation_get", skeleton_animation_get);
    Builtin_Offer("skeleton_animation_mix", skeleton_animation_mix);
    Builtin_Offer("skeleton_animation_set_ext", skeleton_animation_set_ext);
    Builtin_Offer("skeleton_animation_get_duration", skeleton_animation_get_duration);
    Builtin_Offer("skeleton_animation_clear", skeleton_animation_clear);
    Builtin_Offer("skeleton_skin_set", skeleton_skin_set);
    Builtin_Offer("skeleton_skin_get", skeleton_skin_get);
    Builtin_Offer("skeleton_attachment_set", skeleton_attachment_set);
    Builtin_Offer("skeleton_attachment_get", skeleton_attachment_get);
    Builtin_Offer("skeleton_attachment_create", skeleton_attachment_create);
    Builtin_Offer("skeleton_collision_draw_set", skeleton_collision_draw_set);
    Builtin_Offer("skeleton_bone_data_get", skeleton_bone_data_get);
    Builtin_Offer("skeleton_bone_data_set", skeleton_bone_data_set);
    Builtin_Offer("skeleton_bone_state_get", skeleton_bone_state_get);
    Builtin_Offer("skeleton_bone_state_set", skeleton_bone_state_set);
    Builtin_Offer("draw_skeleton", draw_skeleton);
    Builtin_Offer("draw_skeleton_time", draw_skeleton_time);
    Builtin_Offer("draw_skeleton_collision", draw_skeleton_collision);
    Builtin_Offer("skeleton_animation_list", skeleton_animation_list);
    Builtin_Offer("skeleton_skin_list", skeleton_skin_list);
    Builtin_Offer("skeleton_slot_data", skeleton_slot_data);
}
