// The stand-in room templates of the manifest: every map drawn to the
// template contract, and every sprite's templates grown into an area whose
// walkable cells all connect.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Files/Support/Support_DsGrid.h"
#include "game/AreaGenTestUtil.h"
#include "game/FloodFill.h"
#include "game/GameHarness.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

// The maps of one template sprite.
struct AreaGenSpriteMaps {
    std::string name;
    int frames = 0;
    std::map<int, std::vector<std::string>> pictures;           // by frame
    std::map<int, std::pair<std::string, std::string>> roles;   // by template: role, doors
};

namespace {

const std::string kManifest = LOOMCRAFT_MANIFEST_DIR;

// The template sprites of the manifest with their frame counts.
std::vector<std::pair<std::string, int>> TemplateSprites()
{
    std::vector<std::pair<std::string, int>> out;
    std::ifstream in(kManifest + "/sprites.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
        if (cols.size() >= 8 && cols[1].rfind("spr_room_", 0) == 0) out.emplace_back(cols[1], std::stoi(cols[7]));
    }
    return out;
}

std::vector<std::string> SpriteNames()
{
    std::vector<std::string> names;
    for (const auto& s : TemplateSprites()) names.push_back(s.first);
    return names;
}

// The legend: character to colour 0xBBGGRR.
std::map<char, uint32_t> Legend()
{
    std::map<char, uint32_t> legend;
    std::ifstream in(kManifest + "/room_template_legend.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 8 || line[1] != '\t') continue;   // "# " lines are comments
        legend[line[0]] = static_cast<uint32_t>(std::stoul(line.substr(2, 6), nullptr, 16));
    }
    return legend;
}

AreaGenSpriteMaps ReadMaps(const std::string& name, int frames)
{
    AreaGenSpriteMaps m;
    m.name = name;
    m.frames = frames;
    std::ifstream in(kManifest + "/room_templates/" + name + ".txt");
    std::string line;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("# template ", 0) == 0) {
            // "# template <n>: <role>, doors <sides>"
            const size_t colon = line.find(':');
            const size_t comma = line.find(',');
            const int t = std::stoi(line.substr(11, colon - 11));
            m.roles[t] = {line.substr(colon + 2, comma - colon - 2), line.substr(line.rfind(' ') + 1)};
            continue;
        }
        if (line.empty() || line.rfind("# ", 0) == 0) continue;
        if (line.rfind("frame ", 0) == 0) {
            current = &m.pictures[std::stoi(line.substr(6))];
            continue;
        }
        if (current != nullptr) current->push_back(line);
    }
    return m;
}

char At(const std::vector<std::string>& picture, int x, int y)
{
    if (y < 0 || y >= int(picture.size()) || x < 0 || x >= int(picture[size_t(y)].size())) return '.';
    return picture[size_t(y)][size_t(x)];
}

bool Walkable(char c)
{
    return c >= '1' && c <= '9';
}

bool IsWall(char c)
{
    return c == '#' || c == '=' || c == '-';
}

int CountIn(const std::vector<std::string>& picture, char c)
{
    int n = 0;
    for (const std::string& row : picture)
        for (char p : row) n += p == c;
    return n;
}

} // namespace

class AreaGenTemplatesTest : public AreaGenHarnessTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        for (const auto& s : TemplateSprites())
            if (s.first == GetParam()) maps = ReadMaps(s.first, s.second);
        ASSERT_GT(maps.frames, 0) << GetParam() << " is no template sprite of the manifest";
    }

    // The marker frame of template t.
    const std::vector<std::string>& Markers(int t) { return maps.pictures[(t + 1) % maps.frames]; }

    // A sampler of a picture drawn in the legend's characters.
    Value Sampler(const std::vector<std::string>& picture, const std::map<char, uint32_t>& legend)
    {
        AreaGenLayer layer;
        for (int y = 0; y < int(picture.size()); ++y)
            for (int x = 0; x < int(picture[size_t(y)].size()); ++x)
                if (picture[size_t(y)][size_t(x)] != '.') layer[{x, y}] = legend.at(picture[size_t(y)][size_t(x)]);
        return AreaGenHarnessTest::Sampler(layer);
    }

    double MapAt(double x, double y) { return CallBuiltin("ds_grid_get", {Global(G::MAP), x, y}).AsReal().d; }

    AreaGenSpriteMaps maps;
};

