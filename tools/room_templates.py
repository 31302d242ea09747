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


def with_wall_portal(role, w, h, doors, markers, counts):
    """A room whose first portal stands in its top wall, above the floor (a
    doorway the generator's wall portals take), the rest of its counted
    portals on the floor."""
    counts = dict(counts)
    portals = counts.pop('o', 0)
    if portals:
        markers = markers + [('o', 2, 0)]
        counts['o'] = portals - 1
    return Room(role, w, h, doors, markers, counts=list(counts.items()))


def castle_hallways(n):
    """spr_room_castle_hallways: one-block hallway pieces 1 to 7 and corners 9
    to 13, open on every side; one-block rooms with one door, 15 bottom, 17
    right, 19 top, 21 left; rooms 23 and 27 (one block wide, two high, doors
    top and bottom) and 25 and 29 (two wide, one high, doors left and
    right); the start room 31 with its one door in its top wall, above its
    second block. Each holds the markers its generator names, its first
    portal in a wall."""
    t = 2 * n - 1
    four = [('N', 0), ('S', 0), ('W', 0), ('E', 0)]
    if t in (1, 3, 5, 7):
        return with_wall_portal('room', 1, 1, four, [],
                                [('b', 13), ('t', 1), ('h', 1), ('l', 2), ('o', 1), ('s', 1), ('a', 2)])
    if t in (9, 11, 13):
        extra = ([('c', 2)] if t != 11 else []) + ([('w', 1)] if t != 9 else [])
        return with_wall_portal('room', 1, 1, four, [],
                                [('b', 4), ('t', 1), ('h', 2), ('l', 2), ('o', 2), ('s', 1), ('a', 1)] + extra)
    if t in (15, 17, 19, 21):
        side = {15: 'S', 17: 'E', 19: 'N', 21: 'W'}[t]
        return with_wall_portal('end', 1, 1, [(side, 0)], [],
                                [('b', 5), ('t', 1), ('h', 1), ('l', 2), ('o', 1), ('s', 1), ('a', 2), ('c', 1),
                                 ('w', 1)])
    if t in (23, 27):
        return with_wall_portal('room', 1, 2, [('N', 0), ('S', 0)], [],
                                [('b', 13), ('t', 2), ('h', 2), ('l', 4), ('o', 2), ('s', 2), ('a', 2), ('c', 2),
                                 ('w', 1)])
    if t in (25, 29):
        return with_wall_portal('room', 2, 1, [('W', 0), ('E', 0)], [],
                                [('b', 16), ('t', 2), ('h', 1), ('l', 4), ('o', 1), ('s', 2), ('a', 2), ('c', 3),
                                 ('w', 1)])
    if t == 31:
        return with_wall_portal('start', 2, 3, [('N', 1)], [('p', 8, 12)],
                                [('b', 38), ('l', 8), ('o', 1), ('w', 1), ('d', 1), ('s', 2)])
    return room_for(n)


