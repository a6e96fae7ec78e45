#!/usr/bin/env python3
"""Builds the house: room pictures, every item look (palette and pattern variants of one
drawing per item), thumbnail atlases, look templates and the meta scene file.
Run from the repository root: python3 content/art/house/build_house.py
Pictures of the result: LUMEN_SCREENSHOT_DIR=$PWD/docs/screenshots/house \
  build/default/tests/lumen_tests --gtest_filter='HouseScreenshots*'"""
import json, os, shutil, sys

ROOT = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(ROOT, '..', '..'))
ART = ROOT
PREFABS = os.path.join(CONTENT, 'prefabs', 'house')
ROOM_W = 7.2  # world units per room; 100 px per unit
sys.path.insert(0, os.path.join(CONTENT, '..', 'scripts'))
import content_json  # noqa: E402

# ---------------------------------------------------------------- looks
# Each look: main, dark, light, accent colours and a pattern for the item's fabric or panels.
LOOKS = {
    1: dict(main='#e98a7a', dark='#b85a4f', light='#f8c9bd', accent='#fff4e6', pattern='stripes'),
    2: dict(main='#6aa6d8', dark='#3d6f9f', light='#bfdcf3', accent='#f6e27a', pattern='dots'),
    3: dict(main='#7cbf8a', dark='#4a8a5a', light='#c9ebcf', accent='#fff8e0', pattern='checks'),
    4: dict(main='#c9428a', dark='#7e1f57', light='#ffd27a', accent='#ffcc33', pattern='festive'),
}
OLD = dict(main='#a59a8c', dark='#6f665b', light='#c8bfb2', accent='#8a8074', pattern='patch')
WOOD = dict(w='#b07a4a', wd='#7d5431', wl='#d6a878')


def pattern_defs(pid, p):
    m, d, l, a = p['main'], p['dark'], p['light'], p['accent']
    k = p['pattern']
    if k == 'stripes':
        body = f'<rect width="16" height="16" fill="{m}"/><rect width="6" height="16" fill="{l}"/>'
        return f'<pattern id="{pid}" width="16" height="16" patternUnits="userSpaceOnUse" patternTransform="rotate(20)">{body}</pattern>'
    if k == 'dots':
        body = f'<rect width="18" height="18" fill="{m}"/><circle cx="9" cy="9" r="3.5" fill="{a}"/>'
        return f'<pattern id="{pid}" width="18" height="18" patternUnits="userSpaceOnUse">{body}</pattern>'
    if k == 'checks':
        body = (f'<rect width="20" height="20" fill="{m}"/><rect width="10" height="10" fill="{l}"/>'
                f'<rect x="10" y="10" width="10" height="10" fill="{l}"/>')
        return f'<pattern id="{pid}" width="20" height="20" patternUnits="userSpaceOnUse">{body}</pattern>'
    if k == 'festive':
        body = (f'<rect width="24" height="24" fill="{m}"/><path d="M12 3 L14.5 9.5 L21 12 L14.5 14.5 L12 21 L9.5 14.5 L3 12 L9.5 9.5Z" fill="{l}"/>'
                f'<circle cx="0" cy="0" r="2.5" fill="{a}"/><circle cx="24" cy="24" r="2.5" fill="{a}"/>')
        return f'<pattern id="{pid}" width="24" height="24" patternUnits="userSpaceOnUse">{body}</pattern>'
    body = (f'<rect width="40" height="40" fill="{m}"/><rect x="6" y="8" width="14" height="12" fill="{l}" opacity="0.6"/>'
            f'<path d="M24 26 l10 6 M26 34 l8 -8" stroke="{d}" stroke-width="1.5"/>')
    return f'<pattern id="{pid}" width="40" height="40" patternUnits="userSpaceOnUse">{body}</pattern>'


def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def shadow(cx, cy, rx, ry=10):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.18"/>'

# ---------------------------------------------------------------- item drawings
# Each returns (width, height, svg body, defs) for a palette.


def draw_bed(p, old=False):
    W, H = 320, 200
    d = pattern_defs('f', p)
    head = OLD['dark'] if old else p['dark']
    b = shadow(160, 192, 150)
    b += f'<rect x="14" y="10" width="60" height="170" rx="26" fill="{head}"/>'
    b += f'<rect x="24" y="22" width="40" height="120" rx="16" fill="{p["light"]}" opacity="0.45"/>'
    b += f'<rect x="40" y="112" width="270" height="58" rx="12" fill="{WOOD["w"]}"/>'
    b += f'<rect x="40" y="160" width="270" height="12" fill="{WOOD["wd"]}"/>'
    b += f'<rect x="52" y="170" width="14" height="22" fill="{WOOD["wd"]}"/><rect x="288" y="170" width="14" height="22" fill="{WOOD["wd"]}"/>'
    b += f'<rect x="46" y="88" width="258" height="34" rx="12" fill="#f7f3ee"/>'
    b += f'<rect x="78" y="60" width="70" height="40" rx="16" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M130 96 L300 96 Q312 96 312 110 L312 150 Q312 162 300 162 L130 162 Q118 162 118 150 L118 110 Q118 96 130 96Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M118 114 L312 114" stroke="{p["light"]}" stroke-width="6" opacity="0.8"/>'
    if old:
        b += f'<path d="M180 120 l30 20 M210 118 l-26 26" stroke="#5b534a" stroke-width="3"/>'
        b += '<rect x="240" y="128" width="36" height="22" fill="#8d8477" transform="rotate(-8 258 139)"/>'
    if p['pattern'] == 'festive':
        b += ''.join(f'<circle cx="{30+i*40}" cy="14" r="6" fill="{["#ffcc33","#ff6b6b","#7ee081","#6bc6ff"][i%4]}"/>' for i in range(8))
        b += '<path d="M10 10 Q170 40 330 10" stroke="#7e1f57" stroke-width="2" fill="none"/>'
    return W, H, b, d


def draw_lamp(p, old=False):
    W, H = 110, 270
    d = pattern_defs('f', p)
    b = shadow(55, 262, 40, 8)
    b += f'<rect x="25" y="246" width="60" height="14" rx="7" fill="{WOOD["wd"] if old else p["dark"]}"/>'
    b += f'<rect x="51" y="80" width="8" height="170" fill="{"#7b7368" if old else "#d9b25c"}"/>'
    if old:
        b += '<circle cx="55" cy="74" r="14" fill="#e8e2c4" stroke="#7b7368" stroke-width="3"/>'
        b += '<path d="M30 30 L80 30 L92 72 L18 72Z" fill="#9c9385" opacity="0.55" transform="rotate(14 55 50)"/>'
    else:
        b += f'<circle cx="55" cy="92" r="40" fill="#fff3b0" opacity="0.35"/>'
        b += f'<path d="M24 12 L86 12 L104 82 L6 82Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="4" stroke-linejoin="round"/>'
        b += f'<rect x="6" y="78" width="98" height="8" rx="4" fill="{p["dark"]}"/>'
        if p['pattern'] == 'festive':
            b += ''.join(f'<path d="M{14+i*14} 86 l5 14 l5 -14Z" fill="#ffcc33"/>' for i in range(6))
    return W, H, b, d


def draw_curtain(p, old=False):
    W, H = 300, 260
    d = pattern_defs('f', p)
    rod = '#6f665b' if old else p['dark']
    b = f'<rect x="6" y="8" width="288" height="10" rx="5" fill="{rod}"/><circle cx="8" cy="13" r="9" fill="{rod}"/><circle cx="292" cy="13" r="9" fill="{rod}"/>'
    fill = 'url(#f)'
    if old:
        b += f'<path d="M18 18 L82 18 L74 180 L60 170 L48 200 L34 176 L18 196Z" fill="{fill}" stroke="#6f665b" stroke-width="3"/>'
        b += f'<path d="M282 18 L226 18 L236 120 L248 108 L262 150 L282 132Z" fill="{fill}" stroke="#6f665b" stroke-width="3"/>'
    else:
        b += f'<path d="M16 18 L96 18 Q88 120 64 160 Q58 210 80 252 L16 252Z" fill="{fill}" stroke="{p["dark"]}" stroke-width="3"/>'
        b += f'<path d="M284 18 L204 18 Q212 120 236 160 Q242 210 220 252 L284 252Z" fill="{fill}" stroke="{p["dark"]}" stroke-width="3"/>'
        b += f'<rect x="52" y="150" width="30" height="12" rx="6" fill="{p["accent"]}"/><rect x="218" y="150" width="30" height="12" rx="6" fill="{p["accent"]}"/>'
        b += f'<path d="M96 18 Q150 60 204 18" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="3"/>'
        if p['pattern'] == 'festive':
            b += ''.join(f'<circle cx="{100+i*20}" cy="{30+ (i%2)*10 + abs(i-5)*4}" r="5" fill="{["#ffcc33","#ff6b6b","#7ee081","#6bc6ff"][i%4]}"/>' for i in range(11))
    return W, H, b, d


def draw_flowerbox(p, old=False):
    W, H = 250, 110
    d = pattern_defs('f', p)
    b = ''
    if old:
        b += '<path d="M60 60 q-6 -30 4 -44 M120 62 q8 -24 -2 -40 M180 60 q-4 -20 10 -30" stroke="#8a7a55" stroke-width="4" fill="none"/>'
    else:
        for i, x in enumerate(range(40, 230, 30)):
            c = [p['accent'], p['light'], '#ffffff', p['main']][i % 4]
            b += f'<path d="M{x} 66 q-4 -20 0 -32" stroke="#4f8a3e" stroke-width="4" fill="none"/>'
            b += f'<ellipse cx="{x-8}" cy="52" rx="9" ry="5" fill="#5fa84a"/>'
            b += ''.join(f'<circle cx="{x + dx}" cy="{28 + dy}" r="7" fill="{c}" stroke="{p["dark"]}" stroke-width="1.5"/>' for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6)))
            b += f'<circle cx="{x}" cy="28" r="5" fill="#ffd34d"/>'
    b += f'<path d="M14 62 L236 62 L224 104 L26 104Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="8" y="56" width="234" height="10" rx="4" fill="{OLD["dark"] if old else p["dark"]}"/>'
    if old:
        b += '<path d="M90 70 l14 16 l-8 14" stroke="#4f473e" stroke-width="3" fill="none"/>'
    return W, H, b, d


def draw_plant(p, old=False):
    W, H = 130, 200
    d = pattern_defs('f', p)
    b = shadow(65, 194, 46, 7)
    if old:
        b += '<path d="M64 120 q-10 -40 -30 -56 M66 120 q8 -50 30 -60 M65 120 q0 -40 -4 -70" stroke="#8b7042" stroke-width="5" fill="none"/>'
        b += '<path d="M30 62 q-10 6 -4 16 q8 -4 4 -16Z M96 58 q10 8 2 18 q-8 -6 -2 -18Z" fill="#a58a4e"/>'
    else:
        for ang, ln in ((-50, 70), (-25, 86), (0, 96), (25, 84), (52, 68), (-70, 52), (72, 50)):
            b += f'<ellipse cx="65" cy="{120-ln/2}" rx="14" ry="{ln/2}" fill="{"#4e9d4a" if ang % 50 else "#6cc25e"}" transform="rotate({ang} 65 120)"/>'
        if p['pattern'] == 'festive':
            b += ''.join(f'<circle cx="{30+i*14}" cy="{50+(i%3)*18}" r="5" fill="#ffcc33"/>' for i in range(6))
    b += f'<path d="M28 118 L102 118 L92 190 L38 190Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="22" y="112" width="86" height="14" rx="6" fill="{p["dark"]}"/>'
    return W, H, b, d


