// A room: its size, speed, colours, eight background layers, eight views, a
// creation code, its physics world, and either the definitions it was read
// with (a room resource: the placed instances and tiles as records) or the
// live state of a level (a running room: its active and deactivated
// instances and its tiles).
//
// A room resource is read from its "ROOM" record (LoadFromChunk); the room
// that runs is a copy made with Assign, which also creates the placed
// instances and tiles from the resource's definitions.
#pragma once

#include <cstdint>

#include "Files/Object/Object_List.h"

class CRoomPhysicsWorld;
class IBuffer;
struct CCode;
struct CObjectInstance;

// A background layer.
struct SRoomBackground {
    bool visible;
    bool foreground;
    int32_t index;      // background resource, -1 none
    float x, y;
    bool tileX, tileY;  // tiled horizontally, vertically
    float hspeed, vspeed;
    float xscale, yscale;
    int32_t blend;      // 0xBBGGRR
    float alpha;
};

// A view.
struct SRoomView {
    bool visible;
    float viewX, viewY, viewWidth, viewHeight;
    int32_t portX, portY, portWidth, portHeight;
    float angle;
    int32_t hborder, vborder, hspeed, vspeed;
    int32_t object;     // followed object, -1 none
    int32_t surfaceId;  // -1 none
};

// A tile of a running room.
struct SRoomTile {
    float x, y;
    int32_t background;
    int32_t left, top, width, height;   // source rectangle on the background
    float depth;
    int32_t id;
    float xscale, yscale;
    int32_t blend;      // 0xBBGGRR
    float alpha;        // 0 to 1
    bool visible;
};

// Sizes of the records a room reads from the game data.
constexpr uint32_t ROOM_RECORD_SIZE = 88;           // 56 before bytecode version 6
constexpr uint32_t ROOM_RECORD_SIZE_OLD = 56;
constexpr uint32_t ROOM_BACKGROUND_RECORD_SIZE = 40;
constexpr uint32_t ROOM_VIEW_RECORD_SIZE = 56;
constexpr uint32_t ROOM_INSTANCE_RECORD_SIZE = 36;
constexpr uint32_t ROOM_TILE_RECORD_SIZE = 48;
constexpr int ROOM_LAYER_COUNT = 8;

// A list of definition records: {count, block}. The block holds `count`
// pointers to the records, followed by the records themselves when they are
// the list's own copies (they otherwise lie in the game data). One block,
// freed at once.
struct SRoomDefinitionList {
    int32_t count = 0;
    uint8_t** records = nullptr;
};

// A placed instance, as read from its 36-byte record.
struct SRoomInstanceDefinition {
    int32_t x, y;
    int32_t object;
    int32_t id;
    int32_t code;       // code table index of its creation code (-1: none)
    float xscale, yscale;
    uint32_t colour;    // low 24 bits blend, top byte alpha
    float angle;
};

// A tile definition, as read from its 48-byte record.
struct SRoomTileDefinition {
    int32_t x, y;
    int32_t background;
    int32_t left, top, width, height;
    int32_t depth;
    int32_t id;
    float xscale, yscale;
    uint32_t colour;
};

struct CGameRoom {
    CGameRoom();
    // Clear.
    ~CGameRoom();
    CGameRoom(const CGameRoom&) = delete;
    CGameRoom& operator=(const CGameRoom&) = delete;

    // ---- Resource ---------------------------------------------------------------------
    // The reset values: 640 x 480 at speed 30, colour 0xC0C0C0 shown, no
    // caption, no creation code, no physics, every layer and view at its
    // defaults; the instance lists destroyed, the created ids and the tiles
    // freed, the definitions forgotten.
    void Reset();
    // Frees everything the room owns and zeroes it.
    void Clear();
    void SetName(const char* text);
    // Reads the room from its record at `record` (an offset into the game
    // data being walked); `block` is the writable block. False (damage
    // reported) when a record or list does not lie inside the data.
    bool LoadFromChunk(uint32_t record, uint8_t* block);

    // Gives the room its own empty definition (speed 30, no instances, no
    // tiles).
    void CreateOwnDefinition();
    // Adds a placed instance: id g_LastInstanceId + 1, which is returned.
    int32_t AddInstanceDefinition(int32_t x, int32_t y, int32_t object);
    // Adds a tile definition: id g_LastTileId + 1, which is returned.
    int32_t AddTileDefinition(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                              int32_t y, int32_t depth, float xscale, float yscale, uint32_t colour);
    void ClearTileDefinitions();

