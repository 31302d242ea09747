#!/usr/bin/env python3
"""Writes the stand-in room-template maps of the manifest.

    python3 tools/room_templates.py game/manifest

For every template sprite of <manifest>/sprites.tsv (names beginning with
"spr_room_") it writes <manifest>/room_templates/<sprite>.txt: one text map
per frame, one character per pixel in the colours of
room_template_legend.tsv. Frames 2k + 1 and 2k + 2 are template 2k + 1 (cell
frame, marker frame); with an even frame count the last template's marker
frame is frame 0, as the game reads it.

Every template is a rectangular room of whole blocks (8 x 8 cells) in the
frame's top-left corner, drawn so that rooms placed side by side fit:
- the room of w x h blocks spans cells 0..8w and 0..8h: floor inside, its own
  wall ring on the border; the ring's right and bottom lines lie on the next
  block's first column and row, which a neighbour shares;
- a stop line of "M" closes it: column 8w + 1 through row 8h + 1, and row
  8h + 1 through column 8w + 1, in both frames;
- a door is one connection pixel in its door block and a floor opening in
  the wall at offset 4 of that block: north (column 8c + 4, row 0), south
  (column 8c + 4, row 8h; pixel one row up), west (column 0, row 8r + 4),
  east (column 8w, row 8r + 4; pixel one column left). A door of one room
  thus meets the opposite door of any room placed on its exit.
Every room has a monster spawn and a light; start rooms a player spawn and a
waypoint; dead ends (one block, one door) a portal; halls a chest, a
breakable, a trap and a detail.

Sprites whose generators name their templates' doors (LAYOUTS below)
follow those, with rooms of other shapes drawn as the rectangle around them,
inner walls where a room's shape matters, and the marker counts their
generators rely on spread over the floor. A template that is a whole area
without connections may end in a passage through its bottom wall, closed by
a wall cell holding a portal (a doorway). The other sprites cycle through a
start room, a crossing, two corridors, the four dead ends and a hall.

A comment line "# template <n>: <role>, doors <sides>" before each template
names its role (start, room, end) and its doors, one letter (N, S, W, E) a
door, for the tests.
"""
import os
import sys

SIZE = 48


