#!/usr/bin/env python3
"""Builds the festival's art (lamps, garlands, warm light) and its screens: the festival prefab
placed in the meta scene and the two row templates streamed by key.
Run from the repository root: python3 content/art/festival/build_festival.py"""
import json, math, os

ROOT = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(ROOT, '..', '..'))
PREFABS = os.path.join(CONTENT, 'prefabs', 'festival')

# The shell's palette with the festival's warm accents.
CREAM, CREAM_RING, BROWN = '#fff7e8', '#f3d9a8', '#7a4b2a'
MAGENTA, MAGENTA_DARK, SAFFRON, MARIGOLD, FLAME = '#c9428a', '#7e1f57', '#ffcc33', '#ff9d2e', '#ffe27a'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def svg(w, h, body, extra=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
            f'{body}\n</svg>\n')


def glow_defs(gid, inner=FLAME, outer=MARIGOLD):
    return (f'<defs><radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="0.9"/>'
            f'<stop offset="0.5" stop-color="{outer}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient></defs>')


def diya(cx, cy, s=1.0, gid='g', lit=True):
    """An oil lamp: clay bowl, painted rim, flame in a halo of warm light."""
    b = ''
    if lit:
        b += f'<circle cx="{cx}" cy="{cy - 18*s}" r="{30*s}" fill="url(#{gid})"/>'
    b += (f'<path d="M{cx-26*s} {cy-4*s} Q{cx} {cy+26*s} {cx+26*s} {cy-4*s} L{cx+34*s} {cy-10*s} '
          f'Q{cx} {cy-2*s} {cx-26*s} {cy-4*s} Z" fill="#b5541c"/>'
          f'<path d="M{cx-24*s} {cy-3*s} Q{cx} {cy+6*s} {cx+30*s} {cy-9*s}" stroke="{SAFFRON}" stroke-width="{3*s}" fill="none"/>'
          f'<circle cx="{cx-10*s}" cy="{cy+6*s}" r="{2.6*s}" fill="{SAFFRON}"/><circle cx="{cx+2*s}" cy="{cy+9*s}" r="{2.6*s}" fill="{SAFFRON}"/>'
          f'<circle cx="{cx+14*s}" cy="{cy+6*s}" r="{2.6*s}" fill="{SAFFRON}"/>')
    if lit:
        b += (f'<path d="M{cx+24*s} {cy-12*s} Q{cx+16*s} {cy-26*s} {cx+25*s} {cy-40*s} Q{cx+36*s} {cy-26*s} {cx+26*s} {cy-12*s} Z" fill="{MARIGOLD}"/>'
              f'<path d="M{cx+25*s} {cy-14*s} Q{cx+21*s} {cy-23*s} {cx+25*s} {cy-31*s} Q{cx+30*s} {cy-23*s} {cx+26*s} {cy-14*s} Z" fill="{FLAME}"/>')
    else:
        b += f'<path d="M{cx+25*s} {cy-13*s} l0 -6" stroke="#6f665b" stroke-width="{2*s}"/>'
    return b


def garland(x0, x1, y, sag, n, r=7):
    """Marigold beads on a drooping string."""
    b = f'<path d="M{x0} {y} Q{(x0+x1)/2} {y+2*sag} {x1} {y}" stroke="#4a8a5a" stroke-width="3" fill="none"/>'
    for i in range(n + 1):
        t = i / n
        x = (1-t)**2*x0 + 2*(1-t)*t*(x0+x1)/2 + t*t*x1
        yy = (1-t)**2*y + 2*(1-t)*t*(y+2*sag) + t*t*y
        col = MARIGOLD if i % 2 == 0 else SAFFRON
        b += f'<circle cx="{x:.1f}" cy="{yy:.1f}" r="{r}" fill="{col}"/><circle cx="{x-2:.1f}" cy="{yy-2:.1f}" r="{r/3:.1f}" fill="#fff4c4"/>'
    return b


def rangoli(cx, cy, r):
    b = ''
    for i in range(8):
        a = i * math.pi / 4
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        b += f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="{r*0.45:.1f}" ry="{r*0.22:.1f}" transform="rotate({i*45} {px:.1f} {py:.1f})" fill="{MAGENTA if i%2 else MARIGOLD}"/>'
    return b + f'<circle cx="{cx}" cy="{cy}" r="{r*0.45:.1f}" fill="{SAFFRON}"/><circle cx="{cx}" cy="{cy}" r="{r*0.2:.1f}" fill="{MAGENTA_DARK}"/>'


