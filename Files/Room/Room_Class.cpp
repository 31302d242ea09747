// CGameRoom: reading a room from its "ROOM" record, its definitions, copying
// a room into a running room with its placed instances and tiles, the
// running room's instance and tile operations, background scrolling and the
// saved-room form.
#include "Files/Room/Room_Class.h"

#include <bit>
#include <cstring>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// ---- Little-endian record fields ---------------------------------------------------------

int32_t RoomClass_I32(const uint8_t* p)
{
    return static_cast<int32_t>(GameData_U32(p));
}

float RoomClass_F32(const uint8_t* p)
{
    return std::bit_cast<float>(GameData_U32(p));
}

void RoomClass_Put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void RoomClass_PutF32(uint8_t* p, float v)
{
    RoomClass_Put32(p, std::bit_cast<uint32_t>(v));
}

// ---- Definition lists ---------------------------------------------------------------------

void RoomDefs_Free(SRoomDefinitionList* list)
{
    MemoryManager_Free(list->records);
    list->records = nullptr;
    list->count = 0;
}

// A block of `count` pointers followed by `count` records of `recordSize`
// bytes (all zero), each pointer at its record; the first records are copies
// of `from`'s.
uint8_t** RoomDefs_OwnBlock(const SRoomDefinitionList& from, int32_t count, uint32_t recordSize)
{
    if (count <= 0) return nullptr;
    const size_t n = static_cast<size_t>(count);
    auto** pointers = static_cast<uint8_t**>(MEM_ALLOC_CLEAR(n * (sizeof(uint8_t*) + recordSize)));
    auto* data = reinterpret_cast<uint8_t*>(pointers + n);
    for (size_t i = 0; i < n; ++i) {
        pointers[i] = data + i * recordSize;
        if (static_cast<int32_t>(i) < from.count) std::memcpy(pointers[i], from.records[i], recordSize);
    }
    return pointers;
}

// Reads a list {count, offsets} of records of `recordSize` bytes from the
// game data being walked into pointers into the writable block. False
// (damage reported) when the list or a record lies outside the data.
bool RoomDefs_Read(uint32_t list, uint32_t recordSize, uint8_t* block, SRoomDefinitionList* out, const char* what)
{
    uint32_t count = 0;
    if (!GameData_ReadU32(list, &count) || count > (GameData_Length() - list - 4) / 4) {
        GameData_ReportDamage("the %s list of a room at %u lies outside the game data", what, list);
        return false;
    }
    if (count == 0) return true;
    auto** pointers = static_cast<uint8_t**>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(uint8_t*)));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        GameData_ReadU32(list + 4 + 4 * i, &at);   // inside the list just checked
        if (!GameData_Range(at, recordSize)) {
            GameData_ReportDamage("%s record %u of the list at %u lies outside the game data", what, i, list);
            MemoryManager_Free(pointers);
            return false;
        }
        pointers[i] = block + at;
    }
    out->records = pointers;
    out->count = static_cast<int32_t>(count);
    return true;
}

// ---- The instance id table ------------------------------------------------------------------

// Takes the instance out of the id table: the node that maps its id to this
// very instance, wherever it stands among nodes of the same id (a kept room's
// instances are not in the table, and two copies of a room may both have
// entered an id). Nothing when the table does not hold the instance.
void RoomClass_ForgetId(CObjectInstance* inst)
{
    const SIntHashBucket& bucket = g_InstanceIdTable.buckets[inst->id & g_InstanceIdTable.mask];
    SIntHashNode* first = nullptr;
    for (SIntHashNode* node = bucket.first; node != nullptr; node = node->next) {
        if (node->key != inst->id) continue;
        if (first == nullptr) first = node;
        if (node->value != inst) continue;
        // Remove takes the first node of the id: let it hold this instance.
        node->value = first->value;
        first->value = inst;
        g_InstanceIdTable.Remove(inst->id);
        return;
    }
}

void RoomClass_ForgetPending(SPtrList* list, const CObjectInstance* inst)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list->count; ++i)
        if (list->items[i] != inst) list->items[kept++] = list->items[i];
    list->count = kept;
}

// Unlinks, destroys and deletes every instance of the list.
void RoomClass_DestroyList(CInstanceList* list)
{
    while (CObjectInstance* inst = list->first) {
        RoomClass_ForgetId(inst);
        list->Remove(inst);
        delete inst;
    }
}

void RoomClass_ResetLayer(SRoomBackground* layer)
{
    *layer = SRoomBackground{false, false, -1, 0.0f, 0.0f, true, true, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFF, 1.0f};
}

void RoomClass_ResetView(SRoomView* view)
{
    const int32_t surface = view->surfaceId;
    *view = SRoomView{false, 0.0f, 0.0f, 640.0f, 480.0f, 0, 0, 640, 480, 0.0f, 32, 32, -1, -1, -1, surface};
}

bool RoomClass_TileContains(const SRoomTile& t, float x, float y)
{
    return t.x <= x && x < t.x + static_cast<float>(t.width) * t.xscale && t.y <= y &&
           y < t.y + static_cast<float>(t.height) * t.yscale;
}

struct SRoomTileLayerPoint {
    float depth;
    float x;
    float y;
};

} // namespace

// ---- Construction, reset, clear --------------------------------------------------------

