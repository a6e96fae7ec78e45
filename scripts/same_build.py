#!/usr/bin/env python3
"""Checks that a rewritten content file builds the same objects as before.

    lumenhaus-validate --content content --dump levels/Level_7.json > before.json
    (rewrite the level, e.g. plain objects as prefab instances)
    lumenhaus-validate --content content --dump levels/Level_7.json > after.json
    scripts/same_build.py before.json after.json

The objects with components are paired in the order the game wakes them, and the objects their
fields refer to (camera points, say) through those fields; each pair must have the same world
transform, the same components in the same order and the same field values, references compared
through the pairing. Paths, names and empty grouping objects may change. Prints one line per difference; exit code 1 when
there is any. A picture (an object with only sprite renderers) that moves by less than 1e-5 is
listed as a note: rounding through a new parent, invisible on screen.
"""
import json
import sys


def flatten(dump):
    out = []

    def walk(j):
        out.append(j)
        for k in j["children"]:
            walk(k)

    for root in dump:
        walk(root)
    return out


def pair_references(a, b, paths_a, paths_b, pairs):
    """Pairs the objects two values refer to at the same places."""
    if isinstance(a, str) and isinstance(b, str):
        if a in paths_a and b in paths_b:
            pairs.setdefault(a, b)
    elif isinstance(a, list) and isinstance(b, list):
        for x, y in zip(a, b):
            pair_references(x, y, paths_a, paths_b, pairs)
    elif isinstance(a, dict) and isinstance(b, dict):
        for k in a.keys() & b.keys():
            pair_references(a[k], b[k], paths_a, paths_b, pairs)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip())
        return 2
    all_before, all_after = flatten(json.load(open(argv[1]))), flatten(json.load(open(argv[2])))
    before = [o for o in all_before if o["components"]]
    after = [o for o in all_after if o["components"]]
    problems, notes = [], []
    kinds = lambda objs: [(o["name"], [c["type"] for c in o["components"]]) for o in objs]
    if len(before) != len(after):
        for i, (a, b) in enumerate(zip(kinds(before), kinds(after))):
            if a[1] != b[1]:
                print(f"object {i}: {before[i]['path']} {a[1]} is paired with {after[i]['path']} {b[1]}")
                break
        print(f"{len(before)} objects that matter before, {len(after)} after")
        return 1
    pairs = {a["path"]: b["path"] for a, b in zip(before, after)}
    by_a, by_b = {o["path"]: o for o in all_before}, {o["path"]: o for o in all_after}
    for a, b in zip(before, after):
        for ca, cb in zip(a["components"], b["components"]):
            pair_references(ca["fields"], cb["fields"], by_a, by_b, pairs)
    for pa, pb in pairs.items():
        if not by_a[pa]["components"]:
            before.append(by_a[pa])
            after.append(by_b[pb])

    def mapped(v):
        if isinstance(v, str):
            return pairs.get(v, v)
        if isinstance(v, list):
            return [mapped(x) for x in v]
        if isinstance(v, dict):
            return {k: mapped(x) for k, x in v.items()}
        return v

    for a, b in zip(before, after):
        where = a["path"] if a["path"] == b["path"] else f"{a['path']} (now {b['path']})"
        for key in ("tag", "layer", "active"):
            if a[key] != b[key]:
                problems.append(f"{where}: {key} {a[key]!r} -> {b[key]!r}")
        ta, tb = a["transform"], b["transform"]
        picture = a["components"] and all(c["type"] == "SpriteRenderer" for c in a["components"])
        for key in ("type", "worldPosition", "worldRotation", "worldScale", "fields"):
            va, vb = mapped(ta[key]), tb[key]
            if va == vb:
                continue
            if key == "worldPosition" and picture and max(abs(x - y) for x, y in zip(va, vb)) < 1e-5:
                notes.append(f"note: {where}: the picture moves by {max(abs(x - y) for x, y in zip(va, vb)):.1e}")
                continue
            problems.append(f"{where}: transform {key} {json.dumps(va)} -> {json.dumps(vb)}")
        if [c["type"] for c in a["components"]] != [c["type"] for c in b["components"]]:
            problems.append(f"{where}: components {kinds([a])[0][1]} -> {kinds([b])[0][1]}")
            continue
        for ca, cb in zip(a["components"], b["components"]):
            if ca.get("enabled") != cb.get("enabled"):
                problems.append(f"{where}: {ca['type']} enabled {ca.get('enabled')} -> {cb.get('enabled')}")
            for field, value in ca["fields"].items():
                if mapped(value) != cb["fields"].get(field):
                    problems.append(f"{where}: {ca['type']}.{field} {json.dumps(mapped(value))[:200]} -> "
                                    f"{json.dumps(cb['fields'].get(field))[:200]}")
    for line in notes + problems:
        print(line)
    print(f"{len(before)} objects compared, {len(problems)} differences")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