def art():
    a = {}
    a['panel'] = svg(120, 120,
        f'<rect x="2" y="8" width="116" height="110" rx="30" fill="{BROWN}" fill-opacity="0.35"/>'
        f'<rect x="2" y="2" width="116" height="110" rx="30" fill="{CREAM}"/>'
        f'<rect x="9" y="9" width="102" height="96" rx="24" fill="none" stroke="{MARIGOLD}" stroke-width="4" stroke-dasharray="2 9" stroke-linecap="round"/>'
        f'<rect x="15" y="15" width="90" height="84" rx="20" fill="none" stroke="{CREAM_RING}" stroke-width="3"/>',
        ' data-slice="40"')
    a['row'] = svg(96, 96,
        f'<rect x="2" y="6" width="92" height="88" rx="22" fill="{MAGENTA_DARK}" fill-opacity="0.25"/>'
        f'<rect x="2" y="2" width="92" height="88" rx="22" fill="#fff0e0"/>'
        f'<rect x="2" y="2" width="14" height="88" rx="7" fill="{MARIGOLD}"/>'
        f'<rect x="7" y="6" width="84" height="80" rx="18" fill="none" stroke="#f7cf9a" stroke-width="3"/>',
        ' data-slice="30"')
    a['ribbon'] = svg(360, 100,
        f'<path d="M0 28 L48 28 L48 90 L24 74 L0 90 Z" fill="{MAGENTA_DARK}"/>'
        f'<path d="M360 28 L312 28 L312 90 L336 74 L360 90 Z" fill="{MAGENTA_DARK}"/>'
        f'<rect x="28" y="6" width="304" height="72" rx="16" fill="{MAGENTA}"/>'
        f'<rect x="40" y="12" width="280" height="18" rx="9" fill="#ffffff" fill-opacity="0.22"/>'
        + ''.join(f'<circle cx="{50+i*26}" cy="72" r="4" fill="{SAFFRON}"/>' for i in range(11)))
    a['garland'] = svg(640, 90, garland(6, 634, 14, 26, 30, 8) + ''.join(
        f'<line x1="{x}" y1="{14+0}" x2="{x}" y2="52" stroke="{SAFFRON}" stroke-width="2"/>'
        f'<path d="M{x-9} 52 L{x+9} 52 L{x+6} 72 L{x-6} 72 Z" fill="{MAGENTA}"/><circle cx="{x}" cy="78" r="4" fill="{FLAME}"/>'
        for x in (90, 230, 410, 550)))
    a['event_button'] = svg(160, 160, glow_defs('eb') +
        f'<circle cx="80" cy="84" r="72" fill="{MAGENTA_DARK}"/><circle cx="80" cy="78" r="72" fill="{MAGENTA}"/>'
        f'<circle cx="80" cy="78" r="62" fill="none" stroke="{SAFFRON}" stroke-width="4" stroke-dasharray="3 10" stroke-linecap="round"/>'
        + garland(22, 138, 40, 10, 10, 5) + diya(76, 112, 1.5, 'eb'))
    a['lamp_big'] = svg(260, 230, glow_defs('lb') + rangoli(130, 186, 28) + diya(118, 142, 2.2, 'lb'))
    a['offer_art'] = svg(300, 200, glow_defs('oa') + diya(70, 150, 1.6, 'oa') + diya(230, 150, 1.6, 'oa') +
        f'<circle cx="150" cy="92" r="70" fill="{SAFFRON}"/><circle cx="150" cy="86" r="70" fill="{FLAME}"/>'
        f'<circle cx="150" cy="86" r="58" fill="none" stroke="{MARIGOLD}" stroke-width="5" stroke-dasharray="4 8"/>')
    a['earn_art'] = svg(300, 200, glow_defs('ea') + rangoli(150, 110, 58) +
        '<path d="M126 82 L174 82 L194 106 L150 158 L106 106 Z" fill="#1aa9d6"/>'
        '<path d="M126 82 L174 82 L162 106 L138 106 Z" fill="#7fe3ff"/><path d="M106 106 L138 106 L150 158 Z" fill="#3cc7f0"/>'
        '<path d="M194 106 L162 106 L150 158 Z" fill="#138cb3"/>' + diya(46, 170, 1.2, 'ea') + diya(254, 170, 1.2, 'ea'))
    a['lamp_on'] = svg(64, 64, glow_defs('lo') + diya(28, 50, 0.9, 'lo'))
    a['lamp_off'] = svg(64, 64, diya(28, 50, 0.9, 'lf', lit=False))
    a['bar_back'] = svg(96, 40, f'<rect x="2" y="2" width="92" height="36" rx="18" fill="{MAGENTA_DARK}" fill-opacity="0.35"/>', ' data-slice="18"')
    a['bar_fill'] = svg(96, 40, f'<rect x="2" y="2" width="92" height="36" rx="18" fill="{MARIGOLD}"/>'
                    f'<rect x="10" y="7" width="76" height="10" rx="5" fill="{FLAME}" fill-opacity="0.8"/>', ' data-slice="18"')
    a['pill'] = svg(96, 64, f'<rect x="2" y="4" width="92" height="58" rx="29" fill="{MAGENTA_DARK}"/>'
                f'<rect x="2" y="2" width="92" height="56" rx="28" fill="{MAGENTA}"/>', ' data-slice="28"')
    a['pointer'] = svg(120, 120,
        f'<path d="M60 8 L104 64 L76 64 L76 112 L44 112 L44 64 L16 64 Z" fill="{BROWN}" fill-opacity="0.3" transform="translate(0 4)"/>'
        f'<path d="M60 8 L104 64 L76 64 L76 112 L44 112 L44 64 L16 64 Z" fill="{SAFFRON}" stroke="{MAGENTA_DARK}" stroke-width="5" stroke-linejoin="round"/>')
    a['halo'] = svg(200, 200, glow_defs('ha') + '<circle cx="100" cy="100" r="100" fill="url(#ha)"/>')
    a['close'] = svg(96, 96,
        f'<circle cx="48" cy="52" r="42" fill="{MAGENTA_DARK}"/><circle cx="48" cy="46" r="42" fill="{MAGENTA}"/>'
        f'<circle cx="48" cy="46" r="35" fill="none" stroke="{SAFFRON}" stroke-width="3" stroke-dasharray="2 7" stroke-linecap="round"/>'
        '<path d="M33 31 L63 61 M63 31 L33 61" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')
    a['dim'] = svg(64, 64, '<rect width="64" height="64" fill="#2a0f22" fill-opacity="0.66"/>')
    for k, v in a.items():
        write(os.path.join(ROOT, k + '.svg'), v)