CGameRoom::CGameRoom()
{
    for (SRoomView*& view : views) {
        view = new SRoomView{};
        view->surfaceId = -1;
    }
    for (SRoomBackground*& layer : backgrounds) layer = new SRoomBackground{};
    Reset();
}

CGameRoom::~CGameRoom()
{
    Clear();
}

void CGameRoom::FreeInstanceLists()
{
    RoomClass_DestroyList(&activeInstances);
    RoomClass_DestroyList(&deactivatedInstances);
}

void CGameRoom::FreeDefinitions()
{
    RoomDefs_Free(&instanceDefinitions);
    RoomDefs_Free(&tileDefinitions);
    MemoryManager_Free(ownRecord);
    ownRecord = nullptr;
    definition = nullptr;
    definitionBase = nullptr;
    hasInstanceList = false;
    hasTileList = false;
}

void CGameRoom::ReleaseCreationCode()
{
    // A unit made from a code entry stays in the global list of such units;
    // any other unit belongs to the room that made it.
    if (ownsCreationCode && creationCode != nullptr && (creationCode->fromText != 0 || creationCode->index < 0))
        delete creationCode;
    creationCode = nullptr;
    ownsCreationCode = false;
}

void CGameRoom::FreeLayers()
{
    for (SRoomBackground*& layer : backgrounds) {
        delete layer;
        layer = nullptr;
    }
    for (SRoomView*& view : views) {
        delete view;
        view = nullptr;
    }
}

void CGameRoom::FreeOwned()
{
    FreeDefinitions();
    MemoryManager_Free(caption);
    caption = nullptr;
    MemoryManager_Free(creationCodeText);
    creationCodeText = nullptr;
    ReleaseCreationCode();
    delete physicsWorld;
    physicsWorld = nullptr;
    FreeInstanceLists();
    MemoryManager_Free(createdIds);
    createdIds = nullptr;
    createdIdCount = 0;
    MemoryManager_Free(tiles);
    tiles = nullptr;
    tileCapacity = 0;
    tileCount = 0;
    cachedTileIndex = -1;
}

void CGameRoom::Reset()
{
    FreeOwned();
    width = 640;
    height = 480;
    speed = 30;
    persistent = false;
    colour = 0xC0C0C0;
    showColour = true;
    physics = false;
    for (SRoomBackground*& layer : backgrounds) {
        if (layer == nullptr) layer = new SRoomBackground{};
        RoomClass_ResetLayer(layer);
    }
    viewsEnabled = false;
    clearViewBackground = false;
    clearDisplayBuffer = false;
    for (SRoomView*& view : views) {
        if (view == nullptr) {
            view = new SRoomView{};
            view->surfaceId = -1;
        }
        RoomClass_ResetView(view);
    }
}

void CGameRoom::Clear()
{
    FreeOwned();
    FreeLayers();
    MemoryManager_Free(name);
    name = nullptr;
    speed = 0;
    width = 0;
    height = 0;
    persistent = false;
    colour = 0;
    showColour = false;
    viewsEnabled = false;
    clearViewBackground = false;
    clearDisplayBuffer = false;
    physics = false;
    gravityX = 0;
    gravityY = 0;
    pixelsToMetres = 0.0f;
    ownsDefinition = false;
}

void CGameRoom::SetName(const char* text)
{
    MemoryManager_Free(name);
    name = String_Duplicate(text);
}

// ---- Reading ---------------------------------------------------------------------------

bool CGameRoom::LoadFromChunk(uint32_t record, uint8_t* block)
{
    Reset();
    const uint32_t size = g_BytecodeVersion >= 6 ? ROOM_RECORD_SIZE : ROOM_RECORD_SIZE_OLD;
    if (!GameData_Range(record, size)) {
        GameData_ReportDamage("ROOM record at %u lies outside the game data", record);
        return false;
    }
    const uint8_t* r = GameData_Block() + record;
    definition = r;
    definitionBase = GameData_Block();

    // 1. Name and caption.
    const uint32_t nameOffset = GameData_U32(r);
    const char* text = GameData_String(nameOffset);
    if (nameOffset != 0 && text == nullptr) return false;   // reported as damage
    SetName(text != nullptr ? text : "");
    const uint32_t captionOffset = GameData_U32(r + 4);
    if (captionOffset != 0) {
        text = GameData_String(captionOffset);
        if (text == nullptr) return false;
        caption = String_Duplicate(text);
    }

    // 2. Size, speed, persistence, colour.
    width = RoomClass_I32(r + 8);
    height = RoomClass_I32(r + 12);
    speed = RoomClass_I32(r + 16);
    persistent = GameData_U32(r + 20) != 0;
    colour = GameData_U32(r + 24);
    showColour = GameData_U32(r + 28) != 0;

    // 3. Creation code: a code entry, or the text of the code.
    const int32_t codeWord = RoomClass_I32(r + 32);
    if (g_CodePresent || g_CompiledAhead) {
        creationCodeText = String_Duplicate("");
        if (codeWord >= 0) creationCode = CCode::CCodeForEntry(codeWord, false);
    } else {
        text = codeWord != 0 ? GameData_String(static_cast<uint32_t>(codeWord)) : nullptr;
        if (codeWord != 0 && text == nullptr) return false;
        creationCodeText = String_Duplicate(text);
        // An empty text is no code: there is nothing to compile or run.
        if (creationCodeText != nullptr && creationCodeText[0] != '\0')
            creationCode = new CCode(creationCodeText, false);
    }
    ownsCreationCode = true;

    // 4. Flags.
    const uint32_t flags = GameData_U32(r + 36);
    viewsEnabled = (flags & 1u) != 0;
    clearViewBackground = (flags & 2u) != 0;
    clearDisplayBuffer = (flags & 4u) == 0;

    // 5. The physics world.
    if (g_BytecodeVersion >= 6) {
        physics = GameData_U32(r + 56) != 0;
        gravityX = Real_ToInt32(static_cast<double>(RoomClass_F32(r + 76)));
        gravityY = Real_ToInt32(static_cast<double>(RoomClass_F32(r + 80)));
        pixelsToMetres = RoomClass_F32(r + 84);
        if (physics) {
            physicsWorld = new CRoomPhysicsWorld(pixelsToMetres, speed);
            physicsWorld->SetGravity(static_cast<float>(gravityX), static_cast<float>(gravityY));
        }
    }

    // 6, 7. Background layers and views.
    if (!LoadLayers(GameData_U32(r + 40), GameData_U32(r + 44))) return false;

    // 8, 9. Placed instances and tiles.
    return LoadDefinitions(record, GameData_U32(r + 48), GameData_U32(r + 52), block);
}