class Room:
    def __init__(self, role, w, h, doors, markers, walls=(), floors=(), passages=(), counts=(), paths=()):
        self.role, self.w, self.h = role, w, h
        self.doors = doors          # (side, block index along the side)
        self.markers = markers      # (char, x, y)
        self.walls = walls          # (x0, y0, x1, y1): inner wall cells, inclusive
        self.floors = floors        # (x0, y0, x1, y1): floor carved out of those walls
        self.passages = passages    # block columns of passages out through the bottom wall
        self.counts = counts        # (char, n): n markers of char spread over the floor
        self.paths = paths          # (x0, y0, x1, y1): road cells (value 2), through the ring where they leave

    def frames(self):
        cw, ch = 8 * self.w, 8 * self.h
        cell = [['.'] * (cw + 2) for _ in range(ch + 2)]
        mark = [['.'] * (cw + 2) for _ in range(ch + 2)]
        for y in range(ch + 1):
            for x in range(cw + 1):
                cell[y][x] = '#' if x in (0, cw) or y in (0, ch) else '1'
        for y in range(ch + 2):
            cell[y][cw + 1] = mark[y][cw + 1] = 'M'
        for x in range(cw + 2):
            cell[ch + 1][x] = mark[ch + 1][x] = 'M'
        for value, boxes in (('#', self.walls), ('1', self.floors), ('2', self.paths)):
            for x0, y0, x1, y1 in boxes:
                for y in range(y0, y1 + 1):
                    for x in range(x0, x1 + 1):
                        cell[y][x] = value
        if self.passages:
            # The last block row is solid but for one corridor a passage,
            # which ends at a portal in the wall cell closing it.
            for y in range(ch - 8, ch):
                for x in range(1, cw):
                    cell[y][x] = '#'
            for c in self.passages:
                for y in range(ch - 8, ch):
                    cell[y][8 * c + 4] = '1'
                mark[ch][8 * c + 4] = 'o'
        for side, i in self.doors:
            if side == 'N':
                opening, pixel = (8 * i + 4, 0), (8 * i + 4, 0)
            elif side == 'S':
                opening, pixel = (8 * i + 4, ch), (8 * i + 4, ch - 1)
            elif side == 'W':
                opening, pixel = (0, 8 * i + 4), (0, 8 * i + 4)
            else:
                opening, pixel = (cw, 8 * i + 4), (cw - 1, 8 * i + 4)
            cell[opening[1]][opening[0]] = '1'
            mark[pixel[1]][pixel[0]] = side
        for c, x, y in self.markers:
            mark[y][x] = c
        self.spread(cell, mark)
        return [''.join(r) for r in cell], [''.join(r).rstrip('.') for r in mark]

    def spread(self, cell, mark):
        """Puts the counted markers on free floor cells: breakables first on
        cells along a wall, the rest evenly over the floor."""
        free = [(x, y) for y in range(1, 8 * self.h) for x in range(1, 8 * self.w)
                if cell[y][x] == '1' and mark[y][x] == '.']
        walled = [(x, y) for x, y in free
                  if any(cell[y + dy][x + dx] == '#' for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for c, n in self.counts:
            first = walled if c == 'b' and n > len(walled) else []
            pool = walled if c == 'b' and not first else [f for f in free if f not in first]
            rest = n - len(first)
            if rest > len(pool):
                raise ValueError(f'no room for {n} markers "{c}" in a {self.w} x {self.h} room')
            taken = first + [pool[((2 * k + 1) * len(pool)) // (2 * rest)] for k in range(rest)]
            for x, y in taken:
                mark[y][x] = c
            free = [f for f in free if f not in taken]
            walled = [f for f in walled if f not in taken]

    def sides(self):
        """One letter a door, in the order N, S, W, E."""
        return ''.join(sorted((d[0] for d in self.doors), key='NSWE'.index)) or '-'


def start_room():
    return Room('start', 2, 2, [('N', 0), ('S', 1), ('W', 1), ('E', 0)],
                [('p', 4, 6), ('w', 11, 11), ('s', 3, 12), ('l', 12, 3), ('c', 6, 14)])


def room_for(n):
    """Template number n (1, 2, 3, ... counting templates) of a sprite."""
    if n == 1:
        return start_room()
    cycle, kind = divmod(n - 2, 8)
    big = cycle % 2 == 1
    basic = [('s', 2, 2), ('l', 6, 2)]
    if kind == 0:   # a crossing
        if big:
            return Room('room', 2, 2, [('N', 1), ('S', 0), ('W', 0), ('E', 1)], basic + [('b', 10, 10)])
        return Room('room', 1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)], basic)
    if kind == 1:   # a corridor west to east
        return Room('room', 3 if big else 2, 1, [('W', 0), ('E', 0)], basic)
    if kind == 2:   # a corridor north to south
        return Room('room', 1, 3 if big else 2, [('N', 0), ('S', 0)], basic)
    if kind in (3, 4, 5, 6):   # dead ends with their door north, south, west, east
        side = 'NSWE'[kind - 3]
        return Room('end', 1, 1, [(side, 0)], basic + [('o', 4, 5 if side == 'N' else 3)])
    # a hall
    return Room('room', 3, 2, [('N', 1), ('S', 1), ('W', 0), ('E', 1)],
                basic + [('c', 12, 12), ('b', 20, 3), ('t', 9, 5), ('d', 18, 13)])


def one_block(role, sides, extra=()):
    """A one-block room with doors on the given sides ("NSWE" letters)."""
    markers = [('s', 2, 2), ('l', 6, 2)] + list(extra)
    if role == 'end':
        markers.append(('o', 4, 5 if sides == 'N' else 3))
    return Room(role, 1, 1, [(side, 0) for side in sides], markers)


def caves(n):
    """spr_room_caves: the doors its generators' direction lists ask for."""
    doors = {3: 'WSE', 5: 'WSE', 7: 'WEN', 9: 'WSE', 11: 'WSN', 13: 'SN', 15: 'SEN', 17: 'WSN',
             19: 'WSEN', 21: 'WSEN', 23: 'EN', 25: 'SE', 27: 'WS', 29: 'WN'}
    ends = {31: 'N', 33: 'E', 35: 'W', 37: 'S'}
    t = 2 * n - 1
    if t in ends:
        return one_block('end', ends[t])
    if t in doors:
        return one_block('room', doors[t])
    return start_room()


def elven_advance(n):
    """spr_room_elven_advance: walled rooms 5 to 15, dead ends 17 to 47 by
    their door's edge, road pieces 49 to 75, all of one block."""
    t = 2 * n - 1
    if t == 1:
        return Room('start', 3, 3, [('N', 1), ('S', 1), ('W', 1), ('E', 1)],
                    [('p', 12, 10), ('w', 12, 14), ('s', 3, 3), ('l', 20, 3)])
    if 17 <= t <= 47:
        return one_block('end', 'SENW'[(t - 17) // 8])
    if 5 <= t <= 15:
        extra = [('h', 3, 5), ('x', 5, 6), ('b', 6, 6)]
        if t != 13:
            extra.append(('c', 2, 6))
        if t in (5, 11, 13, 15):
            extra.append(('t', 3, 3))
        return one_block('room', 'NSWE', extra)
    return one_block('room', 'NSWE')


def temple(n):
    """spr_room_temple: the junctions, corridors, corners and rooms its halls
    generators draw from, the entrance's start room 33, the halls' start
    rooms 37 and 47, and the whole-area rooms 39 (sealed chamber) and 45
    (half-boss area); the other templates follow the common cycle."""
    t = 2 * n - 1
    one = {1: 'NSWE', 3: 'NSWE', 5: 'NSWE', 15: 'WE', 53: 'WE', 55: 'WE', 17: 'NS', 49: 'NS', 51: 'NS',
           19: 'NE', 21: 'ES', 23: 'WS', 25: 'NW'}
    basic = [('s', 2, 2), ('l', 6, 2)]
    if t in one:
        # Portals in the middle of the top and bottom walls and one inside,
        # and a waypoint: the networks grown from these rooms take their
        # doors, floor portals and waypoint from them.
        return one_block('room', one[t], [('o', 3, 0), ('o', 5, 8), ('o', 4, 6), ('w', 2, 6)])
    if t == 7:
        return Room('room', 2, 2, [('N', 0), ('N', 1), ('S', 0), ('S', 1), ('W', 0), ('W', 1), ('E', 0), ('E', 1)],
                    basic + [('c', 10, 10)])
    if t == 13:
        return Room('room', 2, 2, [('N', 0), ('S', 1), ('W', 1), ('E', 0)], basic + [('b', 10, 10)])
    if t == 11:
        return Room('room', 3, 3, [('N', 1), ('S', 1), ('W', 1), ('E', 1)], basic + [('h', 12, 12), ('c', 18, 18)])
    if t == 27:
        return Room('room', 3, 3, [('N', 1), ('S', 1), ('W', 1), ('E', 0), ('E', 2)], basic + [('t', 12, 12)])
    if t == 33:   # the entrance's start room: the waypoint
        return Room('start', 3, 2, [('N', 1)], [('p', 4, 10), ('w', 11, 11)] + basic)
    if t == 31:   # the entrance's great hall: the alternative portals
        return Room('room', 5, 4, [('S', 2), ('N', 2)],
                    [('a', 4, 4), ('a', 36, 4), ('a', 4, 28), ('a', 36, 28)],
                    counts=[('c', 4), ('t', 4), ('h', 3), ('x', 2), ('s', 4), ('b', 8), ('l', 6)])
    if t == 35:   # the entrance's portal room: two floor portals, the exit in its north wall
        return Room('room', 3, 3, [('S', 1)], [('o', 4, 12), ('o', 20, 12), ('o', 12, 0), ('p', 12, 16)] + basic)
    if t == 37:
        return Room('start', 5, 5, [('N', 1), ('N', 3), ('W', 1), ('W', 3), ('E', 1), ('E', 3)],
                    [('p', 20, 20), ('w', 22, 20), ('x', 30, 30), ('o', 20, 10)] + basic)
    if t == 39:   # the sealed chamber: a whole area, its portal on the floor
        return Room('start', 3, 3, [], [('p', 12, 12)],
                    counts=[('b', 10), ('c', 8), ('l', 4), ('x', 1), ('s', 3), ('o', 1)])
    if t == 43:   # the big-boss arena: a hall, a locked doorway, a corridor down to the entry door
        return Room('room', 2, 4, [], [('w', 4, 27), ('d', 12, 24), ('h', 5, 5), ('h', 11, 5), ('o', 12, 32)],
                    walls=[(1, 24, 15, 31)], floors=[(12, 24, 12, 31), (3, 26, 12, 28)], counts=[('l', 9)])
    if t == 45:   # the half-boss area: a hall, a one-cell doorway, an antechamber with the entry door
        return Room('start', 2, 3, [], [('p', 8, 22), ('w', 4, 20), ('t', 8, 14), ('d', 8, 6), ('h', 3, 3),
                                        ('h', 13, 3), ('o', 8, 24)],
                    walls=[(1, 12, 15, 16)], floors=[(8, 12, 8, 16)], counts=[('l', 6)])
    if t == 47:   # the chamber of prayers: two doors an edge, a portal on the floor in its middle
        return Room('start', 3, 3, [(side, i) for side in 'NSWE' for i in (0, 2)],
                    [('o', 12, 12), ('x', 12, 4), ('h', 4, 12), ('a', 20, 12), ('s', 6, 18), ('l', 18, 6)])
    return room_for(n)


def rooms_by_doors(n, one, ends, big, start):
    """A sprite whose generators name one-block rooms (`one`: template to
    doors), one-block dead ends (`ends`: template to its door), larger rooms
    (`big`: template to (w, h, doors as (side, index) pairs)) and start rooms
    (`start`: template to the same); the rest follows the common cycle."""
    t = 2 * n - 1
    basic = [('s', 2, 2), ('l', 6, 2)]
    if t in start:
        w, h, doors = start[t]
        return Room('start', w, h, doors, [('p', 4, 3), ('w', 4, 5)] + basic)
    if t in one:
        return one_block('room', one[t])
    if t in ends:
        return one_block('end', ends[t], [('c', 2, 6)])
    if t in big:
        w, h, doors = big[t]
        return Room('room', w, h, doors, basic + [('c', 3, 6), ('b', 5, 6)])
    return room_for(n)


def castle_hallways(n):
    """spr_room_castle_hallways: hallway pieces and corners 1 to 13, dead
    ends 15 to 21, long rooms 23 to 29, the start room 31 open on top."""
    return rooms_by_doors(
        n, {t: 'NSWE' for t in (1, 3, 5, 7, 9, 11, 13)}, {15: 'S', 17: 'E', 19: 'N', 21: 'W'},
        {23: (1, 2, [('N', 0), ('S', 0)]), 27: (1, 2, [('N', 0), ('S', 0)]),
         25: (2, 1, [('W', 0), ('E', 0)]), 29: (2, 1, [('W', 0), ('E', 0)])},
        {31: (2, 3, [('N', 1)])})


def castle_lower(n):
    """spr_room_castle_lower: start rooms and corners 9 to 13, hallway pieces
    1 to 7, dead ends 15 to 21."""
    four = [('N', 0), ('S', 0), ('W', 0), ('E', 0)]
    return rooms_by_doors(n, {t: 'NSWE' for t in (1, 3, 5, 7)}, {15: 'S', 17: 'E', 19: 'N', 21: 'W'}, {},
                          {t: (1, 1, four) for t in (9, 11, 13)})


def temple_barracks(n):
    """spr_room_temple_barracks: corridor pieces 1 to 7 (the start room is one
    of them), turn pieces 9 to 13, side rooms 15 to 21 open toward their
    parent only."""
    # Any corridor piece may be the start room, so each has a player spawn.
    return rooms_by_doors(n, {t: 'NSWE' for t in (9, 11, 13)}, {15: 'S', 17: 'E', 19: 'N', 21: 'W'}, {},
                          {t: (1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)]) for t in (1, 3, 5, 7)})


def temple_halls(n):
    """spr_room_temple_halls: the halls' rooms, corridors and corners, and the
    entrance hall 33 (open north, east and west) with the level's secret
    door, its waypoint, a door back in its bottom wall below the entry cell,
    a door in its north wall and an alternative portal."""
    if 2 * n - 1 == 33:
        return Room('start', 5, 5, [('N', 1), ('N', 2), ('N', 3), ('E', 2), ('W', 2)],
                    [('p', 20, 20), ('w', 22, 20), ('x', 28, 28), ('o', 24, 40), ('o', 4, 0), ('a', 12, 30),
                     ('s', 2, 2), ('l', 6, 2)])
    return rooms_by_doors(
        n, {9: 'NSWE', 19: 'WE', 21: 'NS', 23: 'NE', 25: 'SE', 27: 'SW', 29: 'NW'}, {},
        {1: (2, 1, [('W', 0), ('E', 0)]), 3: (2, 3, [('W', 1), ('E', 1)]),
         5: (3, 2, [('N', 1), ('S', 1)]), 7: (3, 2, [('N', 1), ('S', 1)]),
         11: (2, 2, [('N', 0), ('N', 1), ('S', 0), ('S', 1), ('W', 0), ('W', 1), ('E', 0), ('E', 1)]),
         13: (2, 2, [('N', 0), ('E', 1), ('S', 0), ('S', 1), ('W', 0)]),
         15: (3, 3, [('N', 1), ('S', 1), ('W', 1), ('E', 1)]),
         17: (2, 2, [('N', 1), ('S', 1), ('W', 0), ('E', 1)]),
         31: (3, 3, [('N', 1), ('E', 0), ('E', 2), ('S', 1), ('W', 1)])},
        {33: (5, 5, [('N', 1), ('N', 2), ('N', 3), ('E', 2), ('W', 2)])})


def dimension_tear(n):
    """spr_room_dimension_tear_1: rooms open top and bottom (1 to 5), left and
    right (7 to 11), on all sides (the start rooms 13 to 17), one-block
    endings 19 to 25."""
    four = [('N', 1), ('S', 1), ('W', 1), ('E', 1)]
    vertical = (1, 2, [('N', 0), ('S', 0)])
    horizontal = (2, 1, [('W', 0), ('E', 0)])
    return rooms_by_doors(n, {}, {19: 'S', 21: 'W', 23: 'N', 25: 'E'},
                          {1: vertical, 3: vertical, 5: vertical, 7: horizontal, 9: horizontal, 11: horizontal},
                          {t: (3, 3, four) for t in (13, 15, 17)})


def temple_hallways(n):
    """spr_room_temple_hallways: corridor pieces and junctions 1 to 13 and
    rooms of one door (15 south, 17 east, 19 north and the start room, 21
    west), all of 2 x 2 blocks."""
    four = [('N', 0), ('S', 1), ('W', 1), ('E', 0)]
    rooms = {t: (2, 2, four) for t in (1, 3, 5, 7, 9, 11, 13)}
    rooms.update({15: (2, 2, [('S', 0)]), 17: (2, 2, [('E', 1)]), 21: (2, 2, [('W', 0)])})
    room = rooms_by_doors(n, {}, {}, rooms, {19: (2, 2, [('N', 1)])})
    t = 2 * n - 1
    if t in (15, 17, 21):   # a door portal in the top wall
        room.markers = room.markers + [('o', 10, 0)]
    if t == 19:             # the start room's door portal in its bottom wall
        room.markers = room.markers + [('o', 4, 16)]
    return room


def temple_dorms(n):
    """spr_room_temple_dorms: one-block corridor pieces and junctions 1 to 13
    (1 the start room), dormitories of one door (15 south, 17 east, 19 north,
    21 west) and an open floor block 23."""
    return rooms_by_doors(n, {t: 'NSWE' for t in (3, 5, 7, 9, 11, 13, 23)},
                          {15: 'S', 17: 'E', 19: 'N', 21: 'W'}, {},
                          {1: (1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)])})


