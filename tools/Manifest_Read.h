// Reading the game's resource manifest (game/manifest/*.tsv): one file per
// kind, one resource a line {index, name, "stated" or "assigned", the kind's
// properties}, "-" for a property nobody states. Used by the build-time tools
// that write the resource ids header and the stand-in game data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ManifestEntry {
    int32_t index = 0;
    std::string name;
    bool stated = false;
    std::map<std::string, std::string> props;   // "-" values are left out

    // A property as an integer, or `otherwise` when not stated.
    int32_t Int(const std::string& key, int32_t otherwise) const;
    // A property as text, or empty when not stated.
    std::string Text(const std::string& key) const;
};

struct ManifestRoomInstance {
    std::string room;
    std::string object;
    int32_t x = 0, y = 0;
};

struct Manifest {
    // Kinds in the order of their files: "object", "sprite", ...
    static const std::vector<std::string>& Kinds();
    // The entries of each kind, sorted by index.
    std::map<std::string, std::vector<ManifestEntry>> kinds;
    std::vector<ManifestRoomInstance> roomInstances;

    const std::vector<ManifestEntry>& Of(const std::string& kind) const;
    // The index of a named resource of a kind, or -1.
    int32_t IndexOf(const std::string& kind, const std::string& name) const;
    // One past the highest index of a kind (the size of its resource list).
    int32_t SlotCount(const std::string& kind) const;
};

// Reads the manifest folder; false with a message in `error` on a missing
// file or a malformed line.
bool Manifest_Read(const std::string& folder, Manifest* manifest, std::string* error);

// The file name of a kind ("object" -> "objects.tsv").
std::string Manifest_FileOf(const std::string& kind);

// An event handler unit "qvx_Object_<object>_<Event>_<n>" of an object of
// the manifest: the object, the event type (Create 0, Destroy 1, Alarm 2,
// Step 3, Collision 4, Keyboard 5, Mouse 6, Other 7, Draw 8, KeyPress 9,
// KeyRelease 10, Trigger 11) and subtype (for Collision, the other object
// named in place of the number). False for any other name, an object the
// manifest does not hold or an event it does not know.
struct ManifestHandler {
    std::string object;
    uint32_t type = 0;
    uint32_t subtype = 0;
};
bool Manifest_ParseHandler(const std::string& unit, const Manifest& manifest, ManifestHandler* handler);

// Writes an output of the build-time tools whole: to "<path>.tmp", then
// renamed over `path`, so that a failed run never leaves a half-written file
// for the build to take. False when either step fails.
bool Manifest_WriteOutput(const std::string& path, const void* data, size_t size);