bool CGameRoom::LoadLayers(uint32_t backgroundList, uint32_t viewList)
{
    SRoomDefinitionList list;
    if (backgroundList != 0) {
        if (!RoomDefs_Read(backgroundList, ROOM_BACKGROUND_RECORD_SIZE, const_cast<uint8_t*>(GameData_Block()), &list,
                           "background"))
            return false;
        for (int32_t i = 0; i < list.count && i < ROOM_LAYER_COUNT; ++i) {
            const uint8_t* b = list.records[i];
            SRoomBackground* layer = backgrounds[i];
            layer->visible = GameData_U32(b) != 0;
            layer->foreground = GameData_U32(b + 4) != 0;
            layer->index = RoomClass_I32(b + 8);
            layer->x = static_cast<float>(RoomClass_I32(b + 12));
            layer->y = static_cast<float>(RoomClass_I32(b + 16));
            layer->tileX = GameData_U32(b + 20) != 0;
            layer->tileY = GameData_U32(b + 24) != 0;
            layer->hspeed = static_cast<float>(RoomClass_I32(b + 28));
            layer->vspeed = static_cast<float>(RoomClass_I32(b + 32));
            layer->blend = 0xFFFFFF;
            layer->alpha = 1.0f;
            int32_t w = 0;
            int32_t h = 0;
            if (GameData_U32(b + 36) != 0 && Background_GetSize(layer->index, &w, &h)) {
                if (w > 0) layer->xscale = static_cast<float>(width) / static_cast<float>(w);
                if (h > 0) layer->yscale = static_cast<float>(height) / static_cast<float>(h);
            }
        }
        RoomDefs_Free(&list);
    }
    if (viewList != 0) {
        if (!RoomDefs_Read(viewList, ROOM_VIEW_RECORD_SIZE, const_cast<uint8_t*>(GameData_Block()), &list, "view"))
            return false;
        for (int32_t i = 0; i < list.count && i < ROOM_LAYER_COUNT; ++i) {
            const uint8_t* v = list.records[i];
            SRoomView* view = views[i];
            view->visible = GameData_U32(v) != 0;
            view->viewX = static_cast<float>(RoomClass_I32(v + 4));
            view->viewY = static_cast<float>(RoomClass_I32(v + 8));
            view->viewWidth = static_cast<float>(RoomClass_I32(v + 12));
            view->viewHeight = static_cast<float>(RoomClass_I32(v + 16));
            view->portX = RoomClass_I32(v + 20);
            view->portY = RoomClass_I32(v + 24);
            view->portWidth = RoomClass_I32(v + 28);
            view->portHeight = RoomClass_I32(v + 32);
            view->hborder = RoomClass_I32(v + 36);
            view->vborder = RoomClass_I32(v + 40);
            view->hspeed = RoomClass_I32(v + 44);
            view->vspeed = RoomClass_I32(v + 48);
            view->object = RoomClass_I32(v + 52);
            view->angle = 0.0f;
        }
        RoomDefs_Free(&list);
    }
    return true;
}

bool CGameRoom::LoadDefinitions(uint32_t record, uint32_t instanceList, uint32_t tileList, uint8_t* block)
{
    if (instanceList != 0) {
        if (!RoomDefs_Read(instanceList, ROOM_INSTANCE_RECORD_SIZE, block, &instanceDefinitions, "instance"))
            return false;
        if (instanceDefinitions.count == 0) {
            // The record itself says from now on that there is no list.
            RoomClass_Put32(block + record + 48, 0);
        } else {
            hasInstanceList = true;
            // Each creation code word becomes the index of a new code table
            // entry made for it.
            for (int32_t i = 0; i < instanceDefinitions.count; ++i) {
                uint8_t* word = instanceDefinitions.records[i] + 16;
                RoomClass_Put32(word, static_cast<uint32_t>(Code_AddForIndex(RoomClass_I32(word), false)));
            }
        }
    }
    if (tileList != 0) {
        if (!RoomDefs_Read(tileList, ROOM_TILE_RECORD_SIZE, block, &tileDefinitions, "tile")) return false;
        hasTileList = true;
    }
    return true;
}