# ---------------------------------------------------------------- widgets
def rt(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(amin), 'anchorMax': list(amax or amin), 'pivot': list(pivot),
            'sizeDelta': list(size), 'anchoredPosition': list(pos)}


FULL = dict(size=(0, 0), amin=(0, 0), amax=(1, 1))


def node(name, t, comps=(), kids=(), active=True):
    o = {'name': name, 'transform': t, 'components': list(comps), 'children': list(kids)}
    if not active:
        o['active'] = False
    return o


def image(sprite, sliced=False, color=(1, 1, 1, 1), ray=False, **kw):
    c = {'type': 'Image', 'sprite': sprite, 'color': list(color), 'raycastTarget': ray}
    if sliced:
        c['imageType'] = 1
    c.update(kw)
    return c


def label(text, size, color=(0.36, 0.22, 0.12, 1), bold=False, align=4):
    return {'type': 'Text', 'text': text, 'fontSize': size, 'color': list(color), 'bold': bold, 'alignment': align,
            'raycastTarget': False}


WHITE = (1, 1, 1, 1)


def text_node(name, text, size, t, **kw):
    return node(name, t, [label(text, size, **kw)])


def button(name, t, sprite, caption, calls, size=40, sound=True):
    comps = [image(sprite, sliced=True, ray=True), {'type': 'Button', 'onClick': calls}]
    if sound:
        comps.append({'type': 'ButtonClickSound'})
    kids = [text_node('Label', caption, size, rt(**FULL), color=WHITE, bold=True)] if caption else []
    return node(name, t, comps, kids)


def call(target, method):
    return {'target': target, 'method': method}


def icon_button(name, t, sprite, calls):
    return node(name, t, [image(sprite, ray=True), {'type': 'Button', 'onClick': calls}, {'type': 'ButtonClickSound'}])


def dim():
    return node('tint', rt(**FULL), [image('festival/dim', ray=True)])


