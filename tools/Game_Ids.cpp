// Build-time tool: writes the game's resource ids header from the manifest.
//   loomcraft_game_ids <manifest folder> <output.h>
// Every resource becomes a constexpr id named as the game writes it, in the
// namespace of its kind (qvx::ids::object::obj_player); the kinds the game
// names directly are also reachable without the kind (qvx::ids::obj_player)
// unless two kinds share the name. Each kind also gets its slot count.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tools/Manifest_Read.h"

namespace {

bool GameIds_IsKeyword(const std::string& name)
{
    static const std::set<std::string> words = {
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
        "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern", "false",
        "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "not",
        "operator", "or", "private", "protected", "public", "register", "return", "short", "signed", "sizeof",
        "static", "struct", "switch", "template", "this", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor"};
    return words.count(name) != 0;
}

// The C++ name of a resource: its own, with "_" appended to a keyword.
std::string GameIds_Identifier(const std::string& name)
{
    return GameIds_IsKeyword(name) ? name + "_" : name;
}

std::string GameIds_Header(const Manifest& m)
{
    std::ostringstream out;
    out << "// Generated at build time by tools/Game_Ids.cpp from game/manifest/: the\n"
           "// game's resource ids. Do not edit; change the manifest instead.\n"
           "#pragma once\n\n#include <cstdint>\n\nnamespace qvx::ids {\n";
    std::map<std::string, int> uses;
    for (const std::string& kind : Manifest::Kinds())
        if (kind != "script")
            for (const ManifestEntry& e : m.Of(kind)) ++uses[e.name];
    for (const std::string& kind : Manifest::Kinds()) {
        out << "\nnamespace " << kind << " {\n";
        out << "constexpr int32_t kSlotCount = " << m.SlotCount(kind) << ";\n";
        for (const ManifestEntry& e : m.Of(kind))
            out << "constexpr int32_t " << GameIds_Identifier(e.name) << " = " << e.index << ";"
                << (e.stated ? "" : "   // assigned") << "\n";
        out << "} // namespace " << kind << "\n";
    }
    out << "\n// Names shared by two kinds are reached through their kind only.\n";
    for (const std::string& kind : Manifest::Kinds()) {
        if (kind == "script") continue;
        for (const ManifestEntry& e : m.Of(kind))
            if (uses[e.name] == 1)
                out << "using " << kind << "::" << GameIds_Identifier(e.name) << ";\n";
    }
    out << "\n} // namespace qvx::ids\n";
    return out.str();
}

// Writes only when the text changed, so the game's sources are not rebuilt
// for an unchanged manifest.
bool GameIds_WriteIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) return true;
        }
    }
    return Manifest_WriteOutput(path, text.data(), text.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manifest folder> <output.h>\n", argc > 0 ? argv[0] : "loomcraft_game_ids");
        return 2;
    }
    Manifest manifest;
    std::string error;
    if (!Manifest_Read(argv[1], &manifest, &error)) {
        std::fprintf(stderr, "the manifest could not be read: %s\n", error.c_str());
        return 1;
    }
    if (!GameIds_WriteIfChanged(argv[2], GameIds_Header(manifest))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
