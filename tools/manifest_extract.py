#!/usr/bin/env python3
"""Development tool: harvests the game's resources from a folder of Markdown
texts into the plain data files of game/manifest/.

    tools/manifest_extract.py <Markdown folder> <name index> <manifest folder> <runner folder> <first game place>

The name index is a TSV file: a name, then the places that mention it, each
written "N.M" (lines starting with "#" are comments). Names are taken by kind
from the index and the texts (sprite, sound, object, ... name forms, and
every object that has an event handler "qvx_Object_<object>_..."), indexes
from the statements "`name` (N)", "`name` (object N)", "object N, `name`" and
from tables with an index column, properties from the object and sprite
tables and sentences. Built-in names are left out: those the runner's own
sources hold as string literals, and those the index lists at any place
whose leading number N is below <first game place> (the places before it
describe the runner). Conflicting statements are reported on standard error;
the most frequent value wins.

The build does not run this tool: its output is committed, and hand edits to
the manifest go into game/manifest/overrides.tsv, which this tool applies
last.
"""
import collections
import glob
import os
import re
import sys

KINDS = ["object", "sprite", "background", "sound", "font", "shader", "path", "timeline", "room", "script"]

NUMBER_WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
                "nine": 9, "ten": 10, "eleven": 11, "twelve": 12, "a single": 1}

EVENT_NAMES = ["Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse", "Other", "Draw",
               "KeyPress", "KeyRelease", "Trigger", "CleanUp", "Gesture", "PreCreate"]
HANDLER_RE = re.compile(r"^qvx_Object_(.+)_(%s)_(\d+|[A-Za-z_0-9]+)$" % "|".join(EVENT_NAMES))

ROOMS = ["bootroom", "introroom", "brightroom", "menuroom", "gameroom", "restroom", "arenaroom"]


def kind_by_form(name):
    if name.endswith("_"):
        return None   # a stem written for a family of names ("`obj_pet_` objects")
    if name in ROOMS:
        return "room"
    if re.match(r"^(spr_|mask_|mask\d)[A-Za-z0-9_]*[A-Za-z0-9]$", name):
        return "sprite"
    if re.match(r"^(snd|mu|amb)_[A-Za-z0-9_]+$", name):
        return "sound"
    if re.match(r"^(obj|o|spell)_[A-Za-z0-9_]+$", name):
        return "object"
    if re.match(r"^(bg|tileset|background)_[A-Za-z0-9_]+$", name):
        return "background"
    if re.match(r"^font_[A-Za-z0-9_]+$", name):
        return "font"
    if re.match(r"^shader_[A-Za-z0-9_]+$", name):
        return "shader"
    if re.match(r"^path_[A-Za-z0-9_]+$", name):
        return "path"
    if re.match(r"^(tl|timeline)_[A-Za-z0-9_]+$", name):
        return "timeline"
    return None


def read_names(path, first_game_place):
    """The names of the index and, apart, the names it lists at a place whose
    leading number is below `first_game_place`: built-ins, not resources."""
    names = []
    runner = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            names.append(fields[0])
            parts = " ".join(fields[1:]).split()
            if any(int(p.split(".")[0]) < first_game_place for p in parts if re.match(r"^\d+\.\d+$", p)):
                runner.add(fields[0])
    return names, runner


