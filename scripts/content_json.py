"""Reading and writing content JSON the way the authored files are laid out.

One-space indents; a list or object of plain values (numbers, texts, short lists of them) stays
on one line when it fits, so a position is `[0, 1.5]` and not four lines. Key order is kept.
"""
import json

INLINE_WIDTH = 90


def _plain(v):
    if isinstance(v, list):
        return all(_plain(x) for x in v)
    if isinstance(v, dict):
        return all(not isinstance(x, dict) and _plain(x) for x in v.values())
    return True


def _inline(v):
    return json.dumps(v, ensure_ascii=False)


def _format(v, indent):
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        if _plain(v) and len(_inline(v)) + indent <= INLINE_WIDTH:
            return _inline(v)
        items = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {_format(x, indent + 1)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if _plain(v) and len(_inline(v)) + indent <= INLINE_WIDTH:
            return _inline(v)
        return "[\n" + ",\n".join(inner + _format(x, indent + 1) for x in v) + "\n" + pad + "]"
    return _inline(v)


def _expanded(v, indent):
    return json.dumps(v, indent=1, ensure_ascii=False).replace("\n", "\n" + " " * indent)


def dumps(doc):
    # A scene's "bindings" keep one line per key: other branches add entries there.
    if isinstance(doc, dict) and "bindings" in doc:
        items = [f' {json.dumps(k)}: {_expanded(v, 1) if k == "bindings" else _format(v, 1)}' for k, v in doc.items()]
        return "{\n" + ",\n".join(items) + "\n}\n"
    return _format(doc, 0) + "\n"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc))