def elven(n):
    """spr_room_elven: the growth rooms 1 to 23 stand in every direction's
    list, so each opens on all four sides; 25 is the start room (the dead
    ends come from spr_room_elven_advance)."""
    four = [('N', 0), ('S', 1), ('W', 1), ('E', 0)]
    rooms = {t: (2, 2, four) for t in (1, 3, 5, 7, 9, 13, 15, 17, 19, 21, 23)}
    return rooms_by_doors(n, {}, {}, rooms, {25: (2, 2, four)})


def temple_small(n):
    """spr_room_temple_small: each template is a whole area of one hand-drawn
    room with no connection, entered where the player spawns. Halls whose
    portal the generator wants in a wall end in a passage through the bottom
    wall, closed by a wall cell holding the portal; the others hold their
    portals on the floor."""
    t = 2 * n - 1
    if t == 1:   # the captain's hall: a waypoint in its passage, no chest or monster
        return Room('start', 3, 3, [], [('p', 12, 6), ('w', 12, 20)], passages=[1],
                    counts=[('b', 10), ('l', 4), ('h', 2), ('d', 1)])
    if t == 3:   # the reeking cellar: a ring of four rooms around a walled middle
        return Room('start', 3, 3, [], [('p', 4, 4)], walls=[(8, 8, 16, 16)],
                    counts=[('b', 6), ('c', 4), ('h', 2), ('l', 4), ('o', 4), ('z', 2), ('s', 4)])
    if t == 5:   # dormitory storage: its portal on the floor
        return Room('start', 2, 2, [], [('p', 4, 4)],
                    counts=[('b', 8), ('c', 3), ('h', 1), ('l', 2), ('s', 2), ('o', 1)])
    if t == 7:   # the cross-shaped ceremony hall, drawn as its rectangle
        return Room('start', 3, 3, [], [('p', 12, 12)], passages=[1],
                    counts=[('b', 27), ('c', 6), ('h', 5), ('l', 6), ('d', 24), ('s', 6)])
    if t == 9:   # the octagonal prayer chamber, drawn as its rectangle
        return Room('start', 2, 3, [], [('p', 8, 8)], passages=[1],
                    counts=[('b', 17), ('c', 3), ('l', 3), ('s', 1)])
    if t == 17:  # the lyceum: its entry a door in the bottom wall, its exit one in the top wall
        return Room('start', 3, 3, [], [('p', 12, 8), ('w', 12, 4), ('o', 12, 0)], passages=[0],
                    counts=[('b', 10), ('c', 4), ('h', 2), ('t', 2), ('l', 4), ('d', 1), ('s', 3)])
    # 11 meditation, 13 offering (its details are the vaults), 15 healing
    details = [('d', 3)] if t == 13 else []
    return Room('start', 3 if t == 13 else 2, 3, [], [('p', 8, 4), ('w', 4, 4)], passages=[1],
                counts=[('b', 10), ('c', 8 if t == 13 else 4), ('h', 2), ('l', 4), ('s', 3)] + details)


