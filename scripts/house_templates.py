#!/usr/bin/env python3
"""Rewrites the house's item prefabs as instances of one template per item kind.

    scripts/house_templates.py content

Every content/prefabs/house/<room>/<room>_<item>_new_<n>_<kind>.json (kind "plain" or "anim")
holds one object; all of one kind are the same but for their name and their SpriteRenderer's
picture and drawing order. The first file of each kind gives content/prefabs/house/templates/
house_item_<kind>.json (without the picture and order), and every file of that kind becomes an
instance of it that sets those two. A file that differs from its kind in anything else is left
as it is and listed. Check with lumenhaus-validate --dump before and after: the dumps must be
identical.
"""
import copy
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json  # noqa: E402

ROOMS = ("bedroom", "entrance", "kitchen", "front_lawn", "celebration")
OWN = ("sprite", "sortingOrder")  # what each item sets on its template's SpriteRenderer


def kind_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return stem.rsplit("_", 1)[1] if stem.rsplit("_", 1)[1] in ("plain", "anim") else None


def template_of(obj, kind):
    t = copy.deepcopy(obj)
    t["name"] = "house_item_" + kind
    renderer = t["components"][0]
    for k in OWN:
        renderer.pop(k, None)
    return t


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    house = os.path.join(argv[1], "prefabs", "house")
    templates = {}
    plan = []
    for room in ROOMS:
        for path in sorted(glob.glob(os.path.join(house, room, "*.json"))):
            kind = kind_of(path)
            doc = content_json.load(path)
            obj = doc["objects"][0]
            if not kind or "prefab" in obj or obj["components"][0]["type"] != "SpriteRenderer":
                continue
            t = template_of(obj, kind)
            templates.setdefault(kind, t)
            if json.dumps(t, sort_keys=True) != json.dumps(templates[kind], sort_keys=True):
                print(f"{path}: differs from the other {kind} items in more than its picture; left as it is")
                continue
            plan.append((path, kind, obj))
    os.makedirs(os.path.join(house, "templates"), exist_ok=True)
    for kind, t in templates.items():
        content_json.save(os.path.join(house, "templates", f"house_item_{kind}.json"), {"format": 1, "objects": [t]})
    for path, kind, obj in plan:
        renderer = obj["components"][0]
        change = {"type": "SpriteRenderer"}
        change.update({k: renderer[k] for k in OWN if k in renderer})
        instance = {"prefab": f"prefabs/house/templates/house_item_{kind}", "name": obj["name"],
                    "components": [change]}
        content_json.save(path, {"format": 1, "objects": [instance]})
    print(f"{len(plan)} items now instances of {len(templates)} templates")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