def draw_door(p, old=False):
    W, H = 200, 320
    d = pattern_defs('f', p)
    frame = '#6f665b' if old else '#f3ede4'
    b = f'<rect x="4" y="4" width="192" height="316" rx="10" fill="{frame}"/>'
    b += f'<rect x="18" y="18" width="164" height="302" rx="6" fill="{OLD["main"] if old else p["main"]}"/>'
    b += f'<rect x="34" y="40" width="132" height="110" rx="8" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="34" y="170" width="132" height="130" rx="8" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="3" opacity="0.9"/>'
    b += f'<circle cx="152" cy="170" r="9" fill="{"#7b7368" if old else "#e8c15a"}" stroke="#6a5220" stroke-width="2"/>'
    if old:
        b += '<path d="M40 60 l40 30 M120 200 l30 40" stroke="#4f473e" stroke-width="3"/>'
    if p['pattern'] == 'festive':
        b += '<circle cx="100" cy="95" r="34" fill="none" stroke="#ffcc33" stroke-width="10"/>'
        b += ''.join(f'<circle cx="{100+34*__import__("math").cos(i*0.785)}" cy="{95+34*__import__("math").sin(i*0.785)}" r="6" fill="#ff6b6b"/>' for i in range(8))
    return W, H, b, d


def draw_bench(p, old=False):
    W, H = 280, 150
    d = pattern_defs('f', p)
    b = shadow(140, 144, 130, 7)
    b += f'<rect x="20" y="20" width="240" height="50" rx="10" fill="{WOOD["wd"] if old else p["dark"]}"/>'
    b += f'<rect x="14" y="62" width="252" height="36" rx="14" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="26" y="96" width="228" height="14" fill="{WOOD["w"]}"/>'
    b += f'<rect x="32" y="108" width="14" height="34" fill="{WOOD["wd"]}"/><rect x="234" y="108" width="14" height="34" fill="{WOOD["wd"]}"/>'
    if not old:
        b += f'<rect x="60" y="40" width="56" height="30" rx="12" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2"/>'
        b += f'<rect x="164" y="40" width="56" height="30" rx="12" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="2"/>'
    else:
        b += '<path d="M100 70 l24 18 M180 66 l-20 22" stroke="#4f473e" stroke-width="3"/>'
    return W, H, b, d


def draw_mirror(p, old=False):
    W, H = 170, 220
    d = pattern_defs('f', p)
    b = f'<ellipse cx="85" cy="110" rx="80" ry="104" fill="url(#f)" stroke="{p["dark"]}" stroke-width="4"/>'
    b += f'<ellipse cx="85" cy="110" rx="60" ry="82" fill="{"#9aa3a6" if old else "#d9f0fb"}"/>'
    b += '<path d="M50 70 q20 -30 50 -28" stroke="#ffffff" stroke-width="8" fill="none" opacity="0.7"/>'
    if old:
        b += '<path d="M70 100 l20 30 l-12 24 M90 130 l24 -10" stroke="#5b534a" stroke-width="2.5" fill="none"/>'
    if p['pattern'] == 'festive':
        b += ''.join(f'<circle cx="{85+80*__import__("math").cos(i*0.524)}" cy="{110+104*__import__("math").sin(i*0.524)}" r="7" fill="#ffcc33" stroke="#7e1f57" stroke-width="2"/>' for i in range(12))
    return W, H, b, d


def draw_umbrella(p, old=False):
    W, H = 120, 220
    d = pattern_defs('f', p)
    b = shadow(60, 214, 40, 7)
    for i, (x, c) in enumerate(((40, p['main']), (64, p['accent']), (84, p['light']))):
        col = OLD['light'] if old else c
        b += f'<path d="M{x} 150 L{x} 40" stroke="#4f473e" stroke-width="4"/>'
        b += f'<path d="M{x-16} 60 Q{x} 0 {x+16} 60 Q{x} 140 {x-16} 60Z" fill="{col}" stroke="{p["dark"]}" stroke-width="2"/>'
        b += f'<path d="M{x} 40 q0 -16 10 -16" stroke="#4f473e" stroke-width="4" fill="none"/>'
    b += f'<path d="M22 120 L98 120 L92 210 L28 210Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    return W, H, b, d


def draw_stove(p, old=False):
    W, H = 220, 250
    d = pattern_defs('f', p)
    b = shadow(110, 244, 104, 7)
    body = OLD['main'] if old else p['main']
    b += f'<rect x="10" y="40" width="200" height="200" rx="10" fill="{body}" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="10" y="40" width="200" height="34" rx="8" fill="{p["dark"]}"/>'
    b += ''.join(f'<circle cx="{40+i*46}" cy="57" r="9" fill="{p["light"]}"/>' for i in range(4))
    b += f'<rect x="30" y="96" width="160" height="110" rx="10" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="48" y="112" width="124" height="62" rx="6" fill="#2f2a26" opacity="0.75"/>'
    b += f'<rect x="60" y="84" width="100" height="8" rx="4" fill="{"#7b7368" if old else "#e8e4de"}"/>'
    b += f'<rect x="20" y="28" width="180" height="14" rx="4" fill="{"#57514a" if old else "#3b3835"}"/>'
    if not old:
        b += f'<path d="M60 10 q10 10 0 20 M110 6 q10 10 0 20 M160 10 q10 10 0 20" stroke="{p["light"]}" stroke-width="4" fill="none" opacity="0.8"/>'
    else:
        b += '<path d="M60 140 l30 20 M150 110 l20 40" stroke="#4f473e" stroke-width="3"/><circle cx="170" cy="220" r="8" fill="#6a5c4c"/>'
    return W, H, b, d


def draw_table(p, old=False):
    W, H = 300, 170
    d = pattern_defs('f', p)
    b = shadow(150, 164, 140, 7)
    b += f'<rect x="30" y="60" width="16" height="100" fill="{WOOD["wd"]}"/><rect x="254" y="60" width="16" height="100" fill="{WOOD["wd"]}"/>'
    b += f'<path d="M10 50 L290 50 L280 96 Q150 110 20 96Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="6" y="40" width="288" height="14" rx="5" fill="{WOOD["w"]}"/>'
    if not old:
        b += f'<path d="M130 40 q-6 -22 8 -30 q16 8 8 30Z" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="2"/>'
        b += f'<circle cx="138" cy="14" r="8" fill="{p["accent"]}"/>'
        b += '<ellipse cx="220" cy="38" rx="26" ry="6" fill="#ffffff" stroke="#c9c2b8" stroke-width="2"/><circle cx="220" cy="32" r="7" fill="#e45c4c"/>'
        if p['pattern'] == 'festive':
            b += ''.join(f'<path d="M{60+i*16} 30 q4 -12 8 0Z" fill="#ffcc33"/><rect x="{60+i*16}" y="30" width="8" height="8" fill="#c9428a"/>' for i in range(3))
    else:
        b += '<path d="M80 60 l40 26 M200 58 l-30 30" stroke="#4f473e" stroke-width="3"/>'
    return W, H, b, d


def draw_shelf(p, old=False):
    W, H = 260, 130
    d = pattern_defs('f', p)
    b = f'<rect x="6" y="96" width="248" height="16" rx="4" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M30 112 l0 14 l20 0Z M230 112 l0 14 l-20 0Z" fill="{p["dark"]}"/>'
    if old:
        b += '<rect x="40" y="70" width="30" height="26" fill="#8d8477"/><path d="M120 96 l10 -40 l14 40Z" fill="#7b7368"/>'
    else:
        cols = [p['main'], p['accent'], p['light'], p['dark']]
        for i in range(5):
            x = 22 + i * 46
            h = 40 + (i % 3) * 12
            b += f'<rect x="{x}" y="{96-h}" width="32" height="{h}" rx="6" fill="{cols[i % 4]}" stroke="{p["dark"]}" stroke-width="2"/>'
            b += f'<rect x="{x+6}" y="{96-h+8}" width="20" height="8" rx="3" fill="#ffffff" opacity="0.7"/>'
    return W, H, b, d


def draw_fridge(p, old=False):
    W, H = 140, 320
    d = pattern_defs('f', p)
    b = shadow(70, 316, 66, 6)
    b += f'<rect x="8" y="6" width="124" height="306" rx="18" fill="{OLD["light"] if old else p["light"]}" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="8" y="110" width="124" height="6" fill="{p["dark"]}"/>'
    b += f'<rect x="108" y="40" width="8" height="50" rx="4" fill="{p["dark"]}"/><rect x="108" y="136" width="8" height="70" rx="4" fill="{p["dark"]}"/>'
    b += f'<rect x="24" y="140" width="64" height="80" rx="6" fill="url(#f)" opacity="0.9"/>'
    if old:
        b += '<path d="M30 40 l30 40 M60 250 l40 30" stroke="#5b534a" stroke-width="3"/><circle cx="90" cy="270" r="12" fill="#8d8477"/>'
    else:
        b += f'<circle cx="36" cy="40" r="10" fill="{p["accent"]}"/><rect x="54" y="34" width="16" height="16" fill="{p["main"]}" transform="rotate(15 62 42)"/>'
    return W, H, b, d

# ---------------------------------------------------------------- front lawn and celebration items

FESTIVE_LIGHTS = ['#ffcc33', '#ff6b6b', '#7ee081', '#6bc6ff']


def fairy_lights(points, r=5):
    """Small bulbs along a list of points, in the festive colours."""
    return ''.join(f'<circle cx="{round(x, 1)}" cy="{round(y, 1)}" r="{r}" fill="{FESTIVE_LIGHTS[i % 4]}" stroke="#7e1f57" stroke-width="1.5"/>'
                   for i, (x, y) in enumerate(points))


def sag(x0, x1, y, depth, n):
    """n points on a garland hanging from (x0, y) to (x1, y), `depth` at its lowest."""
    return [(x0 + (x1 - x0) * (i + 0.5) / n, y + depth * 4 * ((i + 0.5) / n) * (1 - (i + 0.5) / n)) for i in range(n)]


def draw_flowerbed(p, old=False):
    W, H = 270, 120
    d = pattern_defs('f', p)
    b = f'<path d="M10 70 Q135 40 260 70 L256 112 L14 112Z" fill="#7a5436"/>'
    b += f'<path d="M20 72 Q135 48 250 72" stroke="#5e3f27" stroke-width="4" fill="none" opacity="0.5"/>'
    if old:
        b += ''.join(f'<path d="M{x} 70 q{(-1) ** i * 8} -22 {(-1) ** i * 2} -34" stroke="#8a7a55" stroke-width="4" fill="none"/>' for i, x in enumerate(range(40, 240, 34)))
        b += '<path d="M60 40 q-10 6 -4 14 M150 36 q10 8 4 16" stroke="#a58a4e" stroke-width="5" fill="none"/>'
    else:
        for i, x in enumerate(range(30, 250, 27)):
            c = [p['main'], p['accent'], p['light'], '#ffffff'][i % 4]
            top = 26 + (i % 3) * 8
            b += f'<path d="M{x} 74 q{(-1) ** i * 4} -24 0 -{74 - top}" stroke="#4f8a3e" stroke-width="4" fill="none"/>'
            b += f'<ellipse cx="{x + 8}" cy="60" rx="9" ry="4" fill="#5fa84a" transform="rotate(-25 {x + 8} 60)"/>'
            b += ''.join(f'<ellipse cx="{x + dx}" cy="{top + dy}" rx="7" ry="7" fill="{c}" stroke="{p["dark"]}" stroke-width="1.5"/>'
                         for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6)))
            b += f'<circle cx="{x}" cy="{top}" r="4.5" fill="#ffd34d"/>'
    # the bed's edging: a row of painted stones
    b += ''.join(f'<ellipse cx="{22 + i * 29}" cy="{104 - abs(i - 4) * 1.5}" rx="16" ry="11" fill="url(#f)" stroke="{p["dark"]}" stroke-width="2.5"/>'
                 for i in range(9))
    if p['pattern'] == 'festive':
        b += fairy_lights(sag(14, 256, 88, 10, 11), 4.5)
    return W, H, b, d