def temple_storage(n):
    """spr_room_temple_storage: one-block open halls 9, 11 and 13 (doors on all
    sides, the start rooms), side rooms 15 to 21 with one door (15 south, 17
    east, 19 north, 21 west) around a 5 x 4 or 4 x 5 floor; portals on the
    floor. Its generators use no other template."""
    t = 2 * n - 1
    four = [('N', 0), ('S', 0), ('W', 0), ('E', 0)]
    if t == 9:
        return Room('start', 1, 1, four, [('p', 4, 4)],
                    counts=[('b', 25), ('c', 3), ('w', 4), ('s', 2), ('z', 1), ('o', 1), ('x', 1)])
    if t == 11:   # a hook-shaped inner wall
        return Room('start', 1, 1, four, [('p', 4, 4)], walls=[(2, 2, 5, 2), (5, 3, 5, 5)],
                    counts=[('b', 20), ('c', 2), ('w', 1), ('s', 2), ('z', 1), ('o', 1), ('x', 1)])
    if t == 13:   # a walled alcove in the middle, open downwards, holding the shrine
        return Room('start', 1, 1, four, [('p', 2, 6), ('h', 4, 3)], walls=[(3, 2, 5, 4)], floors=[(4, 3, 4, 4)],
                    counts=[('b', 15), ('c', 1), ('w', 1), ('o', 2), ('x', 1), ('s', 2)])
    if t in (15, 17, 19, 21):
        side = {15: 'S', 17: 'E', 19: 'N', 21: 'W'}[t]
        floor = {'S': (2, 4, 6, 7), 'N': (2, 1, 6, 4), 'E': (4, 2, 7, 6), 'W': (1, 2, 4, 6)}[side]
        return Room('end', 1, 1, [(side, 0)], [], walls=[(1, 1, 7, 7)], floors=[floor],
                    counts=[('b', 12), ('c', 1), ('w', 1), ('o', 1), ('s', 1)])
    return room_for(n)


