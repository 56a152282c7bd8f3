#!/usr/bin/env python3
"""The arrows between the engine's rooms, read from the #include lines.

Prints one line per room with the rooms it includes, and fails when two rooms
reach each other (a cycle) or when record/ or platform/ include the engine.
Usage: scripts/check_engine_rooms.py [source root]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+(?:/[a-z_]+)*)/[^/"]+"', re.MULTILINE)


def room_of(folder):
    """engine/<room> for the engine's folders, else the top folder."""
    parts = folder.split("/")
    return "/".join(parts[:2]) if parts[0] == "engine" else parts[0]


def arrows(root, top):
    graph = {}
    for path in sorted((root / top).rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        source = room_of(path.relative_to(root).parent.as_posix())
        targets = graph.setdefault(source, set())
        for folder in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = room_of(folder)
            if target != source:
                targets.add(target)
    return graph


def find_cycle(graph):
    """A list of rooms that lead back to the first, or None."""
    state = {}

    def visit(room, trail):
        state[room] = "open"
        for target in sorted(graph.get(room, ())):
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                found = visit(target, trail + [target])
                if found:
                    return found
        state[room] = "done"
        return None

    for room in sorted(graph):
        if room not in state:
            found = visit(room, [room])
            if found:
                return found
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    graph = arrows(root, "engine")
    for room in sorted(graph):
        print(f"{room} -> {' '.join(sorted(graph[room])) or '(nothing)'}")
    failed = False
    cycle = find_cycle(graph)
    if cycle:
        print("cycle: " + " -> ".join(cycle))
        failed = True
    for top in ("record", "platform"):
        upward = {t for targets in arrows(root, top).values() for t in targets if t.startswith("engine")}
        if upward:
            print(f"{top}/ includes {' '.join(sorted(upward))}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