def draw_mailbox(p, old=False):
    W, H = 120, 190
    d = pattern_defs('f', p)
    b = shadow(55, 184, 34, 6)
    b += f'<rect x="48" y="76" width="14" height="108" fill="{WOOD["wd"]}"/>'
    b += f'<path d="M14 40 Q14 12 55 12 Q96 12 96 40 L96 84 L14 84Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3.5"/>'
    b += f'<path d="M14 40 Q14 12 55 12 Q70 12 80 18 Q50 22 34 44 L34 84 L14 84Z" fill="#ffffff" opacity="0.18"/>'
    b += f'<rect x="10" y="80" width="90" height="10" rx="3" fill="{p["dark"]}"/>'
    if old:
        b += '<path d="M30 36 l18 22 M70 50 l12 -16" stroke="#4f473e" stroke-width="3"/>'
        b += '<path d="M92 44 l10 2 l-2 20" stroke="#6f665b" stroke-width="4" fill="none"/>'
    else:
        b += f'<rect x="92" y="22" width="6" height="40" fill="{p["dark"]}"/><path d="M98 22 l14 0 l0 14 l-14 0Z" fill="{"#e45c4c" if p["pattern"] != "checks" else "#ffd34d"}"/>'
        b += f'<rect x="34" y="46" width="42" height="8" rx="4" fill="{p["accent"]}"/>'
    if p['pattern'] == 'festive':
        b += '<path d="M55 12 L55 84" stroke="#ffcc33" stroke-width="8"/><path d="M14 52 L96 52" stroke="#ffcc33" stroke-width="8"/>'
        b += '<path d="M55 12 q-22 -14 -20 4 q8 4 20 -4 q22 -14 20 4 q-8 4 -20 -4Z" fill="#ffcc33" stroke="#b8862f" stroke-width="2"/>'
    return W, H, b, d


def draw_garden_bench(p, old=False):
    W, H = 290, 170
    d = pattern_defs('f', p)
    b = shadow(145, 162, 130, 8)
    # wrought legs and arms
    leg = '#5b534a' if old else '#3f3a36'
    b += f'<path d="M30 160 Q24 120 40 96 M260 160 Q266 120 250 96" stroke="{leg}" stroke-width="9" fill="none"/>'
    for y in (18, 42, 66):
        b += f'<rect x="34" y="{y}" width="222" height="18" rx="6" fill="url(#f)" stroke="{p["dark"]}" stroke-width="2.5"/>'
    b += f'<rect x="20" y="94" width="250" height="22" rx="8" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M20 98 Q10 80 24 70 M270 98 Q280 80 266 70" stroke="{leg}" stroke-width="8" fill="none"/>'
    b += f'<rect x="30" y="114" width="230" height="8" fill="{leg}"/>'
    if old:
        b += '<path d="M90 20 l30 50 M200 44 l-22 30" stroke="#4f473e" stroke-width="3"/>'
        b += '<rect x="150" y="96" width="40" height="14" fill="#8d8477" transform="rotate(6 170 103)"/>'
    else:
        b += f'<rect x="52" y="64" width="64" height="36" rx="14" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2"/>'
        b += f'<rect x="176" y="64" width="64" height="36" rx="14" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="2"/>'
    if p['pattern'] == 'festive':
        b += fairy_lights(sag(30, 260, 14, 14, 10))
    return W, H, b, d


def draw_lamp_post(p, old=False):
    W, H = 110, 330
    d = pattern_defs('f', p)
    b = shadow(55, 324, 36, 7)
    post = '#5b534a' if old else p['dark']
    b += f'<path d="M34 326 L76 326 L68 300 L42 300Z" fill="{post}"/>'
    b += f'<rect x="49" y="96" width="12" height="206" fill="{post}"/>'
    b += f'<rect x="40" y="200" width="30" height="12" rx="4" fill="url(#f)" stroke="{post}" stroke-width="2"/>'
    b += f'<path d="M30 92 L80 92 L72 96 L38 96Z" fill="{post}"/>'
    if old:
        b += '<path d="M34 40 L76 40 L82 90 L28 90Z" fill="#c8bfb2" opacity="0.6" stroke="#6f665b" stroke-width="3"/>'
        b += '<path d="M40 50 l24 30 M70 46 l-8 20" stroke="#5b534a" stroke-width="2.5"/>'
        b += '<path d="M26 40 L84 40 L70 22 L40 22Z" fill="#7b7368"/>'
    else:
        b += '<circle cx="55" cy="62" r="52" fill="#fff3b0" opacity="0.35"/>'
        b += '<path d="M34 40 L76 40 L82 90 L28 90Z" fill="#fff7c2" stroke="' + p['dark'] + '" stroke-width="3"/>'
        b += f'<path d="M55 40 L55 90 M31 64 L79 64" stroke="{p["dark"]}" stroke-width="2.5"/>'
        b += f'<path d="M24 40 L86 40 L68 16 L42 16Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
        b += f'<circle cx="55" cy="12" r="7" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2"/>'
    if p['pattern'] == 'festive':
        b += ''.join(f'<path d="M{x} 98 l0 18" stroke="#7e1f57" stroke-width="2"/><ellipse cx="{x}" cy="124" rx="8" ry="10" fill="{c}" stroke="#7e1f57" stroke-width="2"/>'
                     for x, c in ((30, '#ff6b6b'), (80, '#ffcc33')))
    return W, H, b, d


def draw_swing(p, old=False):
    W, H = 160, 270
    d = pattern_defs('f', p)
    rope = '#8b7042' if old else '#e8d3a8'
    b = f'<path d="M34 4 L30 200 M126 4 L130 200" stroke="{rope}" stroke-width="5"/>'
    b += f'<rect x="22" y="0" width="22" height="10" rx="4" fill="#6f5a3e"/><rect x="116" y="0" width="22" height="10" rx="4" fill="#6f5a3e"/>'
    b += f'<rect x="12" y="196" width="136" height="22" rx="8" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="12" y="214" width="136" height="8" rx="4" fill="{p["dark"]}"/>'
    if old:
        b += '<path d="M30 140 l-8 10 M130 90 l8 8" stroke="#6f5a3e" stroke-width="3"/><path d="M60 200 l16 14" stroke="#4f473e" stroke-width="3"/>'
    else:
        for i in range(6):
            y = 30 + i * 28
            b += f'<ellipse cx="{31 - 0.02 * y}" cy="{y}" rx="8" ry="4" fill="#5fa84a" transform="rotate(-30 31 {y})"/>'
            b += f'<ellipse cx="{129 + 0.02 * y}" cy="{y + 12}" rx="8" ry="4" fill="#5fa84a" transform="rotate(30 129 {y + 12})"/>'
        b += f'<circle cx="31" cy="{60}" r="6" fill="{p["accent"]}"/><circle cx="129" cy="{120}" r="6" fill="{p["light"]}"/>'
        b += f'<rect x="44" y="176" width="72" height="26" rx="12" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2"/>'
    if p['pattern'] == 'festive':
        b += fairy_lights([(31, 20 + i * 34) for i in range(6)] + [(129, 37 + i * 34) for i in range(5)])
    return W, H, b, d


def draw_birdbath(p, old=False):
    W, H = 130, 180
    d = pattern_defs('f', p)
    stone = '#a59a8c' if old else '#e9e4dc'
    b = shadow(65, 174, 44, 7)
    b += f'<path d="M40 172 L90 172 L82 150 L48 150Z" fill="{stone}" stroke="#8a8074" stroke-width="2.5"/>'
    b += f'<path d="M54 150 Q48 110 58 80 L72 80 Q82 110 76 150Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M6 58 Q65 106 124 58 Z" fill="{stone}" stroke="#8a8074" stroke-width="3"/>'
    b += f'<ellipse cx="65" cy="58" rx="59" ry="12" fill="{"#8a9a8c" if old else "#8fd0ff"}" stroke="#8a8074" stroke-width="3"/>'
    if old:
        b += '<path d="M30 58 q10 -4 20 0 M70 60 q12 -6 20 2" stroke="#6f7a5a" stroke-width="3" fill="none"/>'
        b += '<ellipse cx="96" cy="56" rx="8" ry="4" fill="#a58a4e"/>'
    else:
        b += '<ellipse cx="46" cy="55" rx="16" ry="3" fill="#ffffff" opacity="0.7"/>'
        # a bird on the rim
        b += f'<ellipse cx="98" cy="36" rx="15" ry="11" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="2"/>'
        b += f'<circle cx="108" cy="26" r="8" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="2"/><circle cx="110" cy="24" r="2" fill="#2f2a26"/>'
        b += '<path d="M116 26 l8 2 l-8 3Z" fill="#f3a53b"/><path d="M86 36 l-12 -6 l4 10Z" fill="' + p['dark'] + '"/>'
    if p['pattern'] == 'festive':
        b += ''.join(f'<rect x="{x - 5}" y="50" width="10" height="10" rx="2" fill="#fff4e6"/><path d="M{x} 50 q-4 -8 0 -14 q4 6 0 14Z" fill="#ffcc33"/>'
                     for x in (30, 58))
    return W, H, b, d


def draw_bunting(p, old=False):
    W, H = 700, 120
    d = pattern_defs('f', p)
    cord = '#6f665b' if old else p['dark']
    b = ''
    for x0, x1 in ((8, 350), (350, 692)):
        b += f'<path d="M{x0} 10 Q{(x0 + x1) / 2} 70 {x1} 10" stroke="{cord}" stroke-width="4" fill="none"/>'
        for i, (x, y) in enumerate(sag(x0, x1, 10, 45, 7)):
            if old and i % 3 == 1:
                continue  # torn away
            col = 'url(#f)' if i % 2 == 0 else (OLD['light'] if old else p['accent'])
            tip = 42 if not old else 30 + (i % 2) * 8
            b += f'<path d="M{x - 17} {y - 4} L{x + 17} {y - 4} L{x + (3 if old else 0)} {y + tip}Z" fill="{col}" stroke="{p["dark"]}" stroke-width="2"/>'
    b += f'<circle cx="8" cy="10" r="7" fill="{cord}"/><circle cx="350" cy="10" r="7" fill="{cord}"/><circle cx="692" cy="10" r="7" fill="{cord}"/>'
    if p['pattern'] == 'festive':
        b += fairy_lights(sag(8, 350, 14, 45, 14) + sag(350, 692, 14, 45, 14), 4)
    return W, H, b, d