// ---- Definitions ------------------------------------------------------------------------

void CGameRoom::CreateOwnDefinition()
{
    FreeDefinitions();
    ownRecord = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(ROOM_RECORD_SIZE));
    RoomClass_Put32(ownRecord + 16, 30);
    definition = ownRecord;
    definitionBase = ownRecord;
    hasInstanceList = true;
    hasTileList = true;
}

int32_t CGameRoom::AddInstanceDefinition(int32_t x, int32_t y, int32_t object)
{
    const int32_t count = instanceDefinitions.count + 1;
    uint8_t** records = RoomDefs_OwnBlock(instanceDefinitions, count, ROOM_INSTANCE_RECORD_SIZE);
    RoomDefs_Free(&instanceDefinitions);
    instanceDefinitions.records = records;
    instanceDefinitions.count = count;
    hasInstanceList = true;
    const int32_t id = ++g_LastInstanceId;
    uint8_t* r = records[count - 1];
    RoomClass_Put32(r, static_cast<uint32_t>(x));
    RoomClass_Put32(r + 4, static_cast<uint32_t>(y));
    RoomClass_Put32(r + 8, static_cast<uint32_t>(object));
    RoomClass_Put32(r + 12, static_cast<uint32_t>(id));
    // No creation code: -1 names no code table entry, whereas entry 0 may
    // hold the code of a placed instance of the game data.
    RoomClass_Put32(r + 16, static_cast<uint32_t>(-1));
    RoomClass_PutF32(r + 20, 1.0f);
    RoomClass_PutF32(r + 24, 1.0f);
    RoomClass_Put32(r + 28, 0xFFFFFFFFu);
    RoomClass_PutF32(r + 32, 0.0f);
    return id;
}

int32_t CGameRoom::AddTileDefinition(int32_t background, int32_t left, int32_t top, int32_t tileWidth,
                                     int32_t tileHeight, int32_t x, int32_t y, int32_t depth, float xscale,
                                     float yscale, uint32_t tileColour)
{
    const int32_t count = tileDefinitions.count + 1;
    uint8_t** records = RoomDefs_OwnBlock(tileDefinitions, count, ROOM_TILE_RECORD_SIZE);
    RoomDefs_Free(&tileDefinitions);
    tileDefinitions.records = records;
    tileDefinitions.count = count;
    hasTileList = true;
    const int32_t id = ++g_LastTileId;
    uint8_t* r = records[count - 1];
    const int32_t words[9] = {x, y, background, left, top, tileWidth, tileHeight, depth, id};
    for (int k = 0; k < 9; ++k) RoomClass_Put32(r + 4 * k, static_cast<uint32_t>(words[k]));
    RoomClass_PutF32(r + 36, xscale);
    RoomClass_PutF32(r + 40, yscale);
    RoomClass_Put32(r + 44, tileColour);
    return id;
}

void CGameRoom::ClearTileDefinitions()
{
    RoomDefs_Free(&tileDefinitions);
}

SRoomInstanceDefinition CGameRoom::InstanceDefinition(int32_t n) const
{
    const uint8_t* r = instanceDefinitions.records[n];
    return SRoomInstanceDefinition{RoomClass_I32(r),      RoomClass_I32(r + 4),  RoomClass_I32(r + 8),
                                   RoomClass_I32(r + 12), RoomClass_I32(r + 16), RoomClass_F32(r + 20),
                                   RoomClass_F32(r + 24), GameData_U32(r + 28),  RoomClass_F32(r + 32)};
}

SRoomTileDefinition CGameRoom::TileDefinition(int32_t n) const
{
    const uint8_t* r = tileDefinitions.records[n];
    return SRoomTileDefinition{RoomClass_I32(r),      RoomClass_I32(r + 4),  RoomClass_I32(r + 8),
                               RoomClass_I32(r + 12), RoomClass_I32(r + 16), RoomClass_I32(r + 20),
                               RoomClass_I32(r + 24), RoomClass_I32(r + 28), RoomClass_I32(r + 32),
                               RoomClass_F32(r + 36), RoomClass_F32(r + 40), GameData_U32(r + 44)};
}

// ---- Copying ---------------------------------------------------------------------------

void CGameRoom::Assign(const CGameRoom* source, bool instantiate)
{
    Reset();
    if (source == nullptr) return;

    caption = String_Duplicate(source->caption);
    creationCodeText = String_Duplicate(source->creationCodeText);
    width = source->width;
    height = source->height;
    speed = source->speed;
    persistent = source->persistent;
    colour = source->colour;
    showColour = source->showColour;
    creationCode = source->creationCode;   // shared
    physics = source->physics;
    gravityX = source->gravityX;
    gravityY = source->gravityY;
    pixelsToMetres = source->pixelsToMetres;
    for (int i = 0; i < ROOM_LAYER_COUNT; ++i) {
        if (source->backgrounds[i] != nullptr) *backgrounds[i] = *source->backgrounds[i];
        if (source->views[i] != nullptr) {
            const int32_t surface = views[i]->surfaceId;
            *views[i] = *source->views[i];
            views[i]->surfaceId = surface;
        }
    }
    viewsEnabled = source->viewsEnabled;
    clearViewBackground = source->clearViewBackground;
    clearDisplayBuffer = source->clearDisplayBuffer;
    if (source->physicsWorld != nullptr) physicsWorld = CRoomPhysicsWorld::Clone(source->physicsWorld);

    CopyDefinitionsFrom(source);
    if (instantiate && source->definition != nullptr) {
        InstantiateFrom(source);
    } else if (!ownsDefinition && source->tileCount > 0) {
        tiles = static_cast<SRoomTile*>(MEM_ALLOC(static_cast<size_t>(source->tileCount) * sizeof(SRoomTile)));
        std::memcpy(tiles, source->tiles, static_cast<size_t>(source->tileCount) * sizeof(SRoomTile));
        tileCount = source->tileCount;
        tileCapacity = source->tileCount;
    }
    CopyInstancesFrom(source);
}