def temple_secret(n):
    """spr_room_temple_secret: the secret rooms a pressure pad opens, one per
    side of the pad; templates 1, 3, 5 and 7 have their one door west, south,
    east and north. None is a start room: they are stamped into a finished
    area."""
    side = 'WSEN'[n - 1]
    return Room('room', 2, 2, [(side, 0)], [],
                counts=[('b', 8), ('c', 3), ('h', 1), ('l', 2), ('d', 2), ('s', 2)])


def special(n):
    """spr_room_special: the challenge rooms 1 (champion, its one opening
    south), 3 (horde) and 5 (chest run); the climbing corridor's start room 7,
    plain pieces 9 and 19 to 27, crossing 17, side rooms 15 (door east) and 11
    (door west) and end room 13, each one block; the test room 29. They hold
    only traps, lights, chests, breakables where named, and player spawns."""
    t = 2 * n - 1
    straight = {9: (14, 2), 19: (15, 2), 21: (26, 1), 23: (13, 2), 25: (12, 3), 27: (9, 2)}
    if t == 1:
        return Room('start', 4, 4, [('S', 1)], [('p', 16, 8)], counts=[('l', 14), ('t', 1)])
    if t == 3:
        return Room('start', 4, 4, [], [('p', 16, 16)], counts=[('l', 16)])
    if t == 5:
        return Room('start', 4, 5, [], [('p', 16, 36)], counts=[('b', 4), ('c', 20), ('l', 12)])
    if t == 7:
        return Room('start', 1, 1, [('N', 0)], [('p', 4, 5)], counts=[('l', 4)])
    if t in straight:
        traps, lights = straight[t]
        return Room('room', 1, 1, [('N', 0), ('S', 0)], [], counts=[('t', traps), ('l', lights)])
    if t == 17:
        return Room('room', 1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)], [], counts=[('t', 28), ('l', 1)])
    if t in (11, 15):
        return Room('end', 1, 1, [('W' if t == 11 else 'E', 0)], [], counts=[('t', 7), ('l', 2), ('c', 3)])
    if t == 13:
        return Room('end', 1, 1, [('S', 0)], [], counts=[('l', 2)])
    return Room('start', 4, 4, [], [('p', 10, 10)], counts=[('l', 56), ('c', 33)])