def draw_sofa(p, old=False):
    W, H = 320, 190
    d = pattern_defs('f', p)
    b = shadow(160, 182, 146, 8)
    b += f'<rect x="36" y="150" width="14" height="30" fill="{WOOD["wd"]}"/><rect x="270" y="150" width="14" height="30" fill="{WOOD["wd"]}"/>'
    b += f'<rect x="30" y="18" width="260" height="100" rx="34" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="40" y="92" width="240" height="62" rx="18" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<path d="M160 96 L160 150" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="6" y="70" width="52" height="92" rx="24" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="262" y="70" width="52" height="92" rx="24" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    if old:
        b += '<path d="M90 40 l30 36 M220 36 l-24 34" stroke="#4f473e" stroke-width="3"/><rect x="190" y="104" width="40" height="24" fill="#8d8477" transform="rotate(-6 210 116)"/>'
    else:
        b += f'<rect x="70" y="58" width="62" height="44" rx="16" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2" transform="rotate(-8 101 80)"/>'
        b += f'<rect x="188" y="58" width="62" height="44" rx="16" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="2" transform="rotate(8 219 80)"/>'
    if p['pattern'] == 'festive':
        # a gold throw over the back and the left seat, fringed
        b += ('<path d="M52 24 Q90 14 132 26 L128 92 Q126 124 136 150 Q96 160 58 150 Q66 120 56 92Z" fill="#ffd27a" stroke="#b8862f" stroke-width="2.5"/>'
              '<path d="M60 50 Q94 42 128 52 M58 78 Q94 70 128 80 M62 118 Q96 112 130 120" stroke="#c9428a" stroke-width="5" fill="none"/>')
        b += ''.join(f'<path d="M{62 + i * 12} {152 + (i % 2)} l3 12 l3 -12Z" fill="#c9428a"/>' for i in range(6))
    return W, H, b, d


def draw_cake_table(p, old=False):
    W, H = 250, 230
    d = pattern_defs('f', p)
    b = shadow(125, 224, 116, 7)
    b += f'<rect x="30" y="130" width="14" height="92" fill="{WOOD["wd"]}"/><rect x="206" y="130" width="14" height="92" fill="{WOOD["wd"]}"/>'
    b += f'<path d="M8 120 L242 120 L234 176 Q125 190 16 176Z" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="4" y="112" width="242" height="12" rx="5" fill="#ffffff" stroke="#d9d0c4" stroke-width="2"/>'
    if old:
        b += '<ellipse cx="125" cy="112" rx="60" ry="8" fill="#c9c2b8"/><path d="M95 110 L95 80 L150 80 L150 110Z" fill="#c8bfb2" stroke="#8a8074" stroke-width="2"/>'
        b += '<path d="M70 140 l30 24 M180 136 l-26 30" stroke="#4f473e" stroke-width="3"/>'
    else:
        b += '<ellipse cx="125" cy="112" rx="70" ry="9" fill="#ffffff" stroke="#c9c2b8" stroke-width="2"/>'
        b += f'<rect x="75" y="66" width="100" height="44" rx="8" fill="{p["light"]}" stroke="{p["dark"]}" stroke-width="2.5"/>'
        b += f'<rect x="92" y="34" width="66" height="34" rx="7" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="2.5"/>'
        b += f'<path d="M75 74 q12 10 25 0 q12 10 25 0 q12 10 25 0 q12 10 25 0" stroke="#ffffff" stroke-width="6" fill="none"/>'
        b += f'<path d="M92 40 q11 8 22 0 q11 8 22 0 q11 8 22 0" stroke="{p["accent"]}" stroke-width="5" fill="none"/>'
        b += ''.join(f'<rect x="{x}" y="18" width="6" height="18" rx="2" fill="{c}"/><path d="M{x + 3} 16 q-5 -7 0 -13 q5 6 0 13Z" fill="#ffb23b"/>'
                     for x, c in ((104, p['accent']), (122, '#ffffff'), (140, p['accent'])))
        b += f'<circle cx="44" cy="104" r="9" fill="{p["accent"]}" stroke="{p["dark"]}" stroke-width="2"/><circle cx="206" cy="104" r="9" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="2"/>'
    if p['pattern'] == 'festive':
        b += fairy_lights(sag(12, 238, 128, 40, 12))
    return W, H, b, d


def draw_record_player(p, old=False):
    W, H = 150, 250
    d = pattern_defs('f', p)
    b = shadow(75, 244, 66, 6)
    b += f'<rect x="14" y="120" width="122" height="116" rx="8" fill="url(#f)" stroke="{p["dark"]}" stroke-width="3"/>'
    b += f'<rect x="26" y="134" width="44" height="88" rx="4" fill="{p["light"]}" opacity="0.6"/><rect x="80" y="134" width="44" height="88" rx="4" fill="{p["light"]}" opacity="0.6"/>'
    b += f'<circle cx="64" cy="180" r="4" fill="{p["dark"]}"/><circle cx="86" cy="180" r="4" fill="{p["dark"]}"/>'
    b += f'<rect x="20" y="236" width="10" height="10" fill="{WOOD["wd"]}"/><rect x="120" y="236" width="10" height="10" fill="{WOOD["wd"]}"/>'
    b += f'<rect x="8" y="96" width="134" height="26" rx="6" fill="{WOOD["w"]}" stroke="{WOOD["wd"]}" stroke-width="2.5"/>'
    b += '<ellipse cx="64" cy="100" rx="44" ry="8" fill="#2f2a26"/><ellipse cx="64" cy="99" rx="14" ry="3" fill="#e45c4c"/>'
    b += '<path d="M120 98 L108 70 L92 96" stroke="#8a8074" stroke-width="4" fill="none"/>'
    if old:
        b += '<path d="M40 150 l20 40 M110 140 l-14 40" stroke="#4f473e" stroke-width="3"/>'
        b += '<path d="M52 90 L40 20 L88 20 L76 90Z" fill="#9c9385" opacity="0.55" transform="rotate(-10 64 55)"/>'
    else:
        b += f'<path d="M56 96 L52 66 Q48 18 18 6 Q70 4 96 38 L72 96Z" fill="{p["main"]}" stroke="{p["dark"]}" stroke-width="3"/>'
        b += f'<path d="M18 6 Q70 4 96 38 Q60 22 18 6Z" fill="{p["accent"]}"/>'
        b += f'<path d="M110 40 q10 -14 4 -26 l10 -4 M128 60 q14 -10 10 -24 l10 -2" stroke="{p["dark"]}" stroke-width="4" fill="none"/>'
        b += f'<circle cx="110" cy="42" r="6" fill="{p["dark"]}"/><circle cx="128" cy="62" r="6" fill="{p["dark"]}"/>'
    if p['pattern'] == 'festive':
        b += fairy_lights(sag(12, 138, 124, 26, 8), 4.5)
    return W, H, b, d


def draw_balloons(p, old=False):
    W, H = 170, 340
    d = pattern_defs('f', p)
    b = ''
    spots = ((50, 60), (112, 50), (82, 108), (30, 140), (136, 128))
    cols = [p['main'], p['accent'], p['light'], p['dark'], 'url(#f)']
    for i, (x, y) in enumerate(spots):
        b += f'<path d="M{x} {y + 44} Q{x + (12 if i % 2 else -12)} {y + 140} 85 330" stroke="#8a8074" stroke-width="2" fill="none"/>'
    for i, (x, y) in enumerate(spots):
        if old:
            continue
        b += f'<ellipse cx="{x}" cy="{y}" rx="34" ry="42" fill="{cols[i]}" stroke="{p["dark"]}" stroke-width="2.5"/>'
        b += f'<path d="M{x - 5} {y + 42} L{x + 5} {y + 42} L{x} {y + 48}Z" fill="{p["dark"]}"/>'
        b += f'<ellipse cx="{x - 12}" cy="{y - 16}" rx="7" ry="12" fill="#ffffff" opacity="0.55" transform="rotate(25 {x - 12} {y - 16})"/>'
    if old:
        # last week's balloons, gone limp over their weight
        b = ''.join(f'<path d="M85 330 Q{85 + dx / 2} {300} {85 + dx} {280 + i * 6}" stroke="#8a8074" stroke-width="2" fill="none"/>'
                    f'<path d="M{85 + dx - 14} {280 + i * 6} q4 -30 14 -34 q12 6 12 30 q-2 12 -12 14 q-12 -2 -14 -10Z" fill="{OLD["light"]}" stroke="#6f665b" stroke-width="2" transform="rotate({dx} {85 + dx} {280 + i * 6})"/>'
                    for i, dx in enumerate((-40, 8, 44)))
    b += f'<path d="M70 322 Q85 300 100 322 L96 336 L74 336Z" fill="{OLD["dark"] if old else p["dark"]}"/>'
    if p['pattern'] == 'festive':
        b += ''.join(f'<path d="M{x} {y - 10} l3 7 l7 3 l-7 3 l-3 7 l-3 -7 l-7 -3 l7 -3Z" fill="#fff4e6"/>' for x, y in spots)
    return W, H, b, d

ITEM_DRAWINGS = {
    'bed': draw_bed, 'lamp': draw_lamp, 'curtain': draw_curtain, 'window_sill': draw_flowerbox, 'plant': draw_plant,
    'door': draw_door, 'bench': draw_bench, 'mirror': draw_mirror, 'umbrella': draw_umbrella,
    'stove': draw_stove, 'table': draw_table, 'shelf': draw_shelf, 'fridge': draw_fridge,
    'flowerbed': draw_flowerbed, 'mailbox': draw_mailbox, 'garden_bench': draw_garden_bench, 'lamp_post': draw_lamp_post,
    'swing': draw_swing, 'birdbath': draw_birdbath,
    'bunting': draw_bunting, 'sofa': draw_sofa, 'cake_table': draw_cake_table, 'record_player': draw_record_player,
    'balloons': draw_balloons,
}

# ---------------------------------------------------------------- rooms

ROOMS = {
    'bedroom': dict(wall='#f4dfc8', wall2='#ecd0b4', floor='#c89566', floor2='#b88355', window=(390, 70, 220, 200), lamp=(-120,), rug='#d98c8c'),
    'entrance': dict(wall='#dfe8d6', wall2='#cfdcc3', floor='#a8a29a', floor2='#938c83', window=(470, 70, 160, 170), lamp=(0,), rug='#7f9fc9'),
    'kitchen': dict(wall='#fbf1d0', wall2='#f1e2b0', floor='#e6e0d6', floor2='#c6bcae', window=(330, 60, 220, 180), lamp=(250,), tiles=True, rug='#e8b06a'),
    'celebration': dict(wall='#f2d4e6', wall2='#e6bfd6', floor='#b9865e', floor2='#a57450', window=(250, 60, 220, 190), lamp=(-250,),
                        rug='#e7a3c4', picture=False),
}