void CGameRoom::CopyDefinitionsFrom(const CGameRoom* source)
{
    if (ownsDefinition) {
        // Its own record (the source's speed, nothing else) and copies of the
        // source's definitions.
        ownRecord = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(ROOM_RECORD_SIZE));
        RoomClass_Put32(ownRecord + 16, static_cast<uint32_t>(source->speed));
        definition = ownRecord;
        definitionBase = ownRecord;
        instanceDefinitions.records = RoomDefs_OwnBlock(source->instanceDefinitions, source->instanceDefinitions.count,
                                                        ROOM_INSTANCE_RECORD_SIZE);
        instanceDefinitions.count = source->instanceDefinitions.count;
        tileDefinitions.records =
            RoomDefs_OwnBlock(source->tileDefinitions, source->tileDefinitions.count, ROOM_TILE_RECORD_SIZE);
        tileDefinitions.count = source->tileDefinitions.count;
        hasInstanceList = true;
        hasTileList = true;
        return;
    }
    // The record is shared; its lists stay with the source.
    definition = source->definition;
    definitionBase = source->definitionBase;
    hasInstanceList = source->hasInstanceList;
    hasTileList = source->hasTileList;
}

void CGameRoom::InstantiateFrom(const CGameRoom* source)
{
    if (source->hasInstanceList && source->instanceDefinitions.count > 0) {
        createdIds = static_cast<int32_t*>(
            MEM_ALLOC(static_cast<size_t>(source->instanceDefinitions.count) * sizeof(int32_t)));
        createdIdCount = 0;
        for (int32_t n = 0; n < source->instanceDefinitions.count; ++n) {
            const SRoomInstanceDefinition d = source->InstanceDefinition(n);
            if (d.object < 0) continue;
            auto* inst = new CObjectInstance(static_cast<float>(d.x), static_cast<float>(d.y), d.id, d.object, true);
            inst->creationCode = Code_GetByIndex(d.code);
            inst->SetImageXScale(d.xscale);
            inst->SetImageYScale(d.yscale);
            inst->image_blend = d.colour & 0xFFFFFFu;
            inst->image_alpha = static_cast<float>(d.colour >> 24) / 255.0f;
            inst->SetImageAngle(d.angle);
            inst->CreatePhysicsFixture(this);
            activeInstances.InsertByDepth(inst);
            g_InstanceIdTable.Insert(inst->id, inst);
            createdIds[createdIdCount++] = inst->id;
        }
    }
    const int32_t count = source->hasTileList ? source->tileDefinitions.count : 0;
    if (count > 0) {
        tiles = static_cast<SRoomTile*>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(SRoomTile)));
        tileCapacity = count;
        for (int32_t n = 0; n < count; ++n) {
            const SRoomTileDefinition d = source->TileDefinition(n);
            tiles[n] = SRoomTile{static_cast<float>(d.x),
                                 static_cast<float>(d.y),
                                 d.background,
                                 d.left,
                                 d.top,
                                 d.width,
                                 d.height,
                                 static_cast<float>(d.depth),
                                 d.id,
                                 d.xscale,
                                 d.yscale,
                                 static_cast<int32_t>(d.colour & 0xFFFFFFu),
                                 static_cast<float>(d.colour >> 24) / 255.0f,
                                 true};
        }
    }
    tileCount = count;
}

void CGameRoom::CopyInstancesFrom(const CGameRoom* source)
{
    for (CObjectInstance* from = source->activeInstances.first; from != nullptr; from = from->next) {
        auto* inst = new CObjectInstance(from->x, from->y, from->id, from->object_index, false);
        inst->CopyFrom(from, true);
        activeInstances.InsertByDepth(inst);
        g_InstanceIdTable.Insert(inst->id, inst);
    }
    for (CObjectInstance* from = source->deactivatedInstances.first; from != nullptr; from = from->next) {
        auto* inst = new CObjectInstance(from->x, from->y, from->id, from->object_index, false);
        inst->CopyFrom(from, false);
        deactivatedInstances.Append(inst);
        g_InstanceIdTable.Insert(inst->id, inst);
    }
}

// ---- Instances -------------------------------------------------------------------------------

CObjectInstance* CGameRoom::CreateInstanceAt(float x, float y, int32_t object)
{
    auto* inst = new CObjectInstance(x, y, ++g_LastInstanceId, object, true);
    inst->CreatePhysicsFixture(this);
    activeInstances.InsertByDepth(inst);
    g_InstanceIdTable.Insert(inst->id, inst);
    return inst;
}