def castle_lower(n):
    """spr_room_castle_lower: one-block hallway pieces 1 and 3 (across) and 5
    and 7 (along), junctions 9 to 13 (the start room is one of them, so each
    has a player spawn), all open on every side, and side rooms with their
    one door toward the parent: 15 bottom, 17 right, 19 top, 21 left. Each
    holds its generator's markers, its portals on the floor where the
    generator names them. Template 23 is not used: the common cycle."""
    t = 2 * n - 1
    # portals; then alternative exit, breakable, chest, detail, light, shrine, spawn, trap, waypoint
    table = {1: ([(5, 4)], (1, 4, 0, 0, 2, 1, 1, 1, 1)), 3: ([(4, 2)], (1, 4, 0, 0, 4, 1, 2, 2, 1)),
             5: ([], (1, 7, 1, 0, 2, 0, 2, 2, 1)), 7: ([(5, 5)], (1, 0, 1, 0, 1, 0, 2, 2, 1)),
             9: ([(4, 4)], (1, 4, 0, 0, 4, 0, 2, 1, 0)), 11: ([(4, 4)], (1, 10, 2, 0, 4, 0, 2, 2, 0)),
             13: ([(2, 2), (6, 6)], (2, 1, 0, 0, 4, 1, 1, 0, 0)),
             15: ([(3, 1), (5, 1), (3, 4)], (1, 5, 2, 8, 2, 1, 1, 0, 1)),
             17: ([(7, 5)], (1, 2, 1, 8, 2, 1, 1, 0, 1)),
             19: ([(3, 4), (3, 7), (5, 7)], (1, 3, 1, 7, 2, 1, 1, 1, 1)),
             21: ([(6, 4)], (1, 2, 3, 11, 1, 0, 1, 0, 1))}
    if t not in table:
        return room_for(n)
    portals, numbers = table[t]
    markers = [('o', x, y) for x, y in portals]
    counts = list(zip('abcdlhstw', numbers))
    if t in (9, 11, 13):
        markers.append(('p', 3, 6))
    if t >= 15:
        side = {15: 'S', 17: 'E', 19: 'N', 21: 'W'}[t]
        return Room('end', 1, 1, [(side, 0)], markers, counts=counts)
    return Room('start' if t in (9, 11, 13) else 'room', 1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)], markers,
                counts=counts)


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
    """spr_room_elven_advance2: the start room 3, four blocks wide with its two
    doors in its top wall, above its first and its fourth block (the left and
    the right road leave through them), the area's one waypoint and the entry
    portal in its bottom wall; the rectangular filler rooms 5 to 15, open on
    every side; the endings 17 to 47, one block with one door (17 to 23
    south, 25 to 31 east, 33 to 39 north, 41 to 47 west) and a portal in a
    wall; the road pieces 49 to 75, one block each with no marker, whose road
    (cells of value 2) runs from the middle of each side it joins to the
    centre and out through the wall ring: 49 to 57 top and bottom, 59 to 67
    left and right, 69 top and left, 71 top and right, 73 bottom and right,
    75 bottom and left. Template 1 is in none of the generator's lists: a
    plain crossing."""
    t = 2 * n - 1
    legs = {'N': (4, 0, 4, 4), 'S': (4, 4, 4, 8), 'W': (0, 4, 4, 4), 'E': (4, 4, 8, 4)}
    joins = {69: 'NW', 71: 'NE', 73: 'SE', 75: 'SW'}
    joins.update({f: 'NS' for f in (49, 51, 53, 55, 57)})
    joins.update({f: 'WE' for f in (59, 61, 63, 65, 67)})
    if t in joins:
        return Room('room', 1, 1, [], [], paths=[legs[side] for side in joins[t]])
    if t == 3:
        return Room('start', 4, 3, [('N', 0), ('N', 3)],
                    [('p', 14, 12), ('w', 18, 12), ('o', 14, 24), ('s', 3, 3), ('l', 28, 3)],
                    counts=[('b', 6), ('c', 1)])
    if 5 <= t <= 15:
        w, h = {5: (1, 1), 7: (2, 1), 9: (1, 2), 11: (2, 2), 13: (3, 2), 15: (2, 3)}[t]
        doors = [(side, i) for side, k in (('N', w), ('S', w), ('W', h), ('E', h)) for i in range(k)]
        return Room('room', w, h, doors, [('s', 2, 2), ('l', 6, 2)], counts=[('b', 2 * w * h), ('c', 1), ('t', 1)])
    if 17 <= t <= 47:
        side = 'SENW'[(t - 17) // 8]
        # An exit portal stands in a top wall with the floor below it; the
        # endings open to the north hold theirs in the bottom wall.
        portal = ('o', 2, 8) if side == 'N' else ('o', 2, 0)
        return Room('end', 1, 1, [(side, 0)], [('s', 5, 5), ('l', 6, 2), portal])
    return one_block('room', 'NSWE')


def elven_special(n):
    """spr_room_elven_special: whole areas of one room each, with no
    connection, entered where the player spawns, their portal in the top
    wall above the floor (the generators set it into a wall), but the
    hive's (13) on the floor: the treant grove 1 (a detail for its tree),
    the stag rock 3 and the pixie shrine 5 (a detail each for the rock and
    the shrine their guardians stand by), the small clearing 7 (a shrine
    for its guardian), Thornbough's garden 9 (chests, lights for its trees,
    secrets) and the druid grove 11 (a shrine for its elites, lights for
    its trees)."""
    t = 2 * n - 1
    rest = [('b', 12), ('c', 2), ('s', 3), ('l', 4)]
    if t in (1, 3, 5):
        return Room('start', 3, 3, [], [('o', 12, 0), ('p', 12, 20), ('d', 12, 12)],
                    counts=[('t', 2), ('h', 1), ('w', 1)] + rest)
    if t == 7:
        return Room('start', 3, 3, [], [('o', 12, 0), ('p', 12, 20), ('h', 12, 12)], counts=rest)
    if t == 9:
        return Room('start', 3, 3, [], [('o', 12, 0), ('p', 12, 20)], counts=[('x', 2), ('h', 1)] + rest)
    if t == 11:
        return Room('start', 3, 3, [], [('o', 12, 0), ('p', 12, 20), ('h', 12, 12)], counts=rest)
    return Room('start', 3, 3, [], [('o', 12, 4), ('p', 12, 20)], counts=[('t', 2)] + rest)


def elven_boss(n):
    """spr_room_elven_boss: the archdruid's retreat, a whole area of one room
    with no connection: its portal in the top wall, traps for the walls the
    fight raises, a detail for the boss trigger, a waypoint and shrines."""
    return Room('start', 4, 4, [], [('o', 16, 0), ('p', 16, 28), ('d', 16, 12), ('w', 20, 28)],
                counts=[('t', 6), ('h', 2), ('b', 14), ('c', 2), ('s', 4), ('l', 6)])


def mysterious(n):
    """spr_room_mysterious: the ten garden rooms, each 3 x 3 blocks with one
    door in the middle of every side, since every one stands in all four
    growth lists; template 1 is the start room."""
    t = 2 * n - 1
    doors = [('N', 1), ('S', 1), ('W', 1), ('E', 1)]
    if t == 1:
        return Room('start', 3, 3, doors, [('p', 12, 12), ('w', 14, 12), ('s', 3, 3), ('l', 20, 3)])
    return Room('room', 3, 3, doors, [('s', 3, 3), ('l', 20, 3)], counts=[('b', 4), ('c', 1)])


def riverbed(n):
    """spr_room_riverbed: the chain of five rooms of 2 x 2 blocks its
    generator hangs each on the oldest open connection: the start room 1
    (one door, in its right wall), 3 (left and right walls), 5 (left wall,
    its top wall, then its right wall in its lower block), 7 (its bottom
    wall: it grows up from 5) and 9 (its left wall: it grows right from 5),
    which holds the area's exit portal in its bottom wall. Templates 11 and
    13 are not used: the common cycle."""
    t = 2 * n - 1
    rest = [('b', 6), ('d', 1), ('s', 2), ('l', 2)]
    if t == 1:
        return Room('start', 2, 2, [('E', 0)], [('p', 8, 8), ('w', 10, 8)], counts=[('h', 1)] + rest)
    if t == 3:
        return Room('room', 2, 2, [('W', 0), ('E', 0)], [], counts=[('x', 1)] + rest)
    if t == 5:
        return Room('room', 2, 2, [('W', 0), ('N', 0), ('E', 1)], [], counts=[('c', 1)] + rest)
    if t == 7:
        return Room('room', 2, 2, [('S', 0)], [], counts=[('c', 1)] + rest)
    if t == 9:
        return Room('room', 2, 2, [('W', 0)], [('o', 12, 16)], counts=rest)
    return room_for(n)


def desert_small(n):
    """spr_room_desert_small: whole areas of one room each, with no
    connection, entered where the player spawns, each with a shrine (the
    generators ring it with champions) and its entry portal where its
    generator looks for it: in the top wall above the floor for the hidden
    canyon 1, the roost 7, the throne 9 and the arena 11, on the floor for
    the ruins' cellar 3, the remnant's depths 5, the pool 13, the city
    cellar 15 and the birthplace 17. Templates 19 and 21 are not used: the
    common cycle."""
    t = 2 * n - 1
    if t not in (1, 3, 5, 7, 9, 11, 13, 15, 17):
        return room_for(n)
    portal = ('o', 12, 0) if t in (1, 7, 9, 11) else ('o', 12, 4)
    return Room('start', 3, 3, [], [portal, ('p', 12, 20), ('h', 12, 12), ('w', 16, 20)],
                counts=[('b', 12), ('c', 2), ('t', 3), ('l', 4), ('s', 3)])


def caves_open(n):
    """spr_room_caves_open: the start room 1 and the growth rooms 3 to 23,
    which stand in all four growth lists and so open on every side."""
    t = 2 * n - 1
    doors = [('N', 0), ('S', 1), ('W', 1), ('E', 0)]
    if t == 1:
        return Room('start', 2, 2, doors, [('p', 8, 8), ('w', 10, 8), ('s', 3, 3), ('l', 12, 3)])
    if t <= 23:
        return Room('room', 2, 2, doors, [('s', 3, 3), ('l', 12, 3)], counts=[('b', 4), ('c', 1)])
    return room_for(n)


def highlands(n):
    """spr_room_highlands: the rooms 1 to 13, which stand in all four growth
    lists and so open on every side; any of them may be the start room, and
    the first waypoint placed is the area's entry, so each holds one. The
    endings 15 to 29 are one block with one door toward the room they close:
    15 and 17 bottom, 19 and 21 left, 23 and 25 right, 27 and 29 top."""
    t = 2 * n - 1
    doors = [('N', 0), ('S', 1), ('W', 1), ('E', 0)]
    if t == 1:
        return Room('start', 2, 2, doors, [('p', 8, 8), ('w', 10, 8), ('s', 3, 3), ('l', 12, 3)])
    if t <= 13:
        return Room('room', 2, 2, doors, [('w', 10, 8), ('s', 3, 3), ('l', 12, 3)], counts=[('b', 4), ('c', 1)])
    return one_block('end', {15: 'S', 17: 'S', 19: 'W', 21: 'W', 23: 'E', 25: 'E', 27: 'N', 29: 'N'}[t])


def castle_exterior(n):
    """spr_room_castle_exterior: room 1 (template 1) with its one door in its
    left wall, in its third block row, and no anchor for growing up, so it
    stays where it is placed; room 2 (template 3) with its one door in its
    right wall in the same row, which meets room 1's, and the area's only
    portal, in its bottom wall. Template 5 is not used: the common cycle."""
    t = 2 * n - 1
    if t == 1:
        return Room('start', 5, 5, [('W', 2)], [('p', 20, 20), ('w', 24, 20), ('d', 20, 28), ('z', 30, 10)],
                    counts=[('b', 12), ('l', 6), ('s', 4)])
    if t == 3:
        return Room('room', 5, 5, [('E', 2)], [('o', 12, 40), ('z', 10, 10), ('c', 20, 30), ('h', 30, 30)],
                    counts=[('b', 12), ('l', 6), ('s', 4)])
    return room_for(n)


def castle_servant(n):
    """spr_room_castle_servant: one-block corridor pieces 1 and 3 (across), 5
    and 7 (along) and junctions 9 to 13, open on every side; one-block side
    rooms with their one door toward the corridor: 15 (grown up, door in the
    bottom wall), 17 (grown left, right wall), 19 (the start room, grown
    down: top wall), 21 (grown right: left wall); the end room 23, 2 x 2
    blocks with its door in its left wall. Portals stand where the generator
    finds them, each in a wall cell with the floor on one side."""
    t = 2 * n - 1
    four = [('N', 0), ('S', 0), ('W', 0), ('E', 0)]
    if t in (1, 3):
        return Room('room', 1, 1, four, [],
                    counts=[('a', 1), ('b', 4 + t // 3), ('l', 2), ('h', 1), ('s', 1), ('t', 1), ('w', 1)])
    if t in (5, 7):
        return Room('room', 1, 1, four, [],
                    counts=[('a', 1), ('b', t - 2), ('c', 1), ('l', 2), ('s', 2), ('t', 2), ('w', 1)])
    if t == 9:
        return Room('room', 1, 1, four, [('o', 4, 5)], walls=[(4, 5, 4, 6)],
                    counts=[('b', 4), ('c', 1), ('l', 4), ('s', 1), ('t', 1)])
    if t in (11, 13):
        return Room('room', 1, 1, four, [],
                    counts=[('b', t - 3), ('c', 2 if t == 13 else 0), ('l', 4), ('h', 1), ('s', 2), ('t', 2)])
    if t == 15:
        return Room('room', 1, 1, [('S', 0)], [('o', 3, 1), ('o', 5, 1)], walls=[(3, 1, 3, 1), (5, 1, 5, 1)],
                    counts=[('a', 1), ('b', 5), ('c', 2), ('d', 9), ('l', 2), ('h', 1), ('s', 1), ('w', 1)])
    if t == 17:
        return Room('room', 1, 1, [('E', 0)], [],
                    counts=[('a', 1), ('b', 2), ('c', 1), ('d', 8), ('l', 2), ('h', 1), ('s', 1), ('w', 1)])
    if t == 19:
        return Room('start', 1, 1, [('N', 0)], [('o', 3, 7), ('o', 5, 7), ('p', 4, 4)],
                    walls=[(3, 7, 3, 7), (5, 7, 5, 7)],
                    counts=[('a', 1), ('b', 3), ('c', 1), ('d', 8), ('l', 2), ('h', 1), ('s', 1), ('t', 1),
                            ('w', 1)])
    if t == 21:
        return Room('room', 1, 1, [('W', 0)], [],
                    counts=[('a', 1), ('b', 2), ('c', 2), ('d', 11), ('l', 1), ('s', 1), ('w', 1)])
    return Room('room', 2, 2, [('W', 0)], [('o', 8, 5)], walls=[(8, 5, 8, 6)],
                counts=[('b', 9), ('c', 1), ('l', 3), ('s', 1)])


def castle_small(n):
    """spr_room_castle_small: whole areas of one room each, with no
    connection, entered where the player spawns: the hidden cellar 1 and the
    test chamber 3 (their portals on the floor; the cellar's traps hold its
    legendary chests, the chamber's details its guardian), the throne 5 (an
    entry portal in its bottom wall, the exit in its top wall, a detail by
    its west wall for the door lock and one in the middle for the trigger),
    the laboratory 9, the tombs 11 and the chamber of torment 17 (a portal
    in the bottom wall, details for their guardians or boss triggers), the
    doctor's quarters 13 (a portal in the bottom wall, a shrine for the
    secret door, traps for the guardians, a secret for the button, details
    for beds), the secret room 15 that the doctor's button opens in the
    block above it (one door in its bottom wall) and the tower top 19 (its
    portal on the floor, traps for the pylons, secrets for the door locks, a
    detail for the boss trigger). Template 7 is not used: the common
    cycle."""
    t = 2 * n - 1
    if t == 1:
        return Room('start', 3, 3, [], [('p', 12, 20), ('o', 12, 22)],
                    counts=[('t', 3), ('b', 10), ('c', 2), ('l', 4), ('h', 1), ('s', 2)])
    if t == 3:
        return Room('start', 3, 3, [], [('p', 12, 20), ('o', 12, 22), ('d', 12, 8)],
                    counts=[('b', 10), ('c', 2), ('t', 3), ('l', 4), ('h', 1), ('s', 2)])
    if t == 5:
        return Room('start', 3, 4, [], [('p', 12, 28), ('o', 12, 32), ('o', 12, 0), ('d', 1, 16), ('d', 12, 12),
                                        ('w', 16, 28)],
                    counts=[('b', 10), ('c', 2), ('l', 6), ('s', 3)])
    if t in (9, 11, 17):
        extra = [('w', 16, 20)] if t != 11 else [('h', 4, 4)]
        return Room('start', 3, 3, [], [('p', 12, 20), ('o', 12, 24), ('d', 12, 8)] + extra,
                    counts=[('b', 12), ('c', 2), ('l', 4), ('s', 3)])
    if t == 13:
        return Room('start', 3, 3, [], [('p', 12, 20), ('o', 12, 24), ('h', 12, 1), ('x', 3, 12), ('t', 18, 6)],
                    counts=[('d', 3), ('b', 10), ('c', 2), ('l', 4), ('s', 2)])
    if t == 15:
        return Room('room', 2, 2, [('S', 0)], [], counts=[('b', 8), ('l', 2), ('d', 2), ('s', 2), ('c', 1)])
    if t == 19:
        return Room('start', 4, 4, [], [('p', 16, 28), ('o', 16, 30), ('d', 16, 10), ('x', 1, 8), ('x', 31, 8),
                                        ('w', 20, 28)],
                    counts=[('t', 4), ('b', 8), ('c', 2), ('h', 2), ('l', 8)])
    return room_for(n)


def castle_courtyard(n):
    """spr_room_castle_courtyard: the courtyard 1, a whole area with two
    portals in its top wall (the exit, above its anchor, and the alternative
    gate) and one in its bottom wall (the entry), and a secret marker for
    the set piece; the garden's first room 3 with a door in its left wall
    and one in its top wall, to which its rooms 5 (door in its right wall)
    and 7 (door in its bottom wall) are attached; 3 holds the garden's
    portal, in its bottom wall."""
    t = 2 * n - 1
    if t == 1:
        return Room('start', 5, 5, [], [('p', 20, 36), ('o', 20, 40), ('o', 20, 0), ('o', 36, 0), ('x', 20, 20),
                                        ('w', 24, 36)],
                    counts=[('b', 16), ('c', 3), ('t', 4), ('l', 8), ('s', 4)])
    if t == 3:
        return Room('start', 3, 3, [('W', 1), ('N', 1)], [('p', 12, 20), ('o', 14, 24), ('w', 16, 20),
                                                         ('d', 12, 12)],
                    counts=[('b', 8), ('c', 2), ('h', 1), ('l', 4), ('s', 2)])
    if t in (5, 7):
        return Room('room', 3, 3, [('E', 1) if t == 5 else ('S', 1)], [('d', 12, 12)],
                    counts=[('b', 8), ('c', 1), ('l', 4), ('s', 2)])
    return room_for(n)


def castle_tower(n):
    """spr_room_castle_tower: the tower levels, whole areas of one room each
    with no connection, entered where the player spawns, each with an entry
    and an exit portal where its generator looks for them: level 1 (1, its
    entry a big door in the bottom wall, its exit on the floor far from it,
    a detail for the door puzzle), 2 (3), the boss level (5, a trap for the
    boss trigger, details for the door locks, a waypoint), 4 (7, traps and
    details for the pylons), 5 (9) and 6 (11, a detail for the door
    puzzle). Template 13 is not used: the common cycle."""
    t = 2 * n - 1
    rest = [('b', 10), ('c', 2), ('l', 8), ('s', 4)]
    if t == 1:
        return Room('start', 4, 4, [], [('p', 16, 28), ('o', 16, 32), ('o', 16, 3), ('d', 16, 16), ('w', 20, 28)],
                    counts=[('h', 2)] + rest)
    if t == 3:
        return Room('start', 4, 4, [], [('p', 5, 16), ('o', 3, 16), ('o', 16, 29)], counts=[('t', 6), ('h', 2)] + rest)
    if t == 5:
        return Room('start', 4, 4, [], [('p', 16, 26), ('o', 16, 29), ('o', 16, 3), ('t', 16, 12), ('d', 12, 6),
                                        ('d', 20, 6), ('w', 20, 26)], counts=rest)
    if t == 7:
        return Room('start', 4, 4, [], [('p', 6, 6), ('o', 4, 4), ('o', 28, 28)],
                    counts=[('t', 4), ('d', 3), ('h', 2)] + rest)
    if t == 9:
        return Room('start', 4, 4, [], [('p', 5, 20), ('o', 3, 20), ('o', 8, 4)], counts=[('h', 2)] + rest)
    if t == 11:
        return Room('start', 4, 4, [], [('p', 16, 26), ('o', 16, 28), ('o', 16, 3), ('d', 16, 16)],
                    counts=[('h', 2)] + rest)
    return room_for(n)


def castle_walls(n):
    """spr_room_castle_walls: the start room 1, two blocks wide, hung above
    the corridor's first block by the door in the bottom wall of its first
    block; the corridor's first piece, below its second block, opens into it
    through a plain opening there. Its entry portal stands in its bottom
    wall. The corridor pieces 3 to 7 (east runs) and 11 and 13 (north
    runs), the corners 9 and 15 and the rooms 19 and 33 are one block open
    on every side; rooms 21 (top and bottom) and 23 (left and right) hang on
    connections of their own axis. The end room 17, one block wide and two
    high, is hung by the door in its top wall and meets the corridor's last
    piece through the door in the left wall of its lower block; its exit
    portal is in its top wall. Endings 25 to 31 have their one door toward
    the room they close: 25 bottom, 27 right, 29 top, 31 left."""
    t = 2 * n - 1
    basic = [('s', 2, 2), ('l', 6, 2)]
    if t == 1:
        return Room('start', 2, 1, [('S', 0)], [('p', 4, 4), ('w', 10, 4), ('o', 2, 8)] + basic, floors=[(12, 8, 12, 8)])
    if t == 17:
        return Room('room', 1, 2, [('N', 0), ('W', 1)], [('o', 2, 0), ('c', 4, 12)] + basic, counts=[('b', 4)])
    if t in (25, 27, 29, 31):
        return one_block('end', {25: 'S', 27: 'E', 29: 'N', 31: 'W'}[t])
    if t == 21:
        return Room('room', 1, 2, [('N', 0), ('S', 0)], basic, counts=[('b', 3), ('t', 1)])
    if t == 23:
        return Room('room', 2, 1, [('W', 0), ('E', 0)], basic, counts=[('b', 3), ('t', 1)])
    if t in (19, 33):
        return Room('room', 1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)], basic, counts=[('b', 2), ('c', 1)])
    return one_block('room', 'NSWE')


def castle_catacomb(n):
    """spr_room_castle_catacomb: one-block pieces: corridors 1 and 3 (across)
    and 5 and 7 (along; the start piece is one of these, so each has a
    player spawn), junctions 9 to 13, all open on every side, and dead-end
    rooms with their one door toward the parent: 15 bottom, 17 right, 19
    top, 21 left. Each holds its generator's count of every marker kind;
    its first portal stands in a wall (the exits and the alternative
    portals are set into walls), the others on the floor."""
    t = 2 * n - 1
    # breakable, chest, shrine, trap, light, alternative area, portal, waypoint, monster spawn, puzzle
    table = {1: (5, 1, 0, 2, 2, 1, 3, 1, 2, 1), 3: (2, 1, 0, 2, 4, 2, 2, 1, 2, 0), 5: (5, 0, 1, 3, 2, 1, 3, 1, 2, 0),
             7: (8, 0, 0, 2, 5, 0, 3, 0, 2, 0), 9: (6, 0, 1, 4, 2, 1, 3, 1, 1, 0), 11: (4, 0, 1, 2, 2, 1, 3, 0, 1, 1),
             13: (4, 1, 0, 3, 4, 1, 3, 0, 2, 0), 15: (2, 0, 1, 1, 2, 0, 2, 1, 1, 0), 17: (4, 1, 1, 1, 2, 1, 0, 1, 1, 0),
             19: (2, 2, 0, 1, 2, 0, 1, 1, 1, 0), 21: (5, 2, 1, 1, 2, 1, 0, 1, 1, 0)}
    counts = list(zip('bchtlaows' + 'z', table[t]))
    portals = counts[6][1]
    markers = []
    if portals:
        markers.append(('o', 2, 8 if t == 19 else 0))
        counts[6] = ('o', portals - 1)
    if t in (5, 7):
        markers.append(('p', 4, 4))
    if t >= 15:
        side = {15: 'S', 17: 'E', 19: 'N', 21: 'W'}[t]
        return Room('end', 1, 1, [(side, 0)], markers, counts=counts)
    return Room('start' if t in (5, 7) else 'room', 1, 1, [('N', 0), ('S', 0), ('W', 0), ('E', 0)], markers,
                counts=counts)


def hell_special(n):
    """spr_room_hell_special: the gate chamber, the start of its area. Its
    four doors lie in its top wall, so their connections fall into the
    northern half of the map that the generator covers before growing, and
    no piece grows from it. It holds one portal (in its bottom wall), one
    waypoint, chests, traps, a shrine and breakables, and no light."""
    return Room('start', 5, 5, [('N', 0), ('N', 1), ('N', 3), ('N', 4)], [('o', 34, 40), ('w', 32, 39),
                                                                          ('p', 20, 36)],
                counts=[('c', 4), ('t', 16), ('h', 1), ('b', 64), ('s', 4)])


def hell(n):
    """spr_room_hell: the chamber pieces 1 to 7, each with three arms whose
    doors lie on three sides: 1 north, west and east; 3 west, east and
    south; 5 north, east and south; 7 north, west and south. Templates 9 and
    11 are not used: the common cycle."""
    t = 2 * n - 1
    pieces = {1: (4, 3, [('N', 1), ('W', 2), ('E', 2)], 1, 13),
              3: (4, 4, [('W', 1), ('E', 1), ('S', 2)], 1, 15),
              5: (4, 4, [('N', 2), ('E', 1), ('S', 1)], 2, 15),
              7: (4, 4, [('N', 1), ('W', 1), ('S', 1)], 3, 16)}
    if t in pieces:
        w, h, doors, chests, breakables = pieces[t]
        return Room('room', w, h, doors, [('s', 2, 2), ('l', 6, 2)], counts=[('c', chests), ('b', breakables)])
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
    to 22 with the markers of its generator; the hidden domain (template 3)
    is one room without openings, lit by eleven torches, whose builder
    stands on its one detail and sets the player's spawn itself. Template 5
    is not used: the common cycle."""
    if n == 2:
        return Room('room', 3, 3, [], [('d', 8, 10)], counts=[('l', 11)])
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
    'spr_room_castle_exterior': castle_exterior,
    'spr_room_castle_servant': castle_servant,
    'spr_room_hell_special': hell_special,
    'spr_room_hell': hell,
    'spr_room_castle_small': castle_small,
    'spr_room_castle_courtyard': castle_courtyard,
    'spr_room_castle_tower': castle_tower,
    'spr_room_castle_walls': castle_walls,
    'spr_room_castle_catacomb': castle_catacomb,
    'spr_room_elven_special': elven_special,
    'spr_room_elven_boss': elven_boss,
    'spr_room_mysterious': mysterious,
    'spr_room_riverbed': riverbed,
    'spr_room_desert_small': desert_small,
    'spr_room_caves_open': caves_open,
    'spr_room_highlands': highlands,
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
