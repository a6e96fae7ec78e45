#!/usr/bin/env python3
"""Moves root objects of a scene into prefab files and puts instances of them in their place.

    scripts/extract_prefabs.py content/scenes/Main.json --into content/prefabs/screens \\
        ViewMainMenu ViewShop MessagePopupCanvas

Each named root object becomes <into>/<Name>.json (one root object, the same name, so every path
inside it stays what it was) and the scene keeps {"prefab": "prefabs/screens/<Name>"} at the same
place. A reference inside the object that points outside it (a screen naming a shared popup)
cannot be written in the prefab: that field moves to the instance, as a component change on the
instance root or under "overrides" for an object below it, where it still resolves in the scene.
Check the result with lumenhaus-validate --dump before and after: the dumps must be identical.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json  # noqa: E402


def points_outside(value, root):
    """True when `value` holds an object path whose first name is not `root`."""
    if isinstance(value, str):
        return value.startswith("/") and value.split("/")[1] != root
    if isinstance(value, list):
        return any(points_outside(v, root) for v in value)
    if isinstance(value, dict):
        return any(points_outside(v, root) for v in value.values())
    return False


def split_object(obj, root, relpath, overrides):
    """Strips fields that point outside `root` from `obj` and its children, collecting them as
    instance changes keyed by the path below the root ("" for the root itself)."""
    seen_types = {}
    for comp in obj.get("components", []):
        index = seen_types.get(comp["type"], 0)
        seen_types[comp["type"]] = index + 1
        moved = {k: v for k, v in comp.items() if k not in ("type", "enabled") and points_outside(v, root)}
        if not moved:
            continue
        for k in moved:
            del comp[k]
        change = {"type": comp["type"]}
        if index:
            change["index"] = index
        change.update(moved)
        overrides.setdefault(relpath, []).append(change)
    names = [c.get("name") for c in obj.get("children", [])]
    for child in obj.get("children", []):
        if "prefab" in child:
            continue  # an instance's own changes already resolve in this file; leave it whole
        path = child["name"] if not relpath else relpath + "/" + child["name"]
        before = {p for p in overrides}
        split_object(child, root, path, overrides)
        if names.count(child["name"]) > 1 and any(p not in before for p in overrides):
            sys.exit(f"{root}/{path}: siblings share this name, so an override cannot name it")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scene")
    ap.add_argument("--into", required=True, help="folder under the content's prefabs/ for the new files")
    ap.add_argument("names", nargs="+", help="root objects to move")
    args = ap.parse_args()

    into = os.path.normpath(args.into)
    parts = into.replace(os.sep, "/").split("/")
    if "prefabs" not in parts:
        sys.exit("--into must be a folder under the content's prefabs/")
    key_folder = "/".join(parts[parts.index("prefabs"):])
    doc = content_json.load(args.scene)
    wanted = set(args.names)
    os.makedirs(into, exist_ok=True)
    objects = []
    for obj in doc["objects"]:
        name = obj.get("name")
        if name not in wanted or "prefab" in obj:
            objects.append(obj)
            continue
        wanted.discard(name)
        if sum(1 for o in doc["objects"] if o.get("name") == name) > 1:
            sys.exit(f"{name}: two root objects have this name")
        changes = {}
        split_object(obj, name, "", changes)
        content_json.save(os.path.join(into, name + ".json"), {"format": 1, "objects": [obj]})
        instance = {"prefab": f"{key_folder}/{name}"}
        if "" in changes:
            instance["components"] = changes.pop("")
        if changes:
            instance["overrides"] = {p: {"components": c} for p, c in changes.items()}
        objects.append(instance)
    if wanted:
        sys.exit("no root object named " + ", ".join(sorted(wanted)))
    doc["objects"] = objects
    content_json.save(args.scene, doc)


if __name__ == "__main__":
    main()