void CGameRoom::DeleteInstance(CObjectInstance* inst)
{
    if (inst == nullptr) return;
    RoomClass_ForgetId(inst);
    if (inst->deactivated != 0)
        deactivatedInstances.Remove(inst);
    else
        activeInstances.Remove(inst);
    delete inst;
}

void CGameRoom::RemoveMarkedInstances()
{
    for (CObjectInstance* inst = activeInstances.first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->marked != 0) {
            // No pending list may keep a pointer to a deleted instance.
            RoomClass_ForgetPending(&g_PendingDepthChanges, inst);
            RoomClass_ForgetPending(&g_PendingObjectChanges, inst);
            RoomClass_ForgetPending(&g_PendingActivations, inst);
            // The instance is in the active list even when its deactivation
            // waits for the next settle.
            RoomClass_ForgetId(inst);
            activeInstances.Remove(inst);
            delete inst;
        }
        inst = next;
    }
}

void CGameRoom::DestroyActiveInstances()
{
    RoomClass_DestroyList(&activeInstances);
}

void CGameRoom::DestroyInactiveInstances()
{
    RoomClass_DestroyList(&deactivatedInstances);
}

void CGameRoom::UpdateActivation()
{
    for (CObjectInstance* inst = deactivatedInstances.first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->deactivated == 0) {
            deactivatedInstances.Remove(inst);
            activeInstances.InsertByDepth(inst);
            if (inst->object != nullptr) inst->object->AddInstance(inst);
        }
        inst = next;
    }
    for (CObjectInstance* inst = activeInstances.first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->deactivated != 0) {
            activeInstances.Remove(inst);
            deactivatedInstances.Append(inst);
            if (inst->object != nullptr) inst->object->RemoveInstance(inst);
        }
        inst = next;
    }
}

// ---- Tiles -------------------------------------------------------------------------------------

int32_t CGameRoom::AddTile(const SRoomTile& tile)
{
    if (tileCount >= tileCapacity) {
        tileCapacity += 10;
        tiles = static_cast<SRoomTile*>(MEM_REALLOC(tiles, static_cast<size_t>(tileCapacity) * sizeof(SRoomTile)));
    }
    const int32_t index = tileCount++;
    tiles[index] = tile;
    tiles[index].id = ++g_LastTileId;
    cachedTileIndex = index;
    return index;
}

void CGameRoom::DeleteTileAt(int32_t index)
{
    if (index < 0 || index >= tileCount) return;
    std::memmove(tiles + index, tiles + index + 1, static_cast<size_t>(tileCount - index - 1) * sizeof(SRoomTile));
    --tileCount;
    if (tileCount == 0) {
        MemoryManager_Free(tiles);
        tiles = nullptr;
        tileCapacity = 0;
    }
    // The cached index may now name another tile or none; the search checks
    // the id it finds there.
}

int32_t CGameRoom::FindTileIndexById(int32_t id)
{
    if (cachedTileIndex >= 0 && cachedTileIndex < tileCount && tiles[cachedTileIndex].id == id) return cachedTileIndex;
    for (int32_t i = 0; i < tileCount; ++i) {
        if (tiles[i].id == id) {
            cachedTileIndex = i;
            return i;
        }
    }
    return -1;
}

void CGameRoom::SortTilesByDepth()
{
    bool ordered = true;
    for (int32_t i = 1; i < tileCount && ordered; ++i) ordered = !(tiles[i].depth > tiles[i - 1].depth);
    if (ordered) return;
    // Insertion sort, deepest first; a tile moves only past shallower ones,
    // so equal depths keep their order.
    for (int32_t i = 1; i < tileCount; ++i) {
        const SRoomTile tile = tiles[i];
        int32_t j = i;
        while (j > 0 && tiles[j - 1].depth < tile.depth) {
            tiles[j] = tiles[j - 1];
            --j;
        }
        tiles[j] = tile;
    }
}

void CGameRoom::HideTileLayer(float depth)
{
    for (int32_t i = 0; i < tileCount; ++i)
        if (tiles[i].depth == depth) tiles[i].visible = false;
}

void CGameRoom::ShowTileLayer(float depth)
{
    for (int32_t i = 0; i < tileCount; ++i)
        if (tiles[i].depth == depth) tiles[i].visible = true;
}

void CGameRoom::ShiftTileLayer(float depth, float dx, float dy)
{
    for (int32_t i = 0; i < tileCount; ++i) {
        if (tiles[i].depth != depth) continue;
        tiles[i].x += dx;
        tiles[i].y += dy;
    }
}

void CGameRoom::SetTileLayerDepth(float depth, float newDepth)
{
    for (int32_t i = 0; i < tileCount; ++i)
        if (tiles[i].depth == depth) tiles[i].depth = newDepth;
}

void CGameRoom::KeepOnlyTiles(bool (*drop)(const SRoomTile&, const void*), const void* context)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < tileCount; ++i)
        if (!drop(tiles[i], context)) tiles[kept++] = tiles[i];
    tileCount = kept;
    if (tileCount == 0) {
        MemoryManager_Free(tiles);
        tiles = nullptr;
        tileCapacity = 0;
    }
}

void CGameRoom::DeleteTileLayer(float depth)
{
    KeepOnlyTiles([](const SRoomTile& t, const void* d) { return t.depth == *static_cast<const float*>(d); },
                  &depth);
}