def room_svg(name):
    r = ROOMS[name]
    W, H = 720, 720
    wx, wy, ww, wh = r['window']
    defs = (f'<pattern id="wp" width="48" height="48" patternUnits="userSpaceOnUse"><rect width="48" height="48" fill="{r["wall"]}"/>'
            f'<path d="M24 8 q6 10 0 16 q-6 -6 0 -16Z" fill="{r["wall2"]}"/><rect x="0" y="0" width="2" height="48" fill="{r["wall2"]}"/></pattern>'
            f'<pattern id="fl" width="120" height="30" patternUnits="userSpaceOnUse"><rect width="120" height="30" fill="{r["floor"]}"/>'
            f'<rect y="27" width="120" height="3" fill="{r["floor2"]}"/><rect x="60" width="3" height="30" fill="{r["floor2"]}"/></pattern>'
            '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0ff"/><stop offset="1" stop-color="#dff3ff"/></linearGradient>'
            '<radialGradient id="glow"><stop offset="0" stop-color="#fff7c2" stop-opacity="0.8"/><stop offset="1" stop-color="#fff7c2" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.18"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>')
    if r.get('tiles'):
        defs += (f'<pattern id="tl" width="40" height="40" patternUnits="userSpaceOnUse"><rect width="40" height="40" fill="#ffffff"/>'
                 f'<rect width="38" height="38" x="1" y="1" fill="#e3f1ee"/></pattern>')
    b = '<rect width="720" height="720" fill="#5b4636"/>'
    b += '<rect x="10" y="10" width="700" height="470" fill="url(#wp)"/>'
    if r.get('tiles'):
        b += '<rect x="10" y="300" width="700" height="180" fill="url(#tl)"/>'
    b += '<rect x="10" y="10" width="700" height="26" fill="#ffffff" opacity="0.6"/>'
    b += '<rect x="10" y="470" width="700" height="240" fill="url(#fl)"/>'
    b += '<rect x="10" y="470" width="700" height="60" fill="url(#shade)"/>'
    b += '<rect x="10" y="456" width="700" height="18" fill="#ffffff"/><rect x="10" y="472" width="700" height="4" fill="#d9d0c4"/>'
    # window with sky, clouds and a tree
    b += f'<rect x="{wx-12}" y="{wy-12}" width="{ww+24}" height="{wh+24}" rx="8" fill="#ffffff"/>'
    b += f'<rect x="{wx}" y="{wy}" width="{ww}" height="{wh}" fill="url(#sky)"/>'
    b += f'<ellipse cx="{wx+ww*0.3}" cy="{wy+wh*0.3}" rx="30" ry="12" fill="#ffffff"/><ellipse cx="{wx+ww*0.7}" cy="{wy+wh*0.2}" rx="24" ry="10" fill="#ffffff"/>'
    b += f'<rect x="{wx}" y="{wy+wh*0.75}" width="{ww}" height="{wh*0.25}" fill="#8fd47a"/>'
    b += f'<circle cx="{wx+ww*0.8}" cy="{wy+wh*0.62}" r="{wh*0.18}" fill="#5fae55"/><rect x="{wx+ww*0.8-4}" y="{wy+wh*0.7}" width="8" height="{wh*0.12}" fill="#7d5431"/>'
    b += f'<rect x="{wx+ww/2-5}" y="{wy}" width="10" height="{wh}" fill="#ffffff"/><rect x="{wx}" y="{wy+wh/2-5}" width="{ww}" height="10" fill="#ffffff"/>'
    b += f'<path d="M{wx} {wy+wh} L{wx+ww} {wy+wh} L{wx+ww+40} {wy+wh+120} L{wx-40} {wy+wh+120}Z" fill="#fffbe0" opacity="0.25"/>'
    # pendant light
    lx = 360 + r['lamp'][0]
    b += f'<circle cx="{lx}" cy="110" r="120" fill="url(#glow)"/>'
    b += f'<rect x="{lx-2}" y="10" width="4" height="70" fill="#5b4636"/><path d="M{lx-34} 104 Q{lx} 56 {lx+34} 104Z" fill="#fff1c9" stroke="#c9a55a" stroke-width="3"/>'
    b += f'<circle cx="{lx}" cy="106" r="9" fill="#fff7c2"/>'
    if r.get('rug'):
        b += f'<ellipse cx="360" cy="640" rx="250" ry="48" fill="{r["rug"]}"/><ellipse cx="360" cy="640" rx="220" ry="36" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="14 10" opacity="0.7"/>'
    # framed picture
    px = 560 if wx < 300 else 90
    if name != 'kitchen' and r.get('picture', True):
        b += f'<rect x="{px}" y="90" width="90" height="70" rx="4" fill="#ffffff" stroke="#b08a5a" stroke-width="6"/>'
        b += f'<path d="M{px+8} 150 l22 -30 l16 18 l12 -12 l24 24Z" fill="#7cbf8a"/><circle cx="{px+66}" cy="110" r="8" fill="#f6c85f"/>'
    b += '<rect x="0" y="0" width="720" height="720" fill="none" stroke="#4a3a2c" stroke-width="20"/>'
    return svg(W, H, b, defs)


