#!/usr/bin/env python3
"""Writes the enumeration fields of scene, level and prefab files by name instead of number.

    lumenhaus-validate --enums > enums.json
    scripts/enum_names.py enums.json content/scenes content/prefabs/ui

`"imageType": 1` becomes `"imageType": "Sliced"`, in objects, instance component changes and
overrides alike. A number that names no enumerator is left for the validator to report. Files
are rewritten only when something changed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json  # noqa: E402


def rename_components(components, table):
    changed = 0
    for comp in components if isinstance(components, list) else []:
        fields = table.get(comp.get("type"), {})
        for key, value in comp.items():
            names = fields.get(key)
            if names and isinstance(value, int) and not isinstance(value, bool) and str(value) in names:
                comp[key] = names[str(value)]
                changed += 1
    return changed


def rename_object(obj, table):
    changed = rename_components(obj.get("components"), table)
    for change in (obj.get("overrides") or {}).values():
        changed += rename_components(change.get("components"), table)
    for child in obj.get("children", []):
        changed += rename_object(child, table)
    return changed


def files(paths):
    for p in paths:
        if os.path.isdir(p):
            for d, _, names in sorted(os.walk(p)):
                yield from (os.path.join(d, n) for n in sorted(names) if n.endswith(".json"))
        else:
            yield p


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    table = content_json.load(argv[1])
    for path in files(argv[2:]):
        doc = content_json.load(path)
        if not isinstance(doc, dict) or not isinstance(doc.get("objects"), list):
            continue
        changed = sum(rename_object(o, table) for o in doc["objects"])
        if changed:
            content_json.save(path, doc)
            print(f"{path}: {changed} values named")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