void CGameRoom::DeleteTileLayerAt(float depth, float x, float y)
{
    const SRoomTileLayerPoint point{depth, x, y};
    KeepOnlyTiles(
        [](const SRoomTile& t, const void* c) {
            const auto* p = static_cast<const SRoomTileLayerPoint*>(c);
            return t.depth == p->depth && RoomClass_TileContains(t, p->x, p->y);
        },
        &point);
}

int32_t CGameRoom::FindTileAt(float depth, float x, float y) const
{
    int32_t found = -1;
    float best = 0.0f;
    for (int32_t i = 0; i < tileCount; ++i) {
        const SRoomTile& t = tiles[i];
        if (t.depth != depth || !RoomClass_TileContains(t, x, y)) continue;
        const float cx = t.x + static_cast<float>(t.width) * t.xscale / 2.0f;
        const float cy = t.y + static_cast<float>(t.height) * t.yscale / 2.0f;
        const float d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
        if (found < 0 || d < best) {
            found = i;
            best = d;
        }
    }
    return found;
}

// ---- Backgrounds ----------------------------------------------------------------------------

void CGameRoom::ScrollBackgrounds()
{
    for (SRoomBackground* layer : backgrounds) {
        if (layer == nullptr) continue;
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
    }
}

// ---- Saved games ----------------------------------------------------------------------------

void CGameRoom::Serialise(IBuffer* buffer) const
{
    if (physicsWorld != nullptr) CodeError_ReportRuntime("ERROR: game_save unavailable for rooms using physics", true);
    buffer->WriteString(caption);
    buffer->Write(eBuffer_S32, width);
    buffer->Write(eBuffer_S32, height);
    buffer->Write(eBuffer_S32, speed);
    buffer->Write(eBuffer_S32, persistent ? 1 : 0);
    buffer->Write(eBuffer_U32, colour);
    buffer->Write(eBuffer_S32, showColour ? 1 : 0);
    buffer->WriteString(creationCodeText);
    for (const SRoomBackground* b : backgrounds) {
        buffer->Write(eBuffer_S32, b->visible ? 1 : 0);
        buffer->Write(eBuffer_S32, b->foreground ? 1 : 0);
        buffer->Write(eBuffer_S32, b->index);
        buffer->Write(eBuffer_F32, b->x);
        buffer->Write(eBuffer_F32, b->y);
        buffer->Write(eBuffer_S32, b->tileX ? 1 : 0);
        buffer->Write(eBuffer_S32, b->tileY ? 1 : 0);
        buffer->Write(eBuffer_F32, b->hspeed);
        buffer->Write(eBuffer_F32, b->vspeed);
        buffer->Write(eBuffer_F32, b->xscale);
        buffer->Write(eBuffer_F32, b->yscale);
        buffer->Write(eBuffer_S32, b->blend);
        buffer->Write(eBuffer_F32, b->alpha);
    }
    buffer->Write(eBuffer_S32, viewsEnabled ? 1 : 0);
    for (const SRoomView* v : views) {
        buffer->Write(eBuffer_S32, v->visible ? 1 : 0);
        buffer->Write(eBuffer_S32, v->viewX);   // whole numbers, truncated
        buffer->Write(eBuffer_S32, v->viewY);
        buffer->Write(eBuffer_S32, v->viewWidth);
        buffer->Write(eBuffer_S32, v->viewHeight);
        buffer->Write(eBuffer_S32, v->portX);
        buffer->Write(eBuffer_S32, v->portY);
        buffer->Write(eBuffer_S32, v->portWidth);
        buffer->Write(eBuffer_S32, v->portHeight);
        buffer->Write(eBuffer_F32, v->angle);
        buffer->Write(eBuffer_S32, v->hborder);
        buffer->Write(eBuffer_S32, v->vborder);
        buffer->Write(eBuffer_S32, v->hspeed);
        buffer->Write(eBuffer_S32, v->vspeed);
        buffer->Write(eBuffer_S32, v->object);
        buffer->Write(eBuffer_S32, v->surfaceId);
    }
    buffer->Write(eBuffer_S32, tileCount);
    for (int32_t i = 0; i < tileCount; ++i) {
        const SRoomTile& t = tiles[i];
        buffer->Write(eBuffer_F32, t.x);
        buffer->Write(eBuffer_F32, t.y);
        buffer->Write(eBuffer_S32, t.background);
        buffer->Write(eBuffer_S32, t.left);
        buffer->Write(eBuffer_S32, t.top);
        buffer->Write(eBuffer_S32, t.width);
        buffer->Write(eBuffer_S32, t.height);
        buffer->Write(eBuffer_F32, t.depth);
        buffer->Write(eBuffer_S32, t.id);
        buffer->Write(eBuffer_F32, t.xscale);
        buffer->Write(eBuffer_F32, t.yscale);
        buffer->Write(eBuffer_S32, t.blend);
        buffer->Write(eBuffer_F32, t.alpha);
        buffer->Write(eBuffer_S32, t.visible ? 1 : 0);
    }
    buffer->Write(eBuffer_S32, activeInstances.count);
    for (CObjectInstance* inst = activeInstances.first; inst != nullptr; inst = inst->next) inst->SaveState(buffer);
    buffer->Write(eBuffer_S32, deactivatedInstances.count);
    for (CObjectInstance* inst = deactivatedInstances.first; inst != nullptr; inst = inst->next)
        inst->SaveState(buffer);
}