def garden_svg():
    """The front lawn: sky, the hedge and picket fence, a mown lawn with its path, and the big tree
    whose branch holds the swing."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0ff"/><stop offset="1" stop-color="#e6f6ff"/></linearGradient>'
            '<pattern id="mow" width="90" height="720" patternUnits="userSpaceOnUse" patternTransform="rotate(12)"><rect width="90" height="720" fill="#7cc46a"/><rect width="45" height="720" fill="#86cc74"/></pattern>'
            '<linearGradient id="lawnshade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f6a2a" stop-opacity="0.28"/><stop offset="1" stop-color="#2f6a2a" stop-opacity="0"/></linearGradient>')
    b = '<rect width="720" height="720" fill="url(#sky)"/>'
    b += '<circle cx="170" cy="130" r="62" fill="#fff7c2" opacity="0.45"/><circle cx="170" cy="130" r="40" fill="#ffe27a"/>'
    b += '<ellipse cx="150" cy="90" rx="60" ry="20" fill="#ffffff"/><ellipse cx="190" cy="78" rx="40" ry="18" fill="#ffffff"/><ellipse cx="420" cy="60" rx="50" ry="16" fill="#ffffff" opacity="0.9"/>'
    b += '<ellipse cx="160" cy="330" rx="300" ry="70" fill="#a9dc92"/><ellipse cx="560" cy="340" rx="280" ry="60" fill="#9ad384"/>'
    # the neighbours' roofs over the hill
    for x, w, c in ((150, 110, '#d0786a'), (250, 80, '#7f9fc9'), (470, 96, '#e0a55a')):
        b += f'<rect x="{x - w / 2 + 10}" y="262" width="{w - 20}" height="40" fill="#f4ece0"/><path d="M{x - w / 2} 266 L{x} 226 L{x + w / 2} 266Z" fill="{c}"/>'
        b += f'<rect x="{x - 8}" y="276" width="16" height="16" fill="#8fd0ff" stroke="#ffffff" stroke-width="3"/>'
    # a small tree far back on the left
    b += '<rect x="66" y="200" width="14" height="100" fill="#7d5431"/><circle cx="73" cy="190" r="52" fill="#6cb85e"/><circle cx="100" cy="214" r="34" fill="#5fae55"/>'
    # the hedge
    b += '<rect y="300" width="720" height="60" fill="#4e9d4a"/>'
    b += ''.join(f'<circle cx="{i * 40 + 10}" cy="{302 + (i % 2) * 6}" r="26" fill="{["#5fae55", "#56a44e"][i % 2]}"/>' for i in range(19))
    # the lawn with its mown stripes and the path up to the gate
    b += '<rect y="350" width="720" height="370" fill="url(#mow)"/><rect y="350" width="720" height="70" fill="url(#lawnshade)"/>'
    b += '<path d="M328 372 L392 372 L470 720 L250 720Z" fill="#e4d4b0"/>'
    b += '<path d="M328 372 L250 720 M392 372 L470 720" stroke="#c9b68e" stroke-width="5"/>'
    b += ''.join(f'<ellipse cx="360" cy="{y}" rx="{w}" ry="{h}" fill="#d3c094" opacity="0.8"/>' for y, w, h in ((410, 20, 6), (480, 30, 8), (570, 42, 10), (680, 54, 12)))
    # the picket fence, open at the gate
    for x in list(range(6, 320, 28)) + list(range(404, 720, 28)):
        b += f'<path d="M{x} 392 L{x} 318 L{x + 8} 306 L{x + 16} 318 L{x + 16} 392Z" fill="#ffffff" stroke="#d9d0c4" stroke-width="2"/>'
    b += '<rect x="0" y="330" width="318" height="10" fill="#ffffff"/><rect x="402" y="330" width="318" height="10" fill="#ffffff"/>'
    b += '<rect x="0" y="364" width="318" height="10" fill="#ffffff"/><rect x="402" y="364" width="318" height="10" fill="#ffffff"/>'
    b += '<rect x="310" y="296" width="18" height="100" rx="3" fill="#f3ede4" stroke="#c9c2b8" stroke-width="2"/><rect x="392" y="296" width="18" height="100" rx="3" fill="#f3ede4" stroke="#c9c2b8" stroke-width="2"/>'
    b += '<circle cx="319" cy="292" r="9" fill="#f3ede4" stroke="#c9c2b8" stroke-width="2"/><circle cx="401" cy="292" r="9" fill="#f3ede4" stroke="#c9c2b8" stroke-width="2"/>'
    b += '<path d="M0 392 L318 392 M402 392 L720 392" stroke="#5a9a4c" stroke-width="6" opacity="0.5"/>'
    # the rose arch on the gate posts
    b += '<path d="M312 300 L312 230 Q360 150 408 230 L408 300" stroke="#f3ede4" stroke-width="12" fill="none"/>'
    b += '<path d="M312 300 L312 230 Q360 150 408 230 L408 300" stroke="#c9c2b8" stroke-width="2" fill="none"/>'
    b += ''.join(f'<ellipse cx="{x}" cy="{y}" rx="11" ry="7" fill="#5fa84a" transform="rotate({r} {x} {y})"/>'
                 for x, y, r in ((306, 286, 40), (318, 252, -30), (326, 214, 20), (346, 192, -10), (372, 190, 15), (394, 212, -20), (404, 246, 30), (414, 280, -40)))
    b += ''.join(f'<circle cx="{x}" cy="{y}" r="7" fill="{c}" stroke="#b84a5a" stroke-width="1.5"/>'
                 for x, y, c in ((312, 268, '#ff8fa3'), (322, 230, '#ffffff'), (338, 200, '#ff8fa3'), (360, 186, '#ffd0dc'), (384, 198, '#ff8fa3'), (400, 228, '#ffffff'), (408, 264, '#ff8fa3')))
    # the big tree on the right; its low branch holds the swing
    b += '<path d="M628 430 L624 170 Q620 120 600 90 L636 84 Q652 130 660 170 L668 430Z" fill="#8b5e34"/>'
    b += '<path d="M632 196 Q560 170 486 176 L486 190 Q560 188 630 214Z" fill="#7d5431"/>'
    b += '<ellipse cx="646" cy="432" rx="46" ry="10" fill="#000" opacity="0.15"/>'
    for cx, cy, r, c in ((640, 110, 90, '#4e9d4a'), (560, 96, 64, '#5fae55'), (700, 150, 66, '#4e9d4a'), (520, 140, 46, '#5fae55'), (632, 64, 60, '#5fae55')):
        b += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}"/>'
    b += ''.join(f'<circle cx="{x}" cy="{y}" r="7" fill="#e45c4c"/>' for x, y in ((580, 96), (650, 140), (690, 90), (530, 134), (620, 56)))
    # daisies in the grass
    b += ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff"/><circle cx="{x}" cy="{y}" r="1.8" fill="#ffd34d"/>'
                 for x, y in ((40, 470), (120, 700), (210, 500), (520, 470), (560, 690), (690, 560), (30, 620), (650, 470)))
    return svg(720, 720, b, defs)


def sky_svg():
    """Over the front lawn, where the rooms have their roof."""
    b = '<rect width="720" height="300" fill="#8fd0ff"/>'
    b += ''.join(f'<path d="M{x - 10} {y} q5 -6 10 0 q5 -6 10 0" stroke="#4a6a8a" stroke-width="3" fill="none"/>' for x, y in ((300, 200), (330, 184), (360, 206)))
    b += '<ellipse cx="540" cy="220" rx="70" ry="22" fill="#ffffff"/><ellipse cx="590" cy="206" rx="46" ry="20" fill="#ffffff"/>'
    b += '<ellipse cx="140" cy="250" rx="40" ry="12" fill="#ffffff" opacity="0.9"/>'
    return svg(720, 300, b)


def overlay_svg():
    b = '<rect width="720" height="720" fill="#2a2438" opacity="0.72"/>'
    b += '<path d="M300 330 L300 280 Q300 220 360 220 Q420 220 420 280 L420 330" stroke="#f2e6c9" stroke-width="26" fill="none"/>'
    b += '<rect x="270" y="320" width="180" height="150" rx="24" fill="#f6c85f" stroke="#b8862f" stroke-width="8"/>'
    b += '<circle cx="360" cy="380" r="18" fill="#6b4a14"/><rect x="352" y="385" width="16" height="46" rx="6" fill="#6b4a14"/>'
    return svg(720, 720, b)


def roof_svg():
    defs = ('<pattern id="sh" width="40" height="24" patternUnits="userSpaceOnUse"><rect width="40" height="24" fill="#c0564a"/>'
            '<path d="M0 24 Q20 8 40 24" fill="#a9463c"/></pattern>')
    b = '<rect y="120" width="720" height="180" fill="url(#sh)"/><rect y="282" width="720" height="18" fill="#7a2f28"/>'
    b += '<rect x="560" y="40" width="60" height="110" fill="#9a8f86"/><rect x="552" y="30" width="76" height="18" fill="#7d736b"/>'
    return svg(720, 300, b, defs)


def ground_svg():
    defs = '<pattern id="st" width="60" height="30" patternUnits="userSpaceOnUse"><rect width="60" height="30" fill="#9a8f86"/><rect x="2" y="2" width="56" height="26" rx="4" fill="#b3a99f"/></pattern>'
    b = '<rect width="720" height="90" fill="url(#st)"/><rect y="90" width="720" height="210" fill="#7cc46a"/>'
    b += ''.join(f'<ellipse cx="{30+i*60}" cy="{110+(i%2)*20}" rx="30" ry="16" fill="#66ad56"/>' for i in range(13))
    return svg(720, 300, b, defs)

# ---------------------------------------------------------------- clutter, covers, waste


def carton(x, y, w, h, col='#c89b63', tape='#e8d3a8', open_=False):
    s = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{col}" stroke="#7d5a31" stroke-width="3"/>'
    if open_:
        s += f'<path d="M{x} {y} l-18 -22 l{w*0.45} 0 l18 22Z M{x+w} {y} l18 -22 l-{w*0.45} 0 l-18 22Z" fill="#b8874f" stroke="#7d5a31" stroke-width="2"/>'
    else:
        s += f'<rect x="{x+w/2-8}" y="{y}" width="16" height="{h}" fill="{tape}"/>'
    return s


def junk_svgs():
    out = {}
    out['junk_carton'] = svg(140, 120, carton(20, 40, 100, 76, open_=True) + '<rect x="40" y="20" width="20" height="40" fill="#6aa6d8" transform="rotate(-20 50 40)"/>')
    out['junk_books'] = svg(120, 80, ''.join(f'<rect x="{10+i*4}" y="{50-i*16}" width="90" height="16" rx="2" fill="{c}" stroke="#4f473e" stroke-width="2" transform="rotate({(i%2)*6-3} 60 40)"/>' for i, c in enumerate(['#b85a4f', '#3d6f9f', '#e8c15a'])))
    out['junk_bag'] = svg(100, 100, '<path d="M20 40 Q10 96 50 96 Q90 96 80 40 Z" fill="#5b5f66"/><path d="M30 42 l10 -20 l8 14 l10 -18 l8 22" stroke="#3f4247" stroke-width="6" fill="none"/>')
    out['box_closed'] = svg(150, 130, carton(15, 30, 120, 92, col='#d9a96a') + '<path d="M40 70 h70" stroke="#7d5a31" stroke-width="3"/><path d="M55 84 q20 14 40 0" stroke="#b85a4f" stroke-width="5" fill="none"/>')
    out['cover_sheet'] = svg(220, 240, '<path d="M20 30 Q110 -10 200 30 L214 224 Q160 206 110 232 Q60 206 6 224Z" fill="#f4f1ea" stroke="#c9c2b8" stroke-width="4"/>'
                             '<path d="M70 40 q-10 90 6 180 M150 40 q10 90 -6 180" stroke="#ddd6ca" stroke-width="6" fill="none"/>'
                             '<circle cx="60" cy="120" r="4" fill="#c9c2b8"/><circle cx="160" cy="90" r="3" fill="#c9c2b8"/>')
    out['cover_tall'] = svg(160, 290, '<g transform="scale(0.72 1.2)"><path d="M20 30 Q110 -10 200 30 L214 224 Q160 206 110 232 Q60 206 6 224Z" fill="#f4f1ea" stroke="#c9c2b8" stroke-width="4"/>'
                            '<path d="M70 40 q-10 90 6 180 M150 40 q10 90 -6 180" stroke="#ddd6ca" stroke-width="6" fill="none"/></g>')
    out['cover_wide'] = svg(280, 130, '<path d="M10 30 Q140 -6 270 30 L276 120 Q210 104 140 124 Q70 104 4 120Z" fill="#f4f1ea" stroke="#c9c2b8" stroke-width="4"/>'
                            '<path d="M80 30 q-8 50 4 90 M200 30 q8 50 -4 90" stroke="#ddd6ca" stroke-width="6" fill="none"/>')
    out['waste_papers'] = svg(140, 60, '<circle cx="30" cy="36" r="18" fill="#f2efe8" stroke="#b9b2a6" stroke-width="3"/><path d="M20 30 l16 10 M26 46 l10 -16" stroke="#b9b2a6" stroke-width="2"/>'
                              '<rect x="60" y="28" width="50" height="26" fill="#f6f1dd" stroke="#b9b2a6" stroke-width="2" transform="rotate(12 85 41)"/><circle cx="120" cy="44" r="12" fill="#e6dfcf" stroke="#b9b2a6" stroke-width="2"/>')
    out['waste_leaves'] = svg(140, 50, ''.join(f'<ellipse cx="{20+i*24}" cy="{28+(i%2)*8}" rx="12" ry="6" fill="{["#b98a3e","#a0722e","#c99c4a"][i%3]}" transform="rotate({i*30} {20+i*24} 30)"/>' for i in range(5)))
    out['waste_crumbs'] = svg(120, 40, ''.join(f'<circle cx="{10+i*14}" cy="{20+((i*7)%10)}" r="{3+(i%3)}" fill="#8b6a42"/>' for i in range(8)) + '<path d="M10 36 q50 -10 100 0" stroke="#6f5a3e" stroke-width="3" fill="none" opacity="0.5"/>')
    return out

# ---------------------------------------------------------------- thumbnails


def card(inner_w, inner_h, body, defs, bg='#fff6e8', ring='#e8b06a', crop=None):
    """A thumbnail: the drawing on a rounded card. `crop` (x, y, w, h) shows that part of a
    drawing too long to read whole."""
    S = 160
    if crop:
        x0, y0, inner_w, inner_h = crop
        scale = min(136 / inner_w, 136 / inner_h)
        tx = (S - inner_w * scale) / 2 - x0 * scale
        ty = (S - inner_h * scale) / 2 - y0 * scale
        defs += '<clipPath id="card"><rect x="7" y="7" width="146" height="146" rx="23"/></clipPath>'
        return svg(S, S, f'<rect x="4" y="4" width="152" height="152" rx="26" fill="{bg}" stroke="{ring}" stroke-width="6"/>'
                         f'<g clip-path="url(#card)"><g transform="translate({tx} {ty}) scale({scale})">{body}</g></g>', defs)
    scale = min(120 / inner_w, 120 / inner_h)
    tx = (S - inner_w * scale) / 2
    ty = (S - inner_h * scale) / 2
    return svg(S, S, f'<rect x="4" y="4" width="152" height="152" rx="26" fill="{bg}" stroke="{ring}" stroke-width="6"/>'
                     f'<g transform="translate({tx} {ty}) scale({scale})">{body}</g>', defs)


def icon(kind):
    if kind == 'broom':
        return 160, 160, '<path d="M100 10 L70 100" stroke="#8b5e34" stroke-width="10"/><path d="M40 100 L100 100 L120 150 L20 150Z" fill="#e8c15a" stroke="#b8862f" stroke-width="4"/>', ''
    if kind == 'cover':
        return 220, 240, '<path d="M20 30 Q110 -10 200 30 L214 224 Q160 206 110 232 Q60 206 6 224Z" fill="#f4f1ea" stroke="#c9c2b8" stroke-width="6"/><path d="M150 120 l40 -40 m-40 0 l40 40" stroke="#e45c4c" stroke-width="12"/>', ''
    if kind == 'box':
        return 150, 130, carton(15, 30, 120, 92, col='#d9a96a'), ''
    return 160, 160, '<circle cx="60" cy="80" r="34" fill="none" stroke="#e8b83a" stroke-width="16"/><rect x="88" y="72" width="64" height="16" fill="#e8b83a"/><rect x="130" y="86" width="12" height="24" fill="#e8b83a"/>', ''

# ---------------------------------------------------------------- house content
# Items: (key, kind, task key, x, y, sorting order, extras)

HOUSE = {
    'bedroom': dict(x=0.0, items=[
        dict(key='curtain', kind='decor', task='window', pos=(1.4, 1.82), order=6),
        dict(key='window_sill', kind='decor', task='window', pos=(1.4, 0.74), order=7,
             covers=[('cover_wide', (0, 0.1))]),
        dict(key='bed', kind='decor', task='bed', pos=(-0.45, -1.5), order=10, scale=1.2, waste=('waste_papers', (2.0, -1.55))),
        dict(key='lamp', kind='decor', task='lamp', pos=(2.75, -0.95), order=11, scale=1.15, covers=[('cover_tall', (0, 0.05))]),
        dict(key='plant', kind='single', task='plant', pos=(-2.95, -1.2), order=11, waste=('waste_leaves', (0.75, -1.4))),
        dict(key='box_1', kind='box', task='box_clean', pos=(1.45, -2.55), order=13, waste=('waste_crumbs', (-0.2, -0.7))),
        dict(key='box_2', kind='box', task='box_clean', pos=(-0.35, -2.85), order=14),
    ]),
    'entrance': dict(x=7.2, items=[
        dict(key='mirror', kind='decor', task='mirror', pos=(1.1, 1.15), order=6, covers=[('cover_sheet', (0, 0))]),
        dict(key='door', kind='decor', task='door', pos=(-1.9, -0.55), order=8, waste=('waste_leaves', (0.4, -1.85))),
        dict(key='bench', kind='decor', task='bench', pos=(1.1, -1.75), order=10, covers=[('cover_wide', (0, 0.05))],
             waste=('waste_papers', (-0.2, -1.05))),
        dict(key='umbrella', kind='single', task='umbrella', pos=(3.0, -1.6), order=11),
        dict(key='box_1', kind='box', task='box_clean', pos=(-0.25, -2.8), order=13),
    ]),
    'kitchen': dict(x=14.4, items=[
        dict(key='shelf', kind='decor', task='shelf', pos=(-0.9, 1.7), order=6, covers=[('cover_wide', (0, 0.2))]),
        dict(key='stove', kind='decor', task='stove', pos=(-2.3, -1.25), order=10, waste=('waste_crumbs', (0.9, -1.35))),
        dict(key='table', kind='decor', task='table', pos=(0.6, -1.8), order=10, scale=1.15, covers=[('cover_wide', (0, 0.25))],
             waste=('waste_papers', (0.3, -1.0))),
        dict(key='fridge', kind='single', task='fridge', pos=(2.7, -0.95), order=9),
        dict(key='box_1', kind='box', task='box_clean', pos=(-0.6, -2.9), order=13),
        dict(key='box_2', kind='box', task='box_clean', pos=(2.2, -2.95), order=14),
    ]),
    'front_lawn': dict(x=-7.2, roof='house/shared/sky_front_lawn', items=[
        dict(key='swing', kind='decor', task='swing', pos=(2.0, 0.42), order=6, waste=('waste_leaves', (-0.2, -1.6))),
        dict(key='flowerbed', kind='decor', task='flowerbed', pos=(-1.95, -0.65), order=7, thumb=(30, 2, 170, 114), waste=('waste_leaves', (0.35, -0.75))),
        dict(key='lamp_post', kind='decor', task='lamp_post', pos=(-0.98, 0.25), order=8, covers=[('cover_tall', (0, 0.1))]),
        dict(key='mailbox', kind='decor', task='mailbox', pos=(0.95, -1.05), order=9),
        dict(key='garden_bench', kind='decor', task='garden_bench', pos=(-1.75, -2.4), order=10, covers=[('cover_wide', (0, 0.05))],
             waste=('waste_leaves', (1.55, -0.7))),
        dict(key='birdbath', kind='single', task='birdbath', pos=(2.4, -1.65), order=10),
        dict(key='box_1', kind='box', task='box_clean', pos=(0.75, -2.8), order=13),
        dict(key='box_2', kind='box', task='box_clean', pos=(2.45, -2.95), order=14),
    ]),
    'celebration': dict(x=21.6, items=[
        dict(key='bunting', kind='decor', task='bunting', pos=(0.0, 2.88), order=5, thumb=(90, 4, 180, 104)),
        dict(key='balloons', kind='single', task='balloons', pos=(2.25, 1.75), order=8),
        dict(key='record_player', kind='decor', task='record_player', pos=(2.45, -0.8), order=9, covers=[('cover_tall', (0, 0.05))]),
        dict(key='sofa', kind='decor', task='sofa', pos=(-1.6, -1.45), order=10, covers=[('cover_wide', (0, 0.1))],
             waste=('waste_papers', (1.1, -1.05))),
        dict(key='cake_table', kind='decor', task='cake_table', pos=(0.8, -2.2), order=11, covers=[('cover_sheet', (0, 0.05))],
             waste=('waste_crumbs', (-1.0, -0.95))),
        dict(key='box_1', kind='box', task='box_clean', pos=(-0.95, -2.95), order=13),
        dict(key='box_2', kind='box', task='box_clean', pos=(2.5, -2.85), order=14),
    ]),
}
FESTIVAL_AREA = 'bedroom'
# Areas whose decorations have their festive fourth look drawn, ready for the festival to visit.
FESTIVE_AREAS = (FESTIVAL_AREA, 'front_lawn', 'celebration')

# The drawn world (x, y, width, height): from the front lawn's left edge to the celebration's
# right wall, from the bottom of the lawn to the top of the roof tiles. The camera never shows past it; at
# the portrait aspect VIEW_SIZE is the zoom that shows its full height.
WORLD = [-ROOM_W * 1.5, -6.6, ROOM_W * 5, 12.0]
VIEW_SIZE = 6.0
VIEW_Y = round(WORLD[1] + VIEW_SIZE, 3)


def meta_ui_overrides():
    def place(anchor, pivot, size, pos):
        return {'components': [{'type': 'RectTransform', 'anchorMin': anchor, 'anchorMax': anchor, 'pivot': pivot,
                                'sizeDelta': size, 'anchoredPosition': pos}]}
    def stop(x, y, size):
        return {'transform': {'position': [x, y, 0]}, 'components': [{'type': 'CameraWayPoint', 'Size': size}]}
    return {
        # The HUD sits on the roof band (the top 190 px at the portrait size), clear of the room
        # below and of the chimney at the right.
        'UICanvas/HUDPanel/Stars': place([0.5, 1], [0.5, 1], [200, 76], [-120, -24]),
        'UICanvas/HUDPanel/Gems': place([0.5, 1], [0.5, 1], [200, 76], [100, -24]),
        'UICanvas/MainPanel/RemoveAds': place([0, 1], [0, 1], [90, 90], [16, -18]),
        'UICanvas/MainPanel/EventOption': place([1, 1], [1, 1], [92, 92], [-18, -44]),
        'UICanvas/MainPanel/EventOption/Days': place([0.5, 0], [0.5, 1], [200, 34], [0, 4]),
        # The opening tour: the house from outside over the kitchen, along the entrance, then in
        # close on the dusty bedroom where the first task waits. The last zoom outlasts the last
        # move, so the level starts with the camera at the bedroom.
        'Tutorial/Exterior': {'transform': {'position': [ROOM_W * 2, VIEW_Y, 0], 'scale': [0.75, 0.75, 1]}},
        'Tutorial/WayPoint0': stop(ROOM_W * 2, VIEW_Y, VIEW_SIZE),
        'Tutorial/WayPoint1': stop(ROOM_W, VIEW_Y, VIEW_SIZE),
        'Tutorial/WayPoint2': stop(0, 0, 4.0),
    }
AREA_TYPE = {'bedroom': 1, 'entrance': 2, 'kitchen': 3, 'front_lawn': 4, 'celebration': 5}
TASK_THUMB_ICON = {'broom_clean': 'broom', 'cover_remove': 'cover', 'box_clean': 'box', 'unlock_entrance': 'key', 'unlock_kitchen': 'key',
                   'unlock_celebration': 'key'}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def sprite_obj(name, sprite, pos=(0, 0), order=0, active=True, extra=None):
    o = {'name': name, 'transform': {'position': [round(pos[0], 3), round(pos[1], 3), 0]},
         'components': [{'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': order}]}
    if not active:
        o['active'] = False
    if extra:
        o['components'] += extra
    return o


def anim_clips(kind):
    highlight = {'name': 'highlight', 'trigger': 'highlight', 'duration': 1.2, 'loop': True,
                 'curves': [{'property': 'scale', 'keys': [[0, [1, 1]], [0.6, [1.05, 1.05]], [1.2, [1, 1]]]}]}
    selected = {'name': 'selected', 'trigger': 'selected', 'duration': 0.9, 'next': 'idle',
                'curves': [{'property': 'scale', 'keys': [[0, [1, 1]], [0.25, [1.18, 1.18]], [0.5, [0.94, 0.94]], [0.7, [1.04, 1.04]], [0.9, [1, 1]]]},
                           {'property': 'position', 'keys': [[0, [0, 0]], [0.25, [0, 0.15]], [0.5, [0, 0]]]}]}
    idle = {'name': 'idle', 'trigger': 'idle', 'duration': 0.1, 'curves': []}
    return [idle, highlight, selected]


def look_prefab(area, key, n, order, animated):
    name = f'{area}_{key}_new_{n}_{"anim" if animated else "plain"}'
    comps = [{'type': 'SpriteRenderer', 'sprite': f'house/{area}/{key}_{n}', 'sortingOrder': order}]
    if animated:
        comps.append({'type': 'Animator', 'defaultClip': 'idle', 'clips': anim_clips('decor')})
    doc = {'format': 1, 'objects': [{'name': name, 'components': comps}]}
    write(os.path.join(PREFABS, area, name + '.json'), json.dumps(doc, indent=1) + '\n')


def build():
    for d in (os.path.join(ART, a) for a in list(HOUSE) + ['shared']):
        shutil.rmtree(d, ignore_errors=True)
    for a in list(HOUSE) + [f'{x}_thumbs' for x in HOUSE] + [f'{x}_event_thumbs' for x in FESTIVE_AREAS]:
        shutil.rmtree(os.path.join(ART, a), ignore_errors=True)
    shutil.rmtree(PREFABS, ignore_errors=True)
    for k, text in junk_svgs().items():
        write(os.path.join(ART, 'shared', k + '.svg'), text)
    write(os.path.join(ART, 'shared', 'lock_overlay.svg'), overlay_svg())
    write(os.path.join(ART, 'shared', 'roof.svg'), roof_svg())
    write(os.path.join(ART, 'shared', 'ground.svg'), ground_svg())
    for r in ROOMS:
        write(os.path.join(ART, 'shared', f'room_{r}.svg'), room_svg(r))
    write(os.path.join(ART, 'shared', 'room_front_lawn.svg'), garden_svg())
    write(os.path.join(ART, 'shared', 'sky_front_lawn.svg'), sky_svg())

    import csv
    PIECE_PATHS.update(build_pieces())
    objects = []
    for area, spec in HOUSE.items():
        thumbs = os.path.join(ART, f'{area}_thumbs')
        looks_n = 4 if area in FESTIVE_AREAS else 3
        for it in spec['items']:
            if it['kind'] in ('decor', 'single'):
                base_draw = ITEM_DRAWINGS[it['key']]
                k = it.get('scale', 1)
                crop = it.get('thumb')

                def draw(p, old=False, base_draw=base_draw, k=k):
                    w, h, body, defs = base_draw(p, old)
                    return round(w * k), round(h * k), f'<g transform="scale({k})">{body}</g>', defs
                w, h, body, defs = draw(OLD, old=True)
                write(os.path.join(ART, area, f'{it["key"]}_old.svg'), svg(w, h, body, defs))
                count = looks_n if it['kind'] == 'decor' else 1
                nums = list(range(1, count + 1))
                if it['kind'] == 'single' and area in FESTIVE_AREAS:
                    nums.append(4)
                for n in nums:
                    w, h, body, defs = draw(LOOKS[n])
                    write(os.path.join(ART, area, f'{it["key"]}_{n}.svg'), svg(w, h, body, defs))
                    look_prefab(area, it['key'], n, it['order'], False)
                    look_prefab(area, it['key'], n, it['order'], True)
                    if n <= 3 and it['kind'] == 'decor':
                        write(os.path.join(thumbs, f'{it["key"]}_thumb_{n}.svg'), card(w, h, body, defs, crop=crop))
                    if n == 4:
                        ev = os.path.join(ART, f'{area}_event_thumbs')
                        write(os.path.join(ev, f'{it["key"]}_event_thumb_panel.svg'), card(w, h, body, defs, bg='#fff0f8', ring='#c9428a', crop=crop))
                        write(os.path.join(ev, f'{it["task"]}_event_thumb_popup.svg'), card(w, h, body, defs, bg='#fff0f8', ring='#ffcc33', crop=crop))
                w, h, body, defs = draw(LOOKS[1])
                write(os.path.join(thumbs, f'{it["task"]}_thumb.svg'), card(w, h, body, defs, crop=crop))
        with open(os.path.join(CONTENT, 'catalogues', f'{area}.csv')) as f:
            tasks = {row[1] for row in list(csv.reader(f))[1:] if row and row[0]}
        for t, ic in TASK_THUMB_ICON.items():
            if t in tasks:
                w, h, body, defs = icon(ic)
                write(os.path.join(thumbs, f'{t}_thumb.svg'), card(w, h, body, defs))
        objects.append(area_object(area, spec))
    write_scene(os.path.join(CONTENT, 'scenes', 'Meta.json'), objects)


def write_scene(path, areas):
    """The scene's areas and camera come from here; the rest of an existing scene file has been
    edited by hand since it was first made, so it is kept as it is."""
    fresh = scene(areas)
    if not os.path.exists(path):
        content_json.save(path, fresh)
        return
    doc = content_json.load(path)
    made = {o['name']: o for o in fresh['objects'] if o.get('name') in set(HOUSE) | {'MetaCamera'}}
    doc['objects'] = [made.pop(o.get('name'), o) for o in doc['objects']]
    doc['objects'][-1:-1] = list(made.values())  # areas new to the file go before the festival
    content_json.save(path, doc)


PIECES = os.path.join(PREFABS, 'pieces')


def piece(name, obj):
    write(os.path.join(PIECES, name + '.json'), json.dumps({'format': 1, 'objects': [obj]}, indent=1) + '\n')
    return f'prefabs/house/pieces/{name}'


def build_pieces():
    """The building blocks the scene places: an area, the item kinds, waste and dust covers."""
    p = {}
    p['area'] = piece('area', {'name': 'Area', 'components': [
        {'type': 'Area'}, {'type': 'AreaView', 'locked': '/Area/locked', 'center': '/Area/center'},
        {'type': 'DecorData', 'dataKeys': 'data_keys.json'}, {'type': 'TaskData', 'dataKeys': 'data_keys.json'},
        {'type': 'AreaThumbsLoader'}],
        'children': [sprite_obj('room', 'house/shared/room_bedroom', order=0),
                     sprite_obj('roof', 'house/shared/roof', pos=(0, 5.1), order=0),
                     sprite_obj('ground', 'house/shared/ground', pos=(0, -5.1), order=0),
                     {'name': 'center', 'transform': {'position': [0, VIEW_Y, 0]}},
                     sprite_obj('locked', 'house/shared/lock_overlay', order=50)]})
    for kind, item_type, anim, touch in (('decor', 'DecorItem', 'DecorItemAnim', 'DecorItemTouch'),
                                         ('single', 'SingleItem', 'SingleItemAnim', 'SingleItemTouch')):
        tap = {'type': 'TapSelectable'}
        if kind == 'decor':
            tap['onSelected'] = [{'target': '/Item/touch', 'method': 'DecorItemTouch.OnItemSelected'}]
        p[kind] = piece(f'{kind}_item', {'name': 'Item', 'components': [
            {'type': item_type, 'oldItem': '/Item/old', 'newParent': '/Item/looks', 'touch': '/Item/touch'},
            {'type': 'ItemLoader'}, {'type': anim}, {'type': 'ItemInitializer'}],
            'children': [sprite_obj('old', '', active=False), {'name': 'looks'},
                         {'name': 'touch', 'components': [
                             {'type': 'BoxCollider2D', 'size': [1.6, 1.6], 'isTrigger': True},
                             tap, {'type': touch}]}]})
    box_anim = {'type': 'Animator', 'defaultClip': 'idle', 'clips': [
        {'name': 'idle', 'duration': 0.1, 'curves': []},
        {'name': 'hide', 'trigger': 'hide', 'duration': 1.0, 'curves': [
            {'property': 'scale', 'keys': [[0, [1, 1]], [0.3, [1.1, 1.1]], [1.0, [0.1, 0.1]]]},
            {'property': 'alpha', 'keys': [[0, 1], [0.6, 1], [1.0, 0]]}]}]}
    p['box'] = piece('box_clean_item', {'name': 'Heap', 'components': [
        {'type': 'BoxCleanItem', 'box': '/Heap/box', 'cleanupItems': ['/Heap/junk_1', '/Heap/junk_2'], 'boxes': ['/Heap/junk_3']},
        {'type': 'BoxCleanItemAnim'}, {'type': 'ItemInitializer'}],
        'children': [sprite_obj('junk_1', 'house/shared/junk_carton', pos=(-0.35, 0.05), order=13),
                     sprite_obj('junk_2', 'house/shared/junk_books', pos=(0.3, -0.12), order=14),
                     sprite_obj('junk_3', 'house/shared/junk_bag', pos=(0.05, 0.3), order=12),
                     sprite_obj('box', 'house/shared/box_closed', pos=(0, 0.1), order=15, active=False, extra=[box_anim])]})
    p['waste'] = piece('waste', sprite_obj('Waste', 'house/shared/waste_papers', order=15, extra=[{'type': 'WasteItem'}]))
    p['cover'] = piece('dust_cover', sprite_obj('Cover', 'house/shared/cover_sheet', order=20, extra=[{'type': 'DustCover'}]))
    return p


def at(x, y):
    return {'position': [round(x, 3), round(y, 3), 0]}


def area_entry(p, area, x, room_sprite, items, roof=None):
    overrides = {'room': {'components': [{'type': 'SpriteRenderer', 'sprite': room_sprite}]}}
    if roof:
        overrides['roof'] = {'components': [{'type': 'SpriteRenderer', 'sprite': roof}]}
    return {'prefab': p['area'], 'name': area, 'transform': at(x, 0),
            'components': [{'type': 'Area', 'areaType': area}, {'type': 'AreaView', 'unlocked': f'/{area}/unlocked'},
                           {'type': 'DecorData', 'fileSettings': f'files/{area}_decor_data.json'},
                           {'type': 'TaskData', 'fileSettings': f'files/{area}_task_data.json'}],
            'overrides': overrides, 'children': [{'name': 'unlocked', 'children': items}]}


def touch_size(it):
    w, h, _, _ = ITEM_DRAWINGS[it['key']](OLD, True)
    k = it.get('scale', 1)
    return [round(w * k / 100, 2), round(h * k / 100, 2)]


def item_entry(p, area, it):
    path = f'/{area}/unlocked/{it["key"]}'
    kids = []
    fields = {'taskKey': it['task'], 'key': it['key'], 'pos': [it['pos'][0], it['pos'][1], 0]}
    if 'waste' in it:
        sp, (wx, wy) = it['waste']
        kids.append({'prefab': p['waste'], 'name': 'waste', 'transform': at(wx, wy),
                     'components': [{'type': 'SpriteRenderer', 'sprite': f'house/shared/{sp}'}]})
        fields['wasteItem'] = f'{path}/waste'
    covers = []
    for i, (sp, (cx, cy)) in enumerate(it.get('covers', [])):
        kids.append({'prefab': p['cover'], 'name': f'cover_{i+1}', 'transform': at(cx, cy),
                     'components': [{'type': 'SpriteRenderer', 'sprite': f'house/shared/{sp}'}]})
        covers.append(f'{path}/cover_{i+1}')
    entry = {'name': it['key'], 'transform': at(*it['pos']), 'children': kids}
    if it['kind'] == 'box':
        entry.update(prefab=p['box'], components=[dict(type='BoxCleanItem', **fields)])
        return entry
    if it['kind'] == 'decor':
        fields['dustCovers'] = covers
    entry.update(prefab=p[it['kind']], components=[dict(type='DecorItem' if it['kind'] == 'decor' else 'SingleItem', **fields)],
                 overrides={'old': {'components': [{'type': 'SpriteRenderer', 'sprite': f'house/{area}/{it["key"]}_old',
                                                    'sortingOrder': it['order']}]},
                            # The tap target covers the drawing.
                            'touch': {'components': [{'type': 'BoxCollider2D', 'size': touch_size(it)}]}})
    return entry


def area_object(area, spec):
    return area_entry(PIECE_PATHS, area, spec['x'], f'house/shared/room_{area}',
                      [item_entry(PIECE_PATHS, area, it) for it in spec['items']], roof=spec.get('roof'))


PIECE_PATHS = {}


def scene(areas):
    executors = [('DecorTask', 1), ('BroomCleanTask', 2), ('BoxCleanTask', 3), ('CoverRemoveTask', 4), ('SingleTask', 5),
                 ('UnlockAreaTask', 6)]
    objs = [
        {'name': 'MetaRoot', 'components': [{'type': 'MetaManager'}, {'type': 'MetaGameSettings', 'gameSettings': 'game_settings.json'}]},
        {'name': 'Records', 'components': [
            {'type': 'GameData', 'fileSettings': 'files/game_data.json', 'dataKeys': 'data_keys.json', 'defaultData': 'default_game_data.json'},
            {'type': 'GiftData', 'fileSettings': 'files/gift_data.json', 'dataKeys': 'data_keys.json'},
            {'type': 'AssignedTaskData', 'fileSettings': 'files/assigned_task_data.json', 'dataKeys': 'data_keys.json'}]},
        {'name': 'MetaCamera', 'transform': {'position': [0, 0, -10]}, 'components': [
            {'type': 'Camera', 'orthographicSize': VIEW_SIZE, 'depth': 1, 'backgroundColor': [0.62, 0.84, 0.98, 1]},
            {'type': 'TouchCamera', 'minZoom': 3.5, 'maxZoom': VIEW_SIZE, 'bounds': [-7.2, -3.5, 28.8, 7]},
            {'type': 'CameraController', 'defaultSize': VIEW_SIZE, 'worldBounds': WORLD}]},
        {'name': 'Tasks', 'components': [{'type': 'TaskAssigner'}, {'type': 'TaskHandler'}]},
        {'name': 'Executors', 'components': [{'type': t, 'taskType': k} for t, k in executors]},
        {'name': 'AreaManager', 'components': [{'type': 'AreaManager'}]},
        # The interface: built by content/art/meta_ui/build_meta_ui.py.
        {'prefab': 'prefabs/ui/MetaUI', 'overrides': meta_ui_overrides()},
    ]
    # The festival and its screens (content/art/festival/build_festival.py), over the festival area.
    festival = {'prefab': 'prefabs/festival/festival', 'name': 'Festival', 'components': [
        {'type': 'EventTaskHandler', 'taskData': f'/{FESTIVAL_AREA}', 'decorData': f'/{FESTIVAL_AREA}'},
        {'type': 'DecorationEventHandler', 'areaType': AREA_TYPE[FESTIVAL_AREA]}]}
    festival_bindings = [{'type': t, 'object': '/Festival'} for t in (
        'EventTimeManager', 'EventTaskHandler', 'EventAreaManager', 'EventAreaThumbsLoader', 'DecorationEventHandler')]
    return {'format': 1, 'bindings': [
        {'type': 'GameData', 'object': '/Records'}, {'type': 'GiftData', 'object': '/Records'},
        {'type': 'AssignedTaskData', 'object': '/Records'}, {'type': 'CameraController', 'object': '/MetaCamera'},
        {'type': 'TaskHandler', 'object': '/Tasks'}, {'type': 'TaskAssigner', 'object': '/Tasks'},
        {'type': 'AreaManager', 'object': '/AreaManager'}] + festival_bindings, 'objects': objs + areas + [festival]}


if __name__ == '__main__':
    build()