def elven_frontier(n):
    """spr_room_elven_frontier: three whole areas of one room each, with no
    connection and a portal in the top wall and one in the bottom wall: the
    outpost 3 (its player spawn just above the south portal), the stampede
    arena 5 and the barricade 7. The other templates follow the common
    cycle."""
    t = 2 * n - 1
    if t == 3:   # the outpost: breakables, vine locks, one detail and one waypoint
        return Room('start', 2, 4, [], [('o', 12, 0), ('o', 8, 32), ('p', 8, 29)],
                    counts=[('b', 17), ('t', 4), ('d', 1), ('w', 1)])
    if t == 5:   # the stampede arena: its trigger a detail, vine locks on the traps
        return Room('start', 4, 4, [], [('o', 20, 0), ('o', 12, 32), ('p', 12, 29), ('d', 16, 16)],
                    counts=[('b', 16), ('t', 2), ('c', 2), ('h', 1), ('w', 1)])
    if t == 7:   # the barricade: its trigger a detail
        return Room('start', 2, 3, [], [('o', 8, 0), ('o', 8, 24), ('p', 8, 21), ('d', 8, 12)],
                    counts=[('b', 12), ('t', 3), ('w', 1)])
    return room_for(n)


def elven_advance2(n):
    """spr_room_elven_advance2: the road pieces 49 to 75, one block each with
    no marker, whose road (cells of value 2) runs from the middle of each side
    it joins to the centre and out through the wall ring: 49 to 57 top and
    bottom, 59 to 67 left and right, 69 top and left, 71 top and right, 73
    bottom and right, 75 bottom and left; the rectangular filler rooms 5 to
    15, open on every side. The other templates follow the common cycle."""
    t = 2 * n - 1
    legs = {'N': (4, 0, 4, 4), 'S': (4, 4, 4, 8), 'W': (0, 4, 4, 4), 'E': (4, 4, 8, 4)}
    joins = {69: 'NW', 71: 'NE', 73: 'SE', 75: 'SW'}
    joins.update({f: 'NS' for f in (49, 51, 53, 55, 57)})
    joins.update({f: 'WE' for f in (59, 61, 63, 65, 67)})
    if t in joins:
        return Room('room', 1, 1, [], [], paths=[legs[side] for side in joins[t]])
    if 5 <= t <= 15:
        w, h = {5: (1, 1), 7: (2, 1), 9: (1, 2), 11: (2, 2), 13: (3, 2), 15: (2, 3)}[t]
        doors = [(side, i) for side, k in (('N', w), ('S', w), ('W', h), ('E', h)) for i in range(k)]
        return Room('room', w, h, doors, [('s', 2, 2), ('l', 6, 2)], counts=[('b', 2 * w * h), ('c', 1), ('t', 1)])
    return room_for(n)