namespace {

int32_t RoomSave_Int(IBuffer* buffer)
{
    return Real_ToInt32(buffer->Read(eBuffer_S32));
}

bool RoomSave_Flag(IBuffer* buffer)
{
    return buffer->Read(eBuffer_S32) != 0.0;
}

float RoomSave_Float(IBuffer* buffer)
{
    return static_cast<float>(buffer->Read(eBuffer_F32));
}

// A count read from a saved game: it must be there (a read past the end
// gives 0), and it cannot ask for more items than the bytes left can hold,
// at `itemBytes` bytes at least each.
bool RoomSave_Count(IBuffer* buffer, size_t itemBytes, int32_t* count)
{
    *count = 0;
    if (buffer->BytesLeft() < 4) return false;
    *count = RoomSave_Int(buffer);
    return *count >= 0 && static_cast<size_t>(*count) <= buffer->BytesLeft() / itemBytes;
}

// The smallest saved tile: fourteen 4-byte values.
constexpr size_t kRoomSaveTileBytes = 14 * 4;
// The smallest saved instance: the fixed values an instance saves of itself
// come to far more than this; the id alone is a bound that never refuses a
// sound count.
constexpr size_t kRoomSaveInstanceBytes = 4;

} // namespace

bool CGameRoom::Deserialise(IBuffer* buffer, bool registerIds)
{
    Reset();
    caption = buffer->ReadString();
    width = RoomSave_Int(buffer);
    height = RoomSave_Int(buffer);
    speed = RoomSave_Int(buffer);
    persistent = RoomSave_Flag(buffer);
    colour = static_cast<uint32_t>(Real_ToInt64(buffer->Read(eBuffer_U32)));
    showColour = RoomSave_Flag(buffer);
    creationCodeText = buffer->ReadString();
    for (SRoomBackground* b : backgrounds) {
        b->visible = RoomSave_Flag(buffer);
        b->foreground = RoomSave_Flag(buffer);
        b->index = RoomSave_Int(buffer);
        b->x = RoomSave_Float(buffer);
        b->y = RoomSave_Float(buffer);
        b->tileX = RoomSave_Flag(buffer);
        b->tileY = RoomSave_Flag(buffer);
        b->hspeed = RoomSave_Float(buffer);
        b->vspeed = RoomSave_Float(buffer);
        b->xscale = RoomSave_Float(buffer);
        b->yscale = RoomSave_Float(buffer);
        b->blend = RoomSave_Int(buffer);
        b->alpha = RoomSave_Float(buffer);
    }
    viewsEnabled = RoomSave_Flag(buffer);
    for (SRoomView* v : views) {
        v->visible = RoomSave_Flag(buffer);
        v->viewX = static_cast<float>(RoomSave_Int(buffer));
        v->viewY = static_cast<float>(RoomSave_Int(buffer));
        v->viewWidth = static_cast<float>(RoomSave_Int(buffer));
        v->viewHeight = static_cast<float>(RoomSave_Int(buffer));
        v->portX = RoomSave_Int(buffer);
        v->portY = RoomSave_Int(buffer);
        v->portWidth = RoomSave_Int(buffer);
        v->portHeight = RoomSave_Int(buffer);
        v->angle = RoomSave_Float(buffer);
        v->hborder = RoomSave_Int(buffer);
        v->vborder = RoomSave_Int(buffer);
        v->hspeed = RoomSave_Int(buffer);
        v->vspeed = RoomSave_Int(buffer);
        v->object = RoomSave_Int(buffer);
        v->surfaceId = RoomSave_Int(buffer);
    }

    int32_t count = 0;
    if (!RoomSave_Count(buffer, kRoomSaveTileBytes, &count)) return false;
    if (count > 0) {
        tiles = static_cast<SRoomTile*>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(SRoomTile)));
        tileCapacity = count;
    }
    const int32_t lastTileId = g_LastTileId;
    for (int32_t i = 0; i < count; ++i) {
        SRoomTile t;
        t.x = RoomSave_Float(buffer);
        t.y = RoomSave_Float(buffer);
        t.background = RoomSave_Int(buffer);
        t.left = RoomSave_Int(buffer);
        t.top = RoomSave_Int(buffer);
        t.width = RoomSave_Int(buffer);
        t.height = RoomSave_Int(buffer);
        t.depth = RoomSave_Float(buffer);
        const int32_t id = RoomSave_Int(buffer);
        t.xscale = RoomSave_Float(buffer);
        t.yscale = RoomSave_Float(buffer);
        t.blend = RoomSave_Int(buffer);
        t.alpha = RoomSave_Float(buffer);
        t.visible = RoomSave_Flag(buffer);
        tiles[AddTile(t)].id = id;
    }
    g_LastTileId = lastTileId;

    if (!RoomSave_Count(buffer, kRoomSaveInstanceBytes, &count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        auto* inst = new CObjectInstance();
        inst->LoadState(buffer, registerIds);
        activeInstances.InsertByDepth(inst);
        if (registerIds) g_InstanceIdTable.Insert(inst->id, inst);
    }
    if (!RoomSave_Count(buffer, kRoomSaveInstanceBytes, &count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        auto* inst = new CObjectInstance();
        inst->LoadState(buffer, registerIds);
        deactivatedInstances.Append(inst);
        if (registerIds) g_InstanceIdTable.Insert(inst->id, inst);
    }
    return true;
}