def runner_literals(folder):
    found = set()
    for path in glob.glob(os.path.join(folder, "Files", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            found.update(re.findall(r'"([a-z][a-z0-9_]*)"', f.read()))
    return found


class Votes:
    """Counted statements of one value per (kind, name)."""

    def __init__(self):
        self.votes = collections.defaultdict(collections.Counter)

    def add(self, key, value, weight=1):
        self.votes[key][value] += weight

    def best(self, key):
        c = self.votes.get(key)
        if not c:
            return None
        return c.most_common(1)[0][0]

    def conflicts(self):
        return {k: c for k, c in self.votes.items() if len(c) > 1}


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


def names_in(text):
    return re.findall(r"`([A-Za-z_][A-Za-z0-9_]*)`", text)


def parse_int(text):
    m = re.match(r"^\s*`?(-?\d+)`?\s*$", text)
    return int(m.group(1)) if m else None


def parse_flag(text):
    t = text.strip().lower()
    if t.startswith(("yes", "visible", "solid", "persistent", "true", "1")):
        return 1
    if t.startswith(("no", "not ", "invisible", "false", "0")):
        return 0
    return None


def parse_sprite_tail(tail):
    """Size, origin and frame count stated in a text about one sprite."""
    out = {}
    # "one 20 × 20 sub-image", "twelve 85 × 91 frames": the count comes first.
    tail = re.sub(r"\b(\w+) (\d+\s*(?:x|×)\s*\d+)(?: pixels| px)? (sub-images?|frames?)\b", r"\1 \3 of \2", tail)
    m = re.search(r"(\d+)\s*(?:x|×|by)\s*(\d+)(?:\s*(?:pixels|px))?", tail)
    if m:
        out["width"], out["height"] = int(m.group(1)), int(m.group(2))
    m = re.search(r"origin[^()\d]{0,20}\(?\s*(-?\d+)\s*[,/]\s*(-?\d+)", tail)
    if m:
        out["xorigin"], out["yorigin"] = int(m.group(1)), int(m.group(2))
    elif re.search(r"origin (?:at )?(?:the |its )?top-left", tail) or re.search(r"origin \(?0, 0\)?", tail):
        out["xorigin"], out["yorigin"] = 0, 0
    elif re.search(r"origin (?:at )?(?:its |the )?cent(?:re|er)", tail) and "width" in out:
        out["xorigin"], out["yorigin"] = out["width"] // 2, out["height"] // 2
    m = re.search(r"(?<![\d.])\b(\d+|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|a single) "
                  r"(?:frames?|sub-images?|images?)\b(?! used| drawn| of the| per| a step| an? | for| each)", tail)
    if m:
        w = m.group(1)
        out["frames"] = int(w) if w.isdigit() else NUMBER_WORDS[w]
    return out


def main():
    if len(sys.argv) != 6 or not sys.argv[5].isdigit():
        print(__doc__, file=sys.stderr)
        return 2
    texts_dir, index_path, out_dir, runner_dir = sys.argv[1:5]
    symbols, runner_names = read_names(index_path, int(sys.argv[5]))
    literals = runner_literals(runner_dir) | runner_names

    texts = sorted(glob.glob(os.path.join(texts_dir, "*.md")))
    lines_all = []
    unit_names = set(symbols)
    for path in texts:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lines_all.append(text.split("\n"))
        unit_names.update(re.findall(r"qvx_(?:Script|Object)_[A-Za-z0-9_]+", text))

    kind_of = {}
    scripts = set()
    handlers = collections.defaultdict(list)
    for name in sorted(unit_names):
        if name.startswith("qvx_Script_"):
            scripts.add(name[len("qvx_Script_"):])
            continue
        m = HANDLER_RE.match(name)
        if m and not m.group(1).endswith("_"):
            kind_of[m.group(1)] = "object"
            handlers[m.group(1)].append(name)
            continue
        if name in literals:
            continue
        k = kind_by_form(name)
        if k and name not in kind_of:
            kind_of[name] = k
    for s in scripts:
        kind_of.setdefault(s, "script")
    known_objects.update(n for n, k in kind_of.items() if k == "object")
    known_objects.update(["monster", "champion", "projectile", "interactable"])

    index = Votes()
    props = Votes()
    kind_votes = Votes()
    kind_word = r"(object|sprite|sound|background|room|shader|font|path|script|time line)"
    # Names whose kind is declared next to an index ("`SPELL` (object 473)").
    declared = [
        re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)`,? \(?%s (?:index )?(\d+)\b" % kind_word),
        re.compile(r"\b%s (?:index )?(\d+),? \(?`([A-Za-z_][A-Za-z0-9_]*)`" % kind_word),
    ]

    for lines in lines_all:
        for line in lines:
            for m in declared[0].finditer(line):
                name, kw, n = m.group(1), m.group(2), int(m.group(3))
                k = "timeline" if kw == "time line" else kw
                if not declared_fits(name, k, literals, scripts):
                    continue
                name = unit_name(name)
                kind_votes.add(name, k)
                index.add((k, name), n, 3)
            for m in declared[1].finditer(line):
                kw, n, name = m.group(1), int(m.group(2)), m.group(3)
                k = "timeline" if kw == "time line" else kw
                if not declared_fits(name, k, literals, scripts):
                    continue
                name = unit_name(name)
                kind_votes.add(name, k)
                index.add((k, name), n, 3)

    for name, c in kind_votes.votes.items():
        if name not in kind_of:
            kind_of[name] = c.most_common(1)[0][0]

    for lines in lines_all:
        header = None
        for line in lines:
            if not line.startswith("|"):
                header = None
                plain_indexes(line, kind_of, index)
                harvest_sentences(line, kind_of, props)
                continue
            cells = split_row(line)
            if header is None:
                header = [c.lower() for c in cells]
                raw_header = cells
                subjects = None
                if header[0] in ("", "property", "field", "setting", "object", "resource", "objects") and len(cells) > 1:
                    found = [names_in(c) for c in cells[1:]]
                    if all(len(f) == 1 and kind_of.get(f[0]) == "object" for f in found):
                        subjects = [f[0] for f in found]
                continue
            if all(re.match(r"^:?-+:?$", c) for c in cells if c):
                continue
            if header[:2] == ["property", "value"] and len(cells) == 2:
                key = cells[0].lower()
                if key.startswith(("name", "object")):
                    found = [n for n in names_in(cells[1]) if kind_of.get(n) == "object"]
                    subjects = found[:1] or None
            if subjects:
                harvest_vertical(cells, subjects, kind_of, props)
            # "| sound | index | sound | index |": one table in two halves.
            half = len(header) // 2
            if len(header) % 2 == 0 and half >= 2 and header[:half] == header[half:] and len(cells) == len(header):
                harvest_row(header[:half], cells[:half], kind_of, index, props)
                harvest_row(header[:half], cells[half:], kind_of, index, props)
            else:
                harvest_row(header, cells, kind_of, index, props)
            for cell in cells:
                plain_indexes(cell, kind_of, index)
                harvest_sentences(cell, kind_of, props)

    write_manifest(out_dir, kind_of, index, props, handlers, scripts)
    return 0


# "(N)", "(N: ...", "(N, 7 frames)"; not "(1, 333, 1800)", a list of numbers.
PLAIN_INDEX = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)` \((\d+)(?:[):;]|, (?!-?\d+(?:\.\d+)?[,)]))")


def plain_indexes(text, kind_of, index):
    """"`name` (N)": an index of sprites, sounds, backgrounds, fonts, shaders,
    paths and objects. Small numbers after objects and sprites are left out
    (as often counts), and so are sounds in lists of sounds with their
    priorities."""
    for sentence in re.split(r"(?<=[.;|])\s+", text):
        sound_priorities = ("audioQueueSound" in sentence or re.search(r"\b[Ss]ounds `", sentence)
                            or "priority" in sentence)
        for m in PLAIN_INDEX.finditer(sentence):
            name, n = m.group(1), int(m.group(2))
            k = kind_of.get(name)
            if k in (None, "script", "room"):
                continue
            if k == "object" and n < 30:
                continue   # after an object a small number is as often a count
            if k == "sound" and sound_priorities:
                continue
            if k == "sprite" and n < 30:
                continue   # a frame count; low sprite indexes are stated as "(sprite N)"
            index.add((k, name), n)


def unit_name(name):
    return name[len("qvx_Script_"):] if name.startswith("qvx_Script_") else name


known_objects = set()


def declared_fits(name, k, literals, scripts):
    """Whether "`name` (kind N)" states the index of a resource of that kind
    (and not, say, a call with a resource argument)."""
    if name in literals:
        return False
    form = kind_by_form(name)
    if form is not None and form != k:
        return False
    if k == "script":
        return form is None
    if unit_name(name) in scripts or name.startswith("qvx_"):
        return False
    # A name of no resource form is an object only when it has handlers or is
    # written in capitals (the parent families), never a variable's name.
    return form is not None or (k == "object" and (name in known_objects or name.isupper()))


PARENT_OF = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)` is the parent of ([^.;]*)")
CHILD_OF = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)`()(?:\s*\((?:object )?\d+\))?(?:,|:|;|\s*\((?:object \d+, )?)?\s*"
                      r"(?:itself |is )?(?:a )?(?:child of|parent:?|whose parent is|has the parent|and its parent)"
                      r"\s+`([A-Za-z_][A-Za-z0-9_]*)`")