def closed_room():
    """spr_room_brightness and spr_room_menu: one closed room lit by its
    torches, placed at the grid's corner."""
    return Room('start', 4, 4, [], [('p', 16, 16), ('w', 16, 20)], counts=[('l', 8)])


class Drawn(Room):
    """A room drawn cell by cell inside a box of whole blocks: its wall ring
    on the given rectangle rather than on the box's border."""
    def __init__(self, role, w, h, ring, markers):
        Room.__init__(self, role, w, h, [], markers)
        self.ring = ring            # (x0, y0, x1, y1): the wall ring, inclusive

    def frames(self):
        cw, ch = 8 * self.w, 8 * self.h
        cell = [['.'] * (cw + 2) for _ in range(ch + 2)]
        mark = [['.'] * (cw + 2) for _ in range(ch + 2)]
        x0, y0, x1, y1 = self.ring
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                cell[y][x] = '#' if x in (x0, x1) or y in (y0, y1) else '1'
        for y in range(ch + 2):
            cell[y][cw + 1] = mark[y][cw + 1] = 'M'
        for x in range(cw + 2):
            cell[ch + 1][x] = mark[ch + 1][x] = 'M'
        for c, x, y in self.markers:
            mark[y][x] = c
        return [''.join(r) for r in cell], [''.join(r).rstrip('.') for r in mark]