    int32_t InstanceDefinitionCount() const { return instanceDefinitions.count; }
    int32_t TileDefinitionCount() const { return tileDefinitions.count; }
    // Definition n (0 <= n < count).
    SRoomInstanceDefinition InstanceDefinition(int32_t n) const;
    SRoomTileDefinition TileDefinition(int32_t n) const;

    // ---- Running ----------------------------------------------------------------------
    // Resets the room and copies `source` into it; with `instantiate` the
    // source's placed instances and tiles are created.
    void Assign(const CGameRoom* source, bool instantiate);

    // A new instance at (x, y) with the next instance id, in the active list.
    CObjectInstance* CreateInstanceAt(float x, float y, int32_t object);
    // Takes the instance out of the id table and its list, destroys and
    // deletes it.
    void DeleteInstance(CObjectInstance* inst);
    // Deletes every active instance that is marked for deletion.
    void RemoveMarkedInstances();
    // Destroys every instance of that list.
    void DestroyActiveInstances();
    void DestroyInactiveInstances();
    // Moves instances between the active and the deactivated lists as their
    // deactivated flags now say.
    void UpdateActivation();

    // Tiles. AddTile gives the copy the next tile id and returns its index.
    int32_t AddTile(const SRoomTile& tile);
    void DeleteTileAt(int32_t index);
    int32_t FindTileIndexById(int32_t id);
    // Deepest first; equal depths keep their order.
    void SortTilesByDepth();
    void HideTileLayer(float depth);
    void ShowTileLayer(float depth);
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);
    void DeleteTileLayer(float depth);
    void DeleteTileLayerAt(float depth, float x, float y);
    int32_t FindTileAt(float depth, float x, float y) const;

    // Moves each background layer by its speeds.
    void ScrollBackgrounds();

    // A saved game's room: written and read back in the saved-room order.
    void Serialise(IBuffer* buffer) const;
    // False when the buffer ends before the room does (what was read stays).
    bool Deserialise(IBuffer* buffer, bool registerIds);

    // ---- Fields -------------------------------------------------------------------------
    int32_t cachedTileIndex = -1;
    CGameRoom* self = this;
    char* caption = nullptr;
    int32_t speed = 30;
    int32_t width = 640;
    int32_t height = 480;
    bool persistent = false;
    uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    SRoomBackground* backgrounds[ROOM_LAYER_COUNT] = {};
    bool viewsEnabled = false;
    bool clearViewBackground = false;
    bool clearDisplayBuffer = false;
    SRoomView* views[ROOM_LAYER_COUNT] = {};
    char* creationCodeText = nullptr;
    CCode* creationCode = nullptr;      // shared by copies; released by the room that made it
    bool physics = false;
    int32_t gravityX = 0;
    int32_t gravityY = 0;
    float pixelsToMetres = 0.0f;
    CInstanceList activeInstances;      // in depth order
    CInstanceList deactivatedInstances;
    int32_t* createdIds = nullptr;      // ids of the instances made from the definitions
    int32_t createdIdCount = 0;
    const uint8_t* definition = nullptr;       // the "ROOM" record, or the room's own record
    const uint8_t* definitionBase = nullptr;   // the block its offsets count from
    CRoomPhysicsWorld* physicsWorld = nullptr;
    int32_t tileCount = 0;
    int32_t tileCapacity = 0;
    SRoomTile* tiles = nullptr;
    SRoomDefinitionList tileDefinitions;
    SRoomDefinitionList instanceDefinitions;
    char* name = nullptr;
    bool ownsDefinition = false;        // made by room_duplicate

private:
    // Frees what Reset and Clear both drop: definitions, caption, creation
    // code, physics world, instance lists, created ids and tiles.
    void FreeOwned();
    void FreeDefinitions();
    void FreeInstanceLists();
    void FreeLayers();
    void ReleaseCreationCode();
    void CopyDefinitionsFrom(const CGameRoom* source);
    void InstantiateFrom(const CGameRoom* source);
    void CopyInstancesFrom(const CGameRoom* source);
    bool LoadLayers(uint32_t backgroundList, uint32_t viewList);
    bool LoadDefinitions(uint32_t record, uint32_t instanceList, uint32_t tileList, uint8_t* block);
    void KeepOnlyTiles(bool (*drop)(const SRoomTile&, const void*), const void* context);

    uint8_t* ownRecord = nullptr;       // the 88-byte record of an own definition
    bool ownsCreationCode = false;      // this room made the creation code unit
    bool hasInstanceList = false;       // the definition has a list of placed instances
    bool hasTileList = false;           // the definition has a list of tiles
};