def harvest_sentences(text, kind_of, props):
    """Parents from "`A` is the parent of `B`, `C` and `D`"; sprite size,
    origin and frames from sentences naming one sprite."""
    for sentence in re.split(r"(?<=[.;])\s+", text):
        for m in CHILD_OF.finditer(sentence):
            child, parent = m.group(1), m.group(3)
            if kind_of.get(child) == "object" and kind_of.get(parent) == "object" and child != parent:
                props.add(("object", child, "parent"), parent)
        for m in PARENT_OF.finditer(sentence):
            if kind_of.get(m.group(1)) != "object":
                continue
            for child in names_in(m.group(2)):
                if kind_of.get(child) == "object":
                    props.add(("object", child, "parent"), m.group(1))
        found = [n for n in names_in(sentence) if kind_of.get(n) == "sprite"]
        if not found:
            continue
        # Each sprite takes the text up to the next sprite name.
        positions = [(m.start(), m.end(), m.group(1)) for m in re.finditer(r"`([A-Za-z_][A-Za-z0-9_]*)`", sentence)
                     if kind_of.get(m.group(1)) == "sprite"]
        for i, (_, end, name) in enumerate(positions):
            stop = positions[i + 1][0] if i + 1 < len(positions) else len(sentence)
            tail = sentence[end:stop]
            if re.match(r"^\s*(\(\d+\))?\s*(is|:|\(|,? ?one|,? ?\d)", tail) or " is " in tail[:40]:
                for key, value in parse_sprite_tail(tail).items():
                    props.add(("sprite", name, key), value)