// Legend colours only; a stop line closing W x H in both frames; pixels only
// in whole blocks and the wall line right of and below them; every block
// occupied; one connection pixel per door, on the template's listed sides,
// with a floor opening at offset 4 of its block that crosses the wall.
TEST_P(AreaGenTemplatesTest, MapsFollowTheTemplateContract)
{
    const std::map<char, uint32_t> legend = Legend();
    const std::string cellChars = ".M123456789#=-";
    const int templates = maps.frames / 2;
    ASSERT_EQ(int(maps.roles.size()), templates);
    for (int n = 0; n < templates; ++n) {
        const int t = 2 * n + 1;
        SCOPED_TRACE(testing::Message() << maps.name << " template " << t);
        ASSERT_TRUE(maps.pictures.count(t) && maps.pictures.count((t + 1) % maps.frames));
        const std::vector<std::string>& cells = maps.pictures[t];
        const std::vector<std::string>& marks = Markers(t);
        const int w = int(marks[0].find('M'));
        const int h = int(marks.size()) - 1;
        ASSERT_TRUE(w > 0 && (w - 1) % 8 == 0 && (h - 1) % 8 == 0) << w << " x " << h;
        const int bw = (w - 1) / 8, bh = (h - 1) / 8;
        for (const auto* picture : {&cells, &marks}) {
            ASSERT_EQ(int(picture->size()), h + 1);
            for (int y = 0; y <= h; ++y) {
                EXPECT_LE(int((*picture)[size_t(y)].size()), w + 1);
                EXPECT_EQ(At(*picture, w, y), 'M');
            }
            for (int x = 0; x <= w; ++x) EXPECT_EQ(At(*picture, x, h), 'M');
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_NE(cellChars.find(At(cells, x, y)), std::string::npos) << x << ", " << y;
                EXPECT_TRUE(legend.count(At(marks, x, y)) && At(marks, x, y) != 'M') << x << ", " << y;
            }
        for (int i = 0; i < bw; ++i)
            for (int j = 0; j < bh; ++j) {
                bool occupied = false;
                for (int x = 1; x < 8; ++x)
                    for (int y = 1; y < 8; ++y) occupied |= At(cells, 8 * i + x, 8 * j + y) != '.';
                EXPECT_TRUE(occupied) << "block " << i << ", " << j;
            }

        std::string sides;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const char c = At(marks, x, y);
                if (std::string("NSWE").find(c) == std::string::npos) continue;
                sides += c;
                int ox = x, oy = y, ix = x, iy = y;   // the opening and the floor inside it
                if (c == 'N') { EXPECT_EQ(y, 0); iy = 1; }
                if (c == 'S') { EXPECT_EQ(y, 8 * bh - 1); oy = 8 * bh; }
                if (c == 'W') { EXPECT_EQ(x, 0); ix = 1; }
                if (c == 'E') { EXPECT_EQ(x, 8 * bw - 1); ox = 8 * bw; }
                EXPECT_EQ((c == 'N' || c == 'S' ? x : y) % 8, 4) << c << " door at " << x << ", " << y;
                EXPECT_TRUE(Walkable(At(cells, ox, oy)) && Walkable(At(cells, ix, iy))) << c << " door";
            }
        // One pixel a door, on the sides the template's role line lists.
        std::multiset<char> listed(maps.roles[t].second.begin(), maps.roles[t].second.end());
        listed.erase('-');
        EXPECT_EQ(std::multiset<char>(sides.begin(), sides.end()), listed);
        if (maps.roles[t].first == "end") {
            EXPECT_TRUE(bw == 1 && bh == 1 && sides.size() == 1);
        }
        // A portal stands on the floor, or in a wall cell with floor on
        // exactly one side of it above or below: a doorway a portal in a
        // wall can take.
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                if (At(marks, x, y) != 'o' || Walkable(At(cells, x, y))) continue;
                EXPECT_TRUE(IsWall(At(cells, x, y)) && Walkable(At(cells, x, y - 1)) != Walkable(At(cells, x, y + 1)))
                    << "portal at " << x << ", " << y;
            }
    }
}