def header(title, y, width=460):
    return node('Header', rt((width, 128), (0, y), amin=(0.5, 1)), [image('festival/ribbon')],
                [text_node('title', title, 44, rt((width - 80, 80), (0, 12)), color=WHITE, bold=True)])


# ---------------------------------------------------------------- screens
def lock_popup(p):
    return node('EventLockPopup', rt(**FULL), [{'type': 'UIEventLockPopup', 'description': f'{p}/Panel/description',
                                                 'progress': f'{p}/Panel/Bar/fill'}], [
        dim(),
        node('Panel', rt((600, 700)), [image('festival/panel', sliced=True, ray=True)], [
            node('Garland', rt((600, 84), (0, -10), amin=(0.5, 1)), [image('festival/garland')]),
            header('Diwali Event', 30),
            node('Art', rt((260, 230), (0, 150)), [image('festival/lamp_big')]),
            text_node('description', '', 34, rt((500, 130), (0, -50)), bold=True),
            node('Bar', rt((460, 44), (0, -140)), [image('festival/bar_back', sliced=True)], [
                node('fill', rt(**FULL), [image('festival/bar_fill', sliced=True, imageType=3, fillMethod=0, fillAmount=0)])]),
            button('ok', rt((260, 100), (0, -250)), 'shell/button_orange', 'Ok', [call(p, 'UIEventLockPopup.Hide')]),
            icon_button('close', rt((84, 84), (-20, -20), amin=(1, 1)), 'festival/close', [call(p, 'UIEventLockPopup.Hide')]),
        ])])


def offer_popup(p):
    # Once bought, the Buy button gives way to the "Bought" badge.
    return node('EventOfferPurchasePopup', rt(**FULL), [{'type': 'UIEventOfferPurchasePopup', 'buyButton': f'{p}/Panel/buy',
                                                         'boughtBadge': f'{p}/Panel/bought'}], [
        dim(),
        node('Panel', rt((600, 760)), [image('festival/panel', sliced=True, ray=True)], [
            node('Garland', rt((600, 84), (0, -10), amin=(0.5, 1)), [image('festival/garland')]),
            header('Festival Offer', 30),
            node('Art', rt((300, 200), (0, 150)), [image('festival/offer_art')], [
                text_node('days', '+7', 64, rt((140, 90), (0, 10)), color=(0.49, 0.12, 0.34, 1), bold=True)]),
            text_node('more', '7 more days of the Diwali Event', 34, rt((520, 90), (0, -20)), bold=True),
            node('Triple', rt((520, 70), (0, -110)), [], [
                node('gem', rt((56, 56), (-170, 0)), [image('shell/gem')]),
                text_node('text', 'x3 gems for every level won', 30, rt((420, 60), (40, 0)), bold=True)]),
            button('buy', rt((300, 110), (0, -250)), 'shell/button_green', 'Buy', [call(p, 'UIEventOfferPurchasePopup.BuyClicked')], 46),
            node('bought', rt((340, 100), (0, -250)), [image('festival/pill', sliced=True)], [
                node('tick', rt((64, 64), (-110, 2)), [image('meta_ui/check')]),
                text_node('text', 'Bought', 42, rt((220, 80), (36, 2)), color=WHITE, bold=True)], active=False),
            icon_button('close', rt((84, 84), (-20, -20), amin=(1, 1)), 'festival/close', [call(p, 'UIEventOfferPurchasePopup.Hide')]),
        ])])


def task_popup(p):
    return node('EventTaskPopup', rt(**FULL), [{'type': 'UIEventTaskPopup', 'eventRemainingDays': f'{p}/Panel/Days/text',
                                                 'itemContainer': f'{p}/Panel/Items'}], [
        dim(),
        node('Panel', rt((660, 1080), (0, -20)), [image('festival/panel', sliced=True, ray=True)], [
            node('Garland', rt((660, 90), (0, -10), amin=(0.5, 1)), [image('festival/garland')]),
            header('Diwali Event', 40, 500),
            node('Days', rt((260, 64), (0, -150), amin=(0.5, 1)), [image('festival/pill', sliced=True)], [
                node('lamp', rt((56, 56), (-96, 4)), [image('festival/lamp_on')]),
                text_node('text', '', 32, rt((180, 56), (22, 2)), color=WHITE, bold=True)]),
            node('Items', rt((620, 700), (0, -200), amin=(0.5, 1), pivot=(0.5, 1)),
                 [{'type': 'VerticalLayoutGroup', 'spacing': 14, 'paddingTop': 6}]),
            button('offer', rt((380, 104), (0, 80), amin=(0.5, 0)), 'shell/button_purple', 'Festival Offer',
                   [call(p, 'UIEventTaskPopup.EventOfferButtonClicked')], 38),
            icon_button('close', rt((84, 84), (-20, -20), amin=(1, 1)), 'festival/close',
                        [call(p, 'UIEventTaskPopup.Hide'), call(p, 'UIEventTaskPopup.BackOnClicked')]),
        ])])