def harvest_vertical(cells, subjects, kind_of, props):
    """A row "| property | value for object 1 | value for object 2 |"."""
    keys = [k.strip() for k in cells[0].lower().split(",")]
    values = cells[1:]
    if len(values) == 1 and len(subjects) > 1:
        values = values * len(subjects)
    for subject, value in zip(subjects, values):
        parts = [v.strip() for v in value.split(",")] if len(keys) > 1 else [value]
        if len(parts) < len(keys):
            continue
        for key, v in zip(keys, parts):
            low = v.lower()
            if key in ("parent", "sprite", "mask"):
                refs = names_in(v)
                if refs:
                    want = "object" if key == "parent" else "sprite"
                    if kind_of.get(refs[0]) == want:
                        props.add(("object", subject, key), refs[0], 3)
                elif low.startswith(("none", "no ")):
                    props.add(("object", subject, key), "-", 3)
            elif key in ("visible", "solid", "persistent"):
                f = parse_flag(v)
                if f is None:
                    if re.search(r"\bnot %s\b" % key, low) or re.search(r"\bin%s\b" % key, low):
                        f = 0
                    elif re.search(r"\b%s\b" % key, low):
                        f = 1
                if f is not None:
                    props.add(("object", subject, key), f, 3)
            elif key == "depth":
                m = re.match(r"^`?(-?\d+)", v.strip())
                if m:
                    props.add(("object", subject, key), int(m.group(1)), 3)


def harvest_row(header, cells, kind_of, index, props):
    if len(cells) != len(header):
        return
    if header[0] in ("index", "tile set") and len(cells) > 2 and parse_int(cells[0]) is not None:
        # "| index | name | ... |": move the index behind the name.
        header = [header[1], "index"] + header[2:]
        cells = [cells[1], cells[0]] + cells[2:]
    first = names_in(cells[0])
    if len(first) != 1:
        return
    name = first[0]
    k = kind_of.get(name)
    col = {h: i for i, h in enumerate(header)}

    def cell(*keys):
        for key in keys:
            for h, i in col.items():
                if h == key or h.startswith(key):
                    return cells[i]
        return None

    idx = cell("index", "object index", "sprite index", "data-file index")
    if idx is not None and k:
        n = parse_int(idx)
        if n is not None:
            index.add((k, name), n, 3)
    if k == "object" and header[0] in ("object", "object resource", "name", "objects"):
        for key in ("parent", "sprite", "mask"):
            v = cell(key)
            if v is None:
                continue
            refs = names_in(v)
            want = "object" if key == "parent" else "sprite"
            if refs and kind_of.get(refs[0]) == want:
                props.add(("object", name, key), refs[0])
            elif re.match(r"^(none|no |—|-$|the sprite's own)", v.strip().lower()):
                props.add(("object", name, key), "-")
        for key in ("visible", "solid", "persistent"):
            v = cell(key)
            if v is not None:
                f = parse_flag(v)
                if f is not None:
                    props.add(("object", name, key), f)
        v = cell("depth")
        if v is not None:
            n = parse_int(v)
            if n is not None:
                props.add(("object", name, "depth"), n)
        v = cell("other settings", "flags")
        if v is not None:
            low = v.lower()
            for key in ("visible", "solid", "persistent"):
                if re.search(r"\bnot %s\b" % key, low) or re.search(r"\bin%s\b" % key, low):
                    props.add(("object", name, key), 0)
                elif re.search(r"\b%s\b" % key, low):
                    props.add(("object", name, key), 1)
            m = re.search(r"depth (-?\d+)", low)
            if m:
                props.add(("object", name, "depth"), int(m.group(1)))
    if k == "sprite" and header[0].startswith("sprite"):
        joined = " ".join("%s %s" % (header[i], cells[i]) for i in range(1, len(cells)))
        rest = {}
        for i in range(1, len(cells)):
            h, v = header[i], cells[i]
            if re.search(r"size", h):
                m = re.search(r"(\d+)\s*(?:x|×)\s*(\d+)", v)
                if m:
                    rest["width"], rest["height"] = int(m.group(1)), int(m.group(2))
            if "origin" in h:
                m = re.search(r"\(?\s*(-?\d+)\s*,\s*(-?\d+)\s*\)?", v)
                if m:
                    rest["xorigin"], rest["yorigin"] = int(m.group(1)), int(m.group(2))
            if h in ("frames", "sub-images", "frame count", "number of frames"):
                n = parse_int(v)
                if n is not None:
                    rest["frames"] = n
        if not rest:
            rest = parse_sprite_tail(joined)
        for key, value in rest.items():
            props.add(("sprite", name, key), value, 3)   # a table outweighs a sentence
    if k == "background":
        m = re.search(r"(\d+)\s*(?:x|×)\s*(\d+)", " ".join(cells[1:]))
        if m:
            props.add(("background", name, "width"), int(m.group(1)))
            props.add(("background", name, "height"), int(m.group(2)))