// Rooms grown from the start template at open connections, the remaining
// connections closed with dead ends, the grids cropped and walled: a flood
// fill over the walkable cells from the player's spawn reaches all of them.
TEST_P(AreaGenTemplatesTest, GrownAreasConnectEveryWalkableCell)
{
    Start();
    CallScript("genIni");
    const std::map<char, uint32_t> legend = Legend();
    const Value roomData = Global(G::roomData);
    CallBuiltin("ds_list_set", {roomData, 0, -1});
    for (int k = 1; k <= 2 * (maps.frames / 2); ++k)
        CallBuiltin("ds_list_set", {roomData, k, Sampler(maps.pictures[k % maps.frames], legend)});
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {400, 400});
    Global(G::MAP) = CallBuiltin("ds_grid_create", {50, 50});
    for (I::InstanceSlot s : {I::breakpos, I::chestpos, I::shrinepos, I::trappos, I::lightpos, I::secretpos,
                              I::altareapos, I::portalpos, I::waypointpos, I::connectionpos, I::detailpos,
                              I::monsterspawnpos, I::puzzlepos})
        Var(caller, s) = CallBuiltin("ds_list_create");
    Global(G::setspawn) = 0;
    Global(G::worldlocation) = 0;

    // Templates by the side they are entered from: 0 west, 1 south, 2 east,
    // 3 north.
    const std::string sideLetters = "WSEN";
    std::vector<double> rooms[4], ends[4];
    for (const auto& [t, role] : maps.roles)
        for (int side = 0; side < 4; ++side)
            if (role.second.find(sideLetters[size_t(side)]) != std::string::npos)
                (role.first == "end" ? ends : rooms)[side].push_back(t);

    // Sprites of rooms stamped into finished areas have no start room: the
    // first template stands in for it.
    double start = -1;
    for (const auto& [t, role] : maps.roles)
        if (role.first == "start" && start < 0) start = t;
    const bool hasStart = start > 0;
    if (!hasStart) start = maps.roles.begin()->first;
    CallBuiltin("random_set_seed", {static_cast<double>(maps.frames * 31 + int(maps.name.size()))});
    ASSERT_EQ(CallScript("roomPlace", {0, start, 25, 25, 1, 0, 1, 1, 0}).AsReal().d, 1);
    double counter = 2;
    const Value connections = Var(caller, I::connectionpos);
    for (int step = 0; step < 60 && counter < 14; ++step) {
        if (CallBuiltin("ds_list_size", {connections}).AsReal().d < 3) break;
        const double x = CallBuiltin("ds_list_find_value", {connections, 0}).AsReal().d;
        const double y = CallBuiltin("ds_list_find_value", {connections, 1}).AsReal().d;
        const double id = CallBuiltin("ds_list_find_value", {connections, 2}).AsReal().d;
        for (int i = 0; i < 3; ++i) CallBuiltin("ds_list_delete", {connections, 0});
        if (MapAt(x, y) > 0.5) continue;
        int side = -1;
        if (MapAt(x + 1, y) == id) side = 2;
        else if (MapAt(x, y - 1) == id) side = 3;
        else if (MapAt(x - 1, y) == id) side = 0;
        else if (MapAt(x, y + 1) == id) side = 1;
        if (side < 0 || rooms[side].empty()) continue;
        const double n = static_cast<double>(rooms[side].size());
        const double t = rooms[side][size_t(CallBuiltin("irandom", {n - 1}).AsReal().d)];
        if (CallScript("roomPlace", {0, t, x, y, side, 0, counter, id, 0}).AsReal().d > 0.5) counter += 1;
    }
    if (maps.roles.size() > 1 && maps.roles[int(start)].second != "-") {
        EXPECT_GT(counter, 2) << "no room grew from the start room";
    }

    const bool endings = !ends[0].empty() && !ends[1].empty() && !ends[2].empty() && !ends[3].empty();
    if (endings) {
        Value lists[4];
        for (int side = 0; side < 4; ++side) {
            lists[side] = CallBuiltin("ds_list_create");
            for (double t : ends[side]) CallBuiltin("ds_list_add", {lists[side], t});
        }
        CallScript("dunForceEndings", {lists[3], lists[1], lists[0], lists[2], counter});
    }
    CallScript("dunResize");
    CallScript("dunCloseWalls");

    const int grid = qvx::ToInt(Global(G::DUNGEON).AsReal());
    const int w = qvx::ToInt(CallBuiltin("ds_grid_width", {Global(G::DUNGEON)}).AsReal());
    const int h = qvx::ToInt(CallBuiltin("ds_grid_height", {Global(G::DUNGEON)}).AsReal());
    auto walkable = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const double v = DsGrid_CellAddress(grid, x, y)->real;
        return v >= 1 && v <= 9;
    };
    int sx = qvx::ToInt(Global(G::spawnx).AsReal());
    int sy = qvx::ToInt(Global(G::spawny).AsReal());
    if (hasStart) {
        ASSERT_EQ(Global(G::setspawn).AsReal().d, 1);
    } else {
        EXPECT_EQ(Global(G::setspawn).AsReal().d, 0) << "a room of a finished area moved the player spawn";
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x)
                if (walkable(x, y)) sx = x, sy = y;
    }
    ASSERT_TRUE(walkable(sx, sy)) << "spawn " << sx << ", " << sy;
    const auto [reached, total] = FloodFillReach(w, h, sx, sy, walkable);
    EXPECT_EQ(reached, total) << maps.name << ": " << counter - 1 << " rooms";
}