def decor_panel(p):
    return node('EventDecorOptionPanel', rt((720, 430), (0, 0), amin=(0.5, 0), pivot=(0.5, 0)), [
        {'type': 'UIEventDecorOptionPanel', 'cancelBtn': f'{p}/cancel', 'saveBtn': f'{p}/save', 'thumb': f'{p}/Card/thumb',
         'descTxt': f'{p}/desc', 'gemsTxt': f'{p}/save/Price/text'}, image('festival/panel', sliced=True, ray=True)], [
        node('Garland', rt((720, 84), (0, -8), amin=(0.5, 1)), [image('festival/garland')]),
        node('Card', rt((250, 250), (-200, -20)), [image('festival/row', sliced=True)], [
            node('halo', rt((240, 240)), [image('festival/halo')]),
            node('thumb', rt((210, 210)), [image('', preserveAspect=True)])]),
        text_node('desc', '', 36, rt((380, 100), (140, 70)), bold=True),
        button('save', rt((300, 110), (140, -60)), 'shell/button_green', '', [], 40, sound=False) | {'children': [
            text_node('Label', 'Save', 40, rt((140, 80), (-60, 0)), color=WHITE, bold=True),
            node('Price', rt((120, 70), (70, 0)), [], [
                node('gem', rt((48, 48), (-30, 0)), [image('shell/gem')]),
                text_node('text', '', 36, rt((70, 60), (24, 0)), color=WHITE, bold=True)])]},
        icon_button('cancel', rt((84, 84), (-56, -60), amin=(1, 1)), 'festival/close', []),
    ])


def tutorial_panel(p):
    return node('EventTutorialPanel', rt(**FULL), [{'type': 'UIEventTutorialPanel', 'eventBtn': f'{p}/eventBtn',
                                                    'hudGems': f'{p}/hudGems'}], [
        dim(),
        # Over the main panel's event button (top right) and the HUD's gem counter (top centre).
        node('eventBtn', rt(**FULL), [], [
            node('halo', rt((240, 240), (-79, -185), amin=(1, 1)), [image('festival/halo')]),
            icon_button('button', rt((130, 130), (-79, -185), amin=(1, 1)), 'festival/event_button',
                        [call(p, 'UIEventTutorialPanel.EventButtonClicked')]),
            node('pointer', rt((100, 100), (-79, -320), amin=(1, 1)), [image('festival/pointer')]),
            node('Bubble', rt((520, 200), (0, 0)), [image('festival/panel', sliced=True)], [
                text_node('text', 'The Diwali Event is here!\nTap the lamp to see the festive looks.', 34, rt((470, 170)), bold=True)]),
        ]),
        node('hudGems', rt(**FULL), [], [
            node('halo', rt((200, 200), (140, -66), amin=(0.5, 1)), [image('festival/halo')]),
            node('gem', rt((84, 84), (140, -66), amin=(0.5, 1)), [image('shell/gem')]),
            node('pointer', rt((100, 100), (140, -180), amin=(0.5, 1)), [image('festival/pointer')]),
            node('Bubble', rt((560, 300), (0, 80)), [image('festival/panel', sliced=True)], [
                text_node('text', 'Festive looks are paid with gems.\nWin levels to earn them.', 34, rt((500, 150), (0, 50)), bold=True),
                button('continue', rt((280, 96), (0, -80)), 'shell/button_orange', 'Continue',
                       [call(p, 'UIEventTutorialPanel.HUDGemsContinueClicked')], 38)]),
        ], active=False),
    ])