def write_manifest(out_dir, kind_of, index, props, handlers, scripts):
    overrides = read_overrides(os.path.join(out_dir, "overrides.tsv"))
    by_kind = collections.defaultdict(list)
    for name, k in kind_of.items():
        by_kind[k].append(name)
    for (k, name) in overrides.get("add", []):
        if name not in by_kind[k]:
            by_kind[k].append(name)
    for k, c in index.conflicts().items():
        print("conflicting indexes of %s %s: %s" % (k[0], k[1], dict(c)), file=sys.stderr)
    for k, c in props.conflicts().items():
        print("conflicting %s of %s %s: %s" % (k[2], k[0], k[1], dict(c)), file=sys.stderr)

    for k in KINDS:
        names = sorted(n for n in set(by_kind.get(k, [])) if not overrides.get(("drop", k, n)))
        stated = {}
        taken = {}
        for name in names:
            n = overrides.get(("index", k, name))
            if n is None:
                n = index.best((k, name))
            if n == "-":
                continue
            if n is None:
                continue
            n = int(n)
            if n in taken:
                print("%s index %d stated for both %s and %s; %s keeps it" % (k, n, taken[n], name, taken[n]),
                      file=sys.stderr)
                continue
            stated[name] = n
            taken[n] = name
        next_index = max(taken) + 1 if taken else 0
        rows = []
        for name in names:
            if name in stated:
                rows.append((stated[name], name, "stated"))
        for name in names:
            if name not in stated:
                rows.append((next_index, name, "assigned"))
                next_index += 1
        rows.sort()
        write_kind(out_dir, k, rows, props, overrides)


def read_overrides(path):
    """Hand corrections: "index <kind> <name> <n>", "set <kind> <name> <property> <value>", "add <kind> <name>"."""
    out = {"add": []}
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            p = line.split("\t")
            if p[0] == "index":
                out[("index", p[1], p[2])] = p[3]
            elif p[0] == "set":
                out[("set", p[1], p[2], p[3])] = p[4]
            elif p[0] == "add":
                out["add"].append((p[1], p[2]))
            elif p[0] == "drop":
                out[("drop", p[1], p[2])] = True
    return out


COLUMNS = {
    "object": ["parent", "sprite", "mask", "depth", "visible", "solid", "persistent"],
    "sprite": ["width", "height", "xorigin", "yorigin", "frames"],
    "background": ["width", "height"],
    "room": ["width", "height", "speed"],
    "font": ["size", "first", "last"],
}

FILES = {"object": "objects", "sprite": "sprites", "background": "backgrounds", "sound": "sounds",
         "font": "fonts", "shader": "shaders", "path": "paths", "timeline": "timelines", "room": "rooms",
         "script": "scripts"}


def write_kind(out_dir, k, rows, props, overrides):
    cols = COLUMNS.get(k, [])
    path = os.path.join(out_dir, FILES[k] + ".tsv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# index\tname\tindex_is" + "".join("\t" + c for c in cols) + "\n")
        for n, name, how in rows:
            values = []
            for c in cols:
                v = overrides.get(("set", k, name, c))
                if v is None:
                    v = props.best((k, name, c))
                if k == "sprite" and name.startswith("spr_room_") and c != "frames":
                    # Every room-template frame is 48 x 48 with its origin at (0, 0).
                    v = {"width": 48, "height": 48, "xorigin": 0, "yorigin": 0}.get(c)
                values.append("-" if v is None else str(v))
            f.write("%d\t%s\t%s%s\n" % (n, name, how, "".join("\t" + v for v in values)))


if __name__ == "__main__":
    sys.exit(main())