INSTANTIATE_TEST_SUITE_P(Sprites, AreaGenTemplatesTest, testing::ValuesIn(SpriteNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Marker counts and portals in doorways that the generators rely on.
TEST(AreaGenTemplateMarkers, TemplatesHoldWhatTheirGeneratorsNeed)
{
    struct Case {
        const char* sprite;
        int frames;
        int t;
        const char* counts;   // marker character, then its count, pairs separated by spaces
        int wallPortals;      // portals in a wall cell closing a passage
    };
    const Case cases[] = {
        {"spr_room_temple_small", 19, 1, "b10 l4 h2 d1 w1 o1 c0 t0 x0 z0 s0", 1},
        {"spr_room_temple_small", 19, 3, "c4 h2 o4 z2 s4 t0 x0 w0 d0", 0},
        {"spr_room_temple_small", 19, 7, "b27 c6 h5 l6 d24 s6 o1", 1},
        {"spr_room_temple_small", 19, 9, "b17 c3 l3 s1 o1 h0 d0", 1},
        {"spr_room_temple_small", 19, 11, "o1", 1},
        {"spr_room_temple_small", 19, 13, "o1", 1},
        {"spr_room_temple_small", 19, 15, "o1", 1},
        {"spr_room_temple_small", 19, 17, "o2 w1", 1},   // its exit a door in the top wall
        {"spr_room_temple_storage", 25, 9, "c3 w4 s2 z1 o1 x1 b25", 0},
        {"spr_room_temple_storage", 25, 11, "c2 w1 s2 z1 o1 x1 b20", 0},
        {"spr_room_temple_storage", 25, 13, "c1 w1 o2 h1 x1 s2 b15", 0},
        {"spr_room_temple_storage", 25, 15, "c1 w1 o1 s1 b12", 0},
        {"spr_room_temple_storage", 25, 21, "c1 w1 o1 s1 b12", 0},
        {"spr_room_temple", 57, 45, "o1 t1 d1 h2 w1 l6 p1", 1},
        {"spr_room_temple", 57, 47, "o1 x1 h1 a1 w0 p0", 0},
        {"spr_room_special", 31, 1, "l14 t1 p1 s0 b0", 0},
        {"spr_room_special", 31, 3, "l16 p1 t0 s0", 0},
        {"spr_room_special", 31, 5, "b4 c20 l12 p1 s0", 0},
        {"spr_room_special", 31, 7, "l4 t0 p1", 0},
        {"spr_room_special", 31, 9, "t14 l2 s0", 0},
        {"spr_room_special", 31, 21, "t26 l1", 0},
        {"spr_room_special", 31, 17, "t28 l1", 0},
        {"spr_room_special", 31, 15, "t7 l2 c3", 0},
        {"spr_room_special", 31, 13, "t0 l2", 0},
        {"spr_room_special", 31, 29, "l56 c33 p1 s0", 0},
        {"spr_room_elven_frontier", 16, 3, "b17 t4 d1 w1 o2 p1 c0 h0 l0 x0 a0 s0 z0", 1},
        {"spr_room_elven_frontier", 16, 5, "d1 o2 p1 t2 w1 l0 x0", 1},
        {"spr_room_elven_frontier", 16, 7, "b12 t3 d1 w1 o2 p1 c0 h0 l0 x0 a0 s0 z0", 1},
        // The forest road's start room holds the area's one waypoint and its
        // entry portal; its endings a portal each.
        {"spr_room_elven_advance2", 77, 3, "p1 w1 o1 s1 l1", 1},
        {"spr_room_elven_advance2", 77, 5, "w0 p0", 0},
        {"spr_room_elven_advance2", 77, 17, "o1 w0 p0", 0},
        {"spr_room_elven_advance2", 77, 33, "o1 w0 p0", 1},
        {"spr_room_elven_special", 15, 1, "o1 d1 p1", 0},
        {"spr_room_elven_special", 15, 7, "o1 h1 p1 d0", 0},
        {"spr_room_elven_special", 15, 13, "o1 p1", 0},
        {"spr_room_elven_boss", 3, 1, "o1 d1 w1 t6 h2 p1", 0},
        {"spr_room_mysterious", 21, 1, "p1 w1", 0},
        {"spr_room_mysterious", 21, 19, "p0 w0", 0},
        {"spr_room_riverbed", 15, 1, "p1 w1 h1 o0", 0},
        {"spr_room_riverbed", 15, 9, "o1 p0", 1},
        {"spr_room_desert_small", 22, 1, "o1 h1 p1", 0},
        {"spr_room_desert_small", 22, 3, "o1 h1 p1", 0},
        {"spr_room_desert_small", 22, 17, "o1 h1 p1", 0},
        {"spr_room_highlands", 31, 13, "w1", 0},   // the first waypoint placed is the entry
        {"spr_room_highlands", 31, 25, "o1", 0},
        {"spr_room_town", 6, 3, "l11 d1 p0 s0 o0", 0},
        {"spr_room_hell_special", 3, 1, "o1 w1 c4 t16 h1 b64 l0 p1", 1},
        {"spr_room_hell", 12, 1, "c1 b13", 0},
        {"spr_room_hell", 12, 3, "c1 b15", 0},
        {"spr_room_hell", 12, 5, "c2 b15", 0},
        {"spr_room_hell", 12, 7, "c3 b16", 0},
        {"spr_room_castle_exterior", 7, 1, "o0 p1 w1 d1 z1", 0},
        {"spr_room_castle_exterior", 7, 3, "o1 z1 c1 h1 p0 w0", 1},
        {"spr_room_castle_servant", 25, 1, "a1 b4 l2 h1 s1 t1 w1 o0 c0", 0},
        {"spr_room_castle_servant", 25, 3, "a1 b5 l2 h1 s1 t1 w1 o0 c0", 0},
        {"spr_room_castle_servant", 25, 5, "a1 b3 c1 l2 s2 t2 w1 o0", 0},
        {"spr_room_castle_servant", 25, 9, "o1 b4 c1 l4 s1 t1 a0 w0", 1},
        {"spr_room_castle_servant", 25, 13, "o0 b10 c2 l4 h1 s2 t2", 0},
        {"spr_room_castle_servant", 25, 15, "o2 a1 b5 c2 d9 l2 h1 s1 w1", 0},
        {"spr_room_castle_servant", 25, 17, "o0 a1 b2 c1 d8 l2 h1 s1 w1", 0},
        {"spr_room_castle_servant", 25, 19, "o2 a1 b3 c1 d8 l2 h1 s1 t1 w1 p1", 2},
        {"spr_room_castle_servant", 25, 21, "o0 a1 b2 c2 d11 l1 s1 w1", 0},
        {"spr_room_castle_servant", 25, 23, "o1 b9 c1 l3", 1},
        {"spr_room_castle_small", 21, 1, "o1 t3 p1", 0},
        {"spr_room_castle_small", 21, 3, "o1 d1 p1", 0},
        {"spr_room_castle_small", 21, 5, "o2 d2 w1 p1", 1},
        {"spr_room_castle_small", 21, 9, "o1 d1 w1", 1},
        {"spr_room_castle_small", 21, 11, "o1 d1 w0", 1},
        {"spr_room_castle_small", 21, 13, "o1 h1 x1 t1 d3", 1},
        {"spr_room_castle_small", 21, 15, "o0 p0 w0 x0 h0", 0},
        {"spr_room_castle_small", 21, 17, "o1 d1 w1", 1},
        {"spr_room_castle_small", 21, 19, "o1 t4 x2 d1 h2 w1", 0},
        {"spr_room_castle_courtyard", 9, 1, "o3 x1 w1 p1", 1},
        {"spr_room_castle_courtyard", 9, 3, "o1 w1 d1 p1", 1},
        {"spr_room_castle_tower", 15, 1, "o2 d1 w1 h2", 1},
        {"spr_room_castle_tower", 15, 3, "o2 t6 h2 w0", 0},
        {"spr_room_castle_tower", 15, 5, "o2 t1 d2 w1", 0},
        {"spr_room_castle_tower", 15, 7, "o2 t4 d3", 0},
        {"spr_room_castle_tower", 15, 9, "o2", 0},
        {"spr_room_castle_tower", 15, 11, "o2 d1", 0},
        {"spr_room_castle_walls", 35, 1, "o1 p1 w1", 1},
        {"spr_room_castle_walls", 35, 17, "o1 p0", 0},
        {"spr_room_castle_catacomb", 23, 1, "b5 c1 h0 t2 l2 a1 o3 w1 s2 z1", 0},
        {"spr_room_castle_catacomb", 23, 7, "b8 c0 h0 t2 l5 a0 o3 w0 s2 z0 p1", 0},
        {"spr_room_castle_catacomb", 23, 17, "b4 c1 h1 t1 l2 a1 o0 w1 s1 z0", 0},
        {"spr_room_castle_catacomb", 23, 19, "b2 c2 h0 t1 l2 a0 o1 w1 s1", 1},
        {"spr_room_castle_lower", 25, 13, "o2 a2 b1 l4 h1 s1 p1", 0},
        {"spr_room_castle_lower", 25, 15, "o3 a1 b5 c2 d8 l2 h1 s1 w1", 0},
        {"spr_room_castle_lower", 25, 21, "o1 a1 b2 c3 d11 l1 s1 w1", 0},
        {"spr_room_castle_hallways", 33, 9, "c2 w0 o2 b4 h2", 0},
        {"spr_room_castle_hallways", 33, 13, "c2 w1 o2", 0},
        {"spr_room_castle_hallways", 33, 23, "b13 o2 c2 w1", 0},
        {"spr_room_castle_hallways", 33, 31, "b38 l8 o1 w1 d1 p1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " template " << c.t);
        AreaGenSpriteMaps maps = ReadMaps(c.sprite, c.frames);
        const std::vector<std::string>& cells = maps.pictures[c.t];
        const std::vector<std::string>& marks = maps.pictures[(c.t + 1) % c.frames];
        std::stringstream counts(c.counts);
        for (std::string item; counts >> item;)
            EXPECT_EQ(CountIn(marks, item[0]), std::stoi(item.substr(1))) << "markers " << item[0];
        int wallPortals = 0;
        for (int y = 0; y < int(marks.size()); ++y)
            for (int x = 0; x < int(marks[size_t(y)].size()); ++x)
                if (At(marks, x, y) == 'o' && IsWall(At(cells, x, y)) && Walkable(At(cells, x, y - 1)) &&
                    At(cells, x, y + 1) != '1')
                    ++wallPortals;
        EXPECT_EQ(wallPortals, c.wallPortals);
    }
}

// The forest road's pieces: a road (cells of value 2) from the middle of
// each side its piece lists name, through the centre, and no marker.
TEST(AreaGenTemplateMarkers, ForestRoadPiecesJoinTheSidesTheirListsName)
{
    AreaGenSpriteMaps maps = ReadMaps("spr_room_elven_advance2", 77);
    struct Case {
        int t;
        const char* joins;
    };
    const Case cases[] = {{49, "NS"}, {51, "NS"}, {53, "NS"}, {55, "NS"}, {57, "NS"}, {59, "WE"}, {61, "WE"},
                          {63, "WE"}, {65, "WE"}, {67, "WE"}, {69, "NW"}, {71, "NE"}, {73, "SE"}, {75, "SW"}};
    struct Side {
        char name;
        int x, y;
    };
    const Side sides[] = {{'N', 4, 0}, {'S', 4, 8}, {'W', 0, 4}, {'E', 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.t);
        const std::vector<std::string>& cells = maps.pictures[c.t];
        const std::vector<std::string>& marks = maps.pictures[c.t + 1];
        EXPECT_EQ(At(cells, 4, 4), '2');
        for (const Side& s : sides)
            EXPECT_EQ(At(cells, s.x, s.y) == '2', std::string(c.joins).find(s.name) != std::string::npos) << s.name;
        for (int y = 0; y < int(marks.size()); ++y)
            for (int x = 0; x < int(marks[size_t(y)].size()); ++x)
                EXPECT_TRUE(At(marks, x, y) == '.' || At(marks, x, y) == 'M') << x << ", " << y;
    }
}

// Doors in the blocks the generators attach to: side letter and block index
// along that side, for templates whose generators fix where their
// connections lie.
TEST(AreaGenTemplateMarkers, DoorsStandWhereTheirGeneratorsAttach)
{
    struct Case {
        const char* sprite;
        int frames;
        int t;
        const char* doors;   // side letter and block index, separated by spaces
    };
    const Case cases[] = {
        {"spr_room_elven_advance2", 77, 3, "N0 N3"},   // the two roads leave from its first and fourth block
        {"spr_room_elven_advance2", 77, 17, "S0"},
        {"spr_room_elven_advance2", 77, 25, "E0"},
        {"spr_room_elven_advance2", 77, 33, "N0"},
        {"spr_room_elven_advance2", 77, 41, "W0"},
        {"spr_room_mysterious", 21, 1, "E1 N1 S1 W1"},
        {"spr_room_mysterious", 21, 11, "E1 N1 S1 W1"},
        {"spr_room_riverbed", 15, 1, "E0"},
        {"spr_room_riverbed", 15, 3, "E0 W0"},
        {"spr_room_riverbed", 15, 5, "E1 N0 W0"},   // the top door is recorded before the right one
        {"spr_room_riverbed", 15, 7, "S0"},
        {"spr_room_riverbed", 15, 9, "W0"},
        {"spr_room_highlands", 31, 15, "S0"},
        {"spr_room_highlands", 31, 21, "W0"},
        {"spr_room_highlands", 31, 23, "E0"},
        {"spr_room_highlands", 31, 29, "N0"},
        {"spr_room_castle_exterior", 7, 1, "W2"},
        {"spr_room_castle_exterior", 7, 3, "E2"},
        {"spr_room_castle_walls", 35, 1, "S0"},
        {"spr_room_castle_walls", 35, 17, "N0 W1"},
        {"spr_room_castle_courtyard", 9, 3, "N1 W1"},
        {"spr_room_castle_courtyard", 9, 5, "E1"},
        {"spr_room_castle_courtyard", 9, 7, "S1"},
        {"spr_room_castle_servant", 25, 15, "S0"},
        {"spr_room_castle_servant", 25, 19, "N0"},
        {"spr_room_castle_servant", 25, 23, "W0"},
        {"spr_room_castle_small", 21, 15, "S0"},
        {"spr_room_castle_hallways", 33, 31, "N1"},
        {"spr_room_hell_special", 3, 1, "N0 N1 N3 N4"},   // all in the covered half of the map
        {"spr_room_hell", 12, 1, "E2 N1 W2"},
        {"spr_room_hell", 12, 3, "E1 S2 W1"},
        {"spr_room_hell", 12, 5, "E1 N2 S1"},
        {"spr_room_hell", 12, 7, "N1 S1 W1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " template " << c.t);
        AreaGenSpriteMaps maps = ReadMaps(c.sprite, c.frames);
        const std::vector<std::string>& marks = maps.pictures[(c.t + 1) % c.frames];
        std::multiset<std::string> found, expected;
        for (int y = 0; y < int(marks.size()); ++y)
            for (int x = 0; x < int(marks[size_t(y)].size()); ++x) {
                const char side = At(marks, x, y);
                if (std::string("NSWE").find(side) == std::string::npos) continue;
                found.insert(std::string(1, side) + std::to_string((side == 'N' || side == 'S' ? x : y) / 8));
            }
        std::stringstream doors(c.doors);
        for (std::string item; doors >> item;) expected.insert(item);
        EXPECT_EQ(found, expected);
    }
}

// Portals where the generators look for them: in a wall cell with the floor
// on exactly one side above or below (a doorway, for generators that set
// their portals into walls), or on the floor.
TEST(AreaGenTemplateMarkers, PortalsStandWhereTheirGeneratorsPlaceThem)
{
    struct Case {
        const char* sprite;
        int frames;
        int t;
        int inWalls, onFloor;
    };
    const Case cases[] = {
        {"spr_room_elven_advance2", 77, 3, 1, 0},   {"spr_room_elven_advance2", 77, 17, 1, 0},
        {"spr_room_elven_advance2", 77, 33, 1, 0},  {"spr_room_elven_special", 15, 1, 1, 0},
        {"spr_room_elven_special", 15, 13, 0, 1},   {"spr_room_elven_boss", 3, 1, 1, 0},
        {"spr_room_castle_exterior", 7, 3, 1, 0},   {"spr_room_castle_servant", 25, 9, 1, 0},
        {"spr_room_castle_servant", 25, 15, 2, 0},  {"spr_room_castle_servant", 25, 19, 2, 0},
        {"spr_room_castle_servant", 25, 23, 1, 0},  {"spr_room_castle_lower", 25, 15, 0, 3},
        {"spr_room_castle_lower", 25, 13, 0, 2},    {"spr_room_castle_small", 21, 1, 0, 1},
        {"spr_room_castle_small", 21, 3, 0, 1},     {"spr_room_castle_small", 21, 5, 2, 0},
        {"spr_room_castle_small", 21, 13, 1, 0},    {"spr_room_castle_small", 21, 17, 1, 0},
        {"spr_room_castle_small", 21, 19, 0, 1},    {"spr_room_castle_courtyard", 9, 1, 3, 0},
        {"spr_room_castle_courtyard", 9, 3, 1, 0},  {"spr_room_castle_tower", 15, 1, 1, 1},
        {"spr_room_castle_tower", 15, 5, 0, 2},     {"spr_room_castle_tower", 15, 11, 0, 2},
        {"spr_room_castle_walls", 35, 1, 1, 0},     {"spr_room_castle_walls", 35, 17, 1, 0},
        {"spr_room_castle_catacomb", 23, 1, 1, 2},  {"spr_room_castle_catacomb", 23, 19, 1, 0},
        {"spr_room_castle_hallways", 33, 9, 1, 1},  {"spr_room_castle_hallways", 33, 31, 1, 0},
        {"spr_room_riverbed", 15, 9, 1, 0},         {"spr_room_desert_small", 22, 1, 1, 0},
        {"spr_room_desert_small", 22, 3, 0, 1},     {"spr_room_desert_small", 22, 11, 1, 0},
        {"spr_room_desert_small", 22, 17, 0, 1},    {"spr_room_hell_special", 3, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " template " << c.t);
        AreaGenSpriteMaps maps = ReadMaps(c.sprite, c.frames);
        const std::vector<std::string>& cells = maps.pictures[c.t];
        const std::vector<std::string>& marks = maps.pictures[(c.t + 1) % c.frames];
        int inWalls = 0, onFloor = 0;
        for (int y = 0; y < int(marks.size()); ++y)
            for (int x = 0; x < int(marks[size_t(y)].size()); ++x) {
                if (At(marks, x, y) != 'o') continue;
                onFloor += Walkable(At(cells, x, y)) ? 1 : 0;
                inWalls += IsWall(At(cells, x, y)) && Walkable(At(cells, x, y - 1)) != Walkable(At(cells, x, y + 1));
            }
        EXPECT_EQ(inWalls, c.inWalls);
        EXPECT_EQ(onFloor, c.onFloor);
    }
}