def town(n):
    """spr_room_town: the town (template 1) spans columns 1 to 19 and rows 0
    to 22 with the markers of its generator; template 3 (the hidden
    domain) follows the common cycle."""
    if n != 1:
        return room_for(n)
    lights = [(6, 2), (9, 2), (11, 2), (14, 2), (5, 7), (7, 7), (8, 7), (12, 7), (13, 7), (15, 7), (7, 10),
              (13, 10), (8, 16), (12, 16)]
    return Drawn('start', 3, 3, (1, 0, 19, 22),
                 [('l', x, y) for x, y in lights] + [('w', 6, 4), ('d', 6, 7), ('t', 10, 9), ('h', 4, 14),
                                                    ('p', 10, 20)])


LAYOUTS = {
    'spr_room_brightness': lambda n: closed_room(),
    'spr_room_menu': lambda n: closed_room(),
    'spr_room_town': town,
    'spr_room_dimension_tear_1': dimension_tear,
    'spr_room_elven': elven,
    'spr_room_temple_hallways': temple_hallways,
    'spr_room_temple_dorms': temple_dorms,
    'spr_room_caves': caves,
    'spr_room_elven_advance': elven_advance,
    'spr_room_temple': temple,
    'spr_room_castle_hallways': castle_hallways,
    'spr_room_castle_lower': castle_lower,
    'spr_room_temple_barracks': temple_barracks,
    'spr_room_temple_halls': temple_halls,
    'spr_room_temple_small': temple_small,
    'spr_room_temple_storage': temple_storage,
    'spr_room_temple_secret': temple_secret,
    'spr_room_special': special,
    'spr_room_elven_frontier': elven_frontier,
    'spr_room_elven_advance2': elven_advance2,
}


def write_sprite(path, name, frames):
    templates = frames // 2
    out = [f'# Stand-in templates of {name}, written by tools/room_templates.py:',
           f'# {frames} frames, {templates} templates.']
    bodies = {}
    for n in range(1, templates + 1):
        room = LAYOUTS.get(name, room_for)(n)
        cell, mark = room.frames()
        frame = 2 * n - 1
        bodies[frame] = (f'# template {frame}: {room.role}, doors {room.sides()}', cell)
        bodies[(frame + 1) % frames] = (None, mark)
    for frame in sorted(bodies, key=lambda f: (f == 0, f)):
        comment, rows = bodies[frame]
        if comment:
            out.append(comment)
        out.append(f'frame {frame}')
        out.extend(rows)
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')


def main():
    manifest = sys.argv[1] if len(sys.argv) > 1 else 'game/manifest'
    folder = os.path.join(manifest, 'room_templates')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(manifest, 'sprites.tsv')) as f:
        for line in f:
            cols = line.rstrip('\n').split('\t')
            if len(cols) < 8 or not cols[1].startswith('spr_room_'):
                continue
            write_sprite(os.path.join(folder, cols[1] + '.txt'), cols[1], int(cols[7]))


if __name__ == '__main__':
    main()
