#include "tools/Manifest_Read.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

std::vector<std::string> ManifestRead_Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool ManifestRead_ParseInt(const std::string& text, int32_t* value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    *value = static_cast<int32_t>(v);
    return true;
}

} // namespace

int32_t ManifestEntry::Int(const std::string& key, int32_t otherwise) const
{
    const auto it = props.find(key);
    int32_t v = 0;
    return it != props.end() && ManifestRead_ParseInt(it->second, &v) ? v : otherwise;
}

std::string ManifestEntry::Text(const std::string& key) const
{
    const auto it = props.find(key);
    return it != props.end() ? it->second : std::string();
}

const std::vector<std::string>& Manifest::Kinds()
{
    static const std::vector<std::string> kinds = {"object", "sprite", "background", "sound", "font",
                                                   "shader", "path",   "timeline",   "room",  "script"};
    return kinds;
}

std::string Manifest_FileOf(const std::string& kind)
{
    return kind + "s.tsv";
}

const std::vector<ManifestEntry>& Manifest::Of(const std::string& kind) const
{
    static const std::vector<ManifestEntry> none;
    const auto it = kinds.find(kind);
    return it != kinds.end() ? it->second : none;
}

int32_t Manifest::IndexOf(const std::string& kind, const std::string& name) const
{
    for (const ManifestEntry& e : Of(kind))
        if (e.name == name) return e.index;
    return -1;
}

int32_t Manifest::SlotCount(const std::string& kind) const
{
    const std::vector<ManifestEntry>& entries = Of(kind);
    return entries.empty() ? 0 : entries.back().index + 1;
}

bool Manifest_Read(const std::string& folder, Manifest* manifest, std::string* error)
{
    for (const std::string& kind : Manifest::Kinds()) {
        const std::string path = folder + "/" + Manifest_FileOf(kind);
        std::ifstream in(path);
        if (!in) {
            *error = "cannot read " + path;
            return false;
        }
        std::vector<std::string> columns;
        std::vector<ManifestEntry>& entries = manifest->kinds[kind];
        std::set<int32_t> indexes;
        std::set<std::string> names;
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (line.empty()) continue;
            if (line[0] == '#') {
                if (columns.empty()) columns = ManifestRead_Split(line.substr(2));
                continue;
            }
            const std::vector<std::string> f = ManifestRead_Split(line);
            ManifestEntry e;
            if (f.size() != columns.size() || f.size() < 3 || !ManifestRead_ParseInt(f[0], &e.index) || e.index < 0 ||
                (f[2] != "stated" && f[2] != "assigned")) {
                *error = path + ":" + std::to_string(lineNumber) + ": malformed line";
                return false;
            }
            e.name = f[1];
            e.stated = f[2] == "stated";
            for (size_t i = 3; i < f.size(); ++i)
                if (f[i] != "-") e.props[columns[i]] = f[i];
            if (!indexes.insert(e.index).second || !names.insert(e.name).second) {
                *error = path + ":" + std::to_string(lineNumber) + ": index or name used twice";
                return false;
            }
            entries.push_back(std::move(e));
        }
        std::sort(entries.begin(), entries.end(),
                  [](const ManifestEntry& a, const ManifestEntry& b) { return a.index < b.index; });
    }
    const std::string path = folder + "/room_instances.tsv";
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = ManifestRead_Split(line);
        ManifestRoomInstance i;
        if (f.size() < 4 || !ManifestRead_ParseInt(f[2], &i.x) || !ManifestRead_ParseInt(f[3], &i.y)) {
            *error = path + ":" + std::to_string(lineNumber) + ": malformed line";
            return false;
        }
        i.room = f[0];
        i.object = f[1];
        if (manifest->IndexOf("room", i.room) < 0 || manifest->IndexOf("object", i.object) < 0) {
            *error = path + ":" + std::to_string(lineNumber) + ": unknown room or object";
            return false;
        }
        manifest->roomInstances.push_back(i);
    }
    return true;
}

bool Manifest_ParseHandler(const std::string& unit, const Manifest& manifest, ManifestHandler* handler)
{
    static const std::pair<const char*, uint32_t> types[] = {
        {"Create", 0}, {"Destroy", 1}, {"Alarm", 2},    {"Step", 3},       {"Collision", 4},   {"Keyboard", 5},
        {"Mouse", 6},  {"Other", 7},   {"Draw", 8},     {"KeyPress", 9},   {"KeyRelease", 10}, {"Trigger", 11}};
    const std::string prefix = "qvx_Object_";
    if (unit.rfind(prefix, 0) != 0) return false;
    // Object names hold "_" themselves: try each "_<Event>_<tail>" from the
    // right until the part before it names an object of the manifest.
    for (size_t cut = unit.rfind('_'); cut != std::string::npos && cut > prefix.size(); cut = unit.rfind('_', cut - 1)) {
        const size_t eventCut = unit.rfind('_', cut - 1);
        if (eventCut == std::string::npos || eventCut <= prefix.size()) return false;
        const std::string tail = unit.substr(cut + 1);
        const std::string eventName = unit.substr(eventCut + 1, cut - eventCut - 1);
        const std::string object = unit.substr(prefix.size(), eventCut - prefix.size());
        for (const auto& [typeName, type] : types) {
            if (eventName != typeName || manifest.IndexOf("object", object) < 0 || tail.empty()) continue;
            int32_t subtype = -1;
            if (type == 4)
                subtype = manifest.IndexOf("object", tail);
            else if (tail.size() <= 6 && tail.find_first_not_of("0123456789") == std::string::npos)
                subtype = std::stoi(tail);
            if (subtype < 0) continue;
            handler->object = object;
            handler->type = type;
            handler->subtype = static_cast<uint32_t>(subtype);
            return true;
        }
    }
    return false;
}

bool Manifest_WriteOutput(const std::string& path, const void* data, size_t size)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