def earn_popup(p):
    return node('EarnDiyasPopup', rt(**FULL), [{'type': 'UIEarnDiyasPopup', 'continueBtn': f'{p}/Panel/continue',
                                                'okBtn': f'{p}/Panel/ok'}], [
        dim(),
        node('Panel', rt((600, 720)), [image('festival/panel', sliced=True, ray=True)], [
            node('Garland', rt((600, 84), (0, -10), amin=(0.5, 1)), [image('festival/garland')]),
            header('Earn Gems', 30),
            node('Art', rt((300, 200), (0, 130)), [image('festival/earn_art')]),
            text_node('text', 'Win levels to earn gems.\nEach win brings 45 to 70,\nthree times more with the offer.', 32,
                      rt((520, 170), (0, -60)), bold=True),
            button('continue', rt((300, 104), (0, -240)), 'shell/button_orange', 'Continue', [], 40),
            button('ok', rt((260, 104), (0, -240)), 'shell/button_green', 'Ok', [], 40),
        ])])


def festival_prefab():
    c = '/Festival/FestivalCanvas'
    canvas = node('FestivalCanvas', rt((0, 0)), [{'type': 'Canvas', 'sortingOrder': 150, 'referenceResolution': [720, 1280],
                                                 'matchWidthOrHeight': 0.5}], [
        task_popup(f'{c}/EventTaskPopup'), decor_panel(f'{c}/EventDecorOptionPanel'), lock_popup(f'{c}/EventLockPopup'),
        offer_popup(f'{c}/EventOfferPurchasePopup'), tutorial_panel(f'{c}/EventTutorialPanel'), earn_popup(f'{c}/EarnDiyasPopup')])
    root = {'name': 'Festival', 'components': [
        {'type': 'EventTimeManager', 'settings': 'festival.json'}, {'type': 'EventTaskHandler'},
        {'type': 'EventAreaManager'}, {'type': 'EventAreaThumbsLoader'},
        {'type': 'DecorationEventHandler', 'areaType': 1},
        {'type': 'EventDecorTask', 'taskType': 1}, {'type': 'EventDecorTask', 'taskType': 5},
        {'type': 'FestivalUiBridge'}],
        'children': [canvas]}
    return {'format': 1, 'objects': [root]}


def row(kind):
    r = '/Row'
    comps = [image('festival/row', sliced=True)]
    kids = [
        node('Card', rt((128, 128), (80, 0), amin=(0, 0.5)), [image('festival/halo')], [
            node('icon', rt((116, 116)), [image('', preserveAspect=True)])]),
        text_node('description', '', 32, rt((290, 70), (-20, 26 if kind == 'Progressive' else 0)), bold=True, align=3),
        node('Price', rt((120, 56), (-95, 38), amin=(1, 0.5)), [image('festival/pill', sliced=True)], [
            node('gem', rt((40, 40), (-26, 2)), [image('shell/gem')]),
            text_node('text', '', 30, rt((60, 50), (20, 2)), color=WHITE, bold=True)]),
        button('action', rt((150, 76), (-95, -26), amin=(1, 0.5)), 'shell/button_orange', 'Go', [], 36),
    ]
    fields = {'icon': f'{r}/Card/icon', 'description': f'{r}/description', 'gemTxt': f'{r}/Price/text',
              'gemImg': f'{r}/Price/gem', 'action': f'{r}/action'}
    if kind == 'Progressive':
        toggles = []
        for i in range(3):
            toggles.append(node(f'toggle_{i+1}', rt((48, 48), (-110 + i * 54, -34)), [
                image('festival/lamp_off'), {'type': 'Toggle', 'isOn': False, 'graphic': f'{r}/toggle_{i+1}/on'}],
                [node('on', rt(**FULL), [image('festival/lamp_on')])]))
        kids += toggles
        kids.append(text_node('progressText', '', 28, rt((80, 44), (56, -34)), bold=True))
        fields.update(progressText=f'{r}/progressText', toggles=[f'{r}/toggle_{i+1}' for i in range(3)])
    comps.append(dict(type=f'UIEvent{kind}TaskItem', **fields))
    return {'format': 1, 'objects': [node('Row', rt((620, 150)), comps, kids)]}


def build():
    art()
    write(os.path.join(PREFABS, 'festival.json'), json.dumps(festival_prefab(), indent=1) + '\n')
    for kind in ('Normal', 'Progressive'):
        write(os.path.join(PREFABS, f'Event{kind}Item.json'), json.dumps(row(kind), indent=1) + '\n')


if __name__ == '__main__':
    build()
