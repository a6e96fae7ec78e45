"""Builds the meta interface: its pictures (content/art/meta_ui/*.svg), the interface root
(content/prefabs/ui/MetaUI.json) and the streamed row templates of the task book.
Run from the repository root: python3 content/art/meta_ui/build_meta_ui.py"""
import json
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(os.path.dirname(ROOT))
PREFABS = os.path.join(CONTENT, 'prefabs', 'ui')

BROWN = [0.36, 0.22, 0.12, 1]
WHITE = [1, 1, 1, 1]
CREAM = [1.0, 0.97, 0.91, 1]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


# --- pictures -------------------------------------------------------------------------------

SVGS = {
    'row_card': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="30">
  <rect x="2" y="6" width="92" height="88" rx="22" fill="#7a4b2a" fill-opacity="0.25"/>
  <rect x="2" y="0" width="92" height="88" rx="22" fill="#ffffff"/>
  <rect x="2" y="0" width="92" height="88" rx="22" fill="none" stroke="#f0c98a" stroke-width="4"/>
</svg>''',
    'thumb_frame': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="26">
  <rect x="0" y="0" width="96" height="96" rx="20" fill="#fde7c4"/>
  <rect x="5" y="5" width="86" height="86" rx="16" fill="#fff7e8" stroke="#f3c57e" stroke-width="3"/>
</svg>''',
    'option_frame': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="30">
  <rect x="2" y="6" width="92" height="88" rx="24" fill="#000000" fill-opacity="0.2"/>
  <rect x="2" y="0" width="92" height="88" rx="24" fill="#fff7e8"/>
  <rect x="8" y="6" width="80" height="76" rx="18" fill="none" stroke="#f3d9a8" stroke-width="3"/>
</svg>''',
    'option_chosen': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="30">
  <rect x="3" y="1" width="90" height="86" rx="24" fill="none" stroke="#4fc24f" stroke-width="7"/>
</svg>''',
    'option_chosen_video': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="30">
  <rect x="3" y="1" width="90" height="86" rx="24" fill="none" stroke="#a45cf0" stroke-width="7"/>
</svg>''',
    'check': '''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="34" r="28" fill="#2f9a3a"/><circle cx="32" cy="30" r="28" fill="#5fd35f"/>
  <path d="M18 31 L28 41 L47 21" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
</svg>''',
    'tick': '''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M12 33 L26 47 L53 17" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
</svg>''',
    'video_badge': '''<svg xmlns="http://www.w3.org/2000/svg" width="72" height="56" viewBox="0 0 72 56">
  <rect x="0" y="4" width="72" height="52" rx="14" fill="#5a2a8a"/><rect x="0" y="0" width="72" height="50" rx="14" fill="#a45cf0"/>
  <rect x="12" y="13" width="32" height="24" rx="5" fill="#ffffff"/><path d="M46 21 L60 13 L60 37 L46 29 Z" fill="#ffffff"/>
</svg>''',
    'book': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="M14 20 Q32 12 48 22 L48 84 Q32 74 14 82 Z" fill="#fff7e8" stroke="#7a4b2a" stroke-width="4" stroke-linejoin="round"/>
  <path d="M82 20 Q64 12 48 22 L48 84 Q64 74 82 82 Z" fill="#ffe9c2" stroke="#7a4b2a" stroke-width="4" stroke-linejoin="round"/>
  <path d="M22 34 Q32 30 41 35 M22 46 Q32 42 41 47 M22 58 Q32 54 41 59" stroke="#e0a860" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M56 36 L61 41 L72 30" stroke="#4fc24f" stroke-width="5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
</svg>''',
    'dot': '''<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <circle cx="24" cy="24" r="22" fill="#ffffff"/><circle cx="24" cy="24" r="17" fill="#ff4d4d"/>
  <rect x="21" y="12" width="6" height="16" rx="3" fill="#ffffff"/><circle cx="24" cy="34" r="3.5" fill="#ffffff"/>
</svg>''',
    'hand': '''<svg xmlns="http://www.w3.org/2000/svg" width="110" height="130" viewBox="0 0 110 130">
  <path d="M40 12 Q40 2 50 2 Q60 2 60 12 L60 58 L64 40 Q74 36 78 46 L78 60 Q88 54 94 64 L94 76 Q104 74 106 84 L102 108 Q96 126 74 126 L50 126 Q32 124 24 106 L8 74 Q4 64 14 62 Q22 60 28 70 L40 86 Z" fill="#7a4b2a"/>
  <path d="M42 14 Q42 6 50 6 Q58 6 58 14 L58 62 L62 44 Q72 40 75 50 L75 64 Q85 58 90 68 L90 80 Q100 78 102 87 L98 108 Q92 122 72 122 L51 122 Q35 120 28 104 L12 74 Q10 68 16 66 Q22 65 27 73 L42 92 Z" fill="#ffffff"/>
</svg>''',
    'arrow_down': '''<svg xmlns="http://www.w3.org/2000/svg" width="56" height="44" viewBox="0 0 56 44">
  <path d="M4 8 L28 36 L52 8 Z" fill="#e0892c" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>
</svg>''',
    'dialog': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="34">
  <rect x="2" y="6" width="92" height="88" rx="26" fill="#3b2a5a" fill-opacity="0.35"/>
  <rect x="2" y="0" width="92" height="88" rx="26" fill="#fff7e8"/>
  <rect x="8" y="6" width="80" height="76" rx="20" fill="none" stroke="#e8b06a" stroke-width="4"/>
</svg>''',
    'toggle_step_off': '''<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <circle cx="20" cy="20" r="17" fill="#f3e2c4" stroke="#d9b27a" stroke-width="3"/>
</svg>''',
    'toggle_step_on': '''<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <circle cx="20" cy="20" r="17" fill="#5fd35f" stroke="#2f9a3a" stroke-width="3"/>
  <path d="M11 20 L17 26 L29 14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>''',
    'key': '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <circle cx="32" cy="48" r="20" fill="none" stroke="#e39a00" stroke-width="10"/>
  <path d="M50 48 L88 48 L88 62 M74 48 L74 60" stroke="#e39a00" stroke-width="10" fill="none" stroke-linecap="round"/>
  <circle cx="32" cy="46" r="20" fill="none" stroke="#ffd23f" stroke-width="7"/>
</svg>''',
    'help_play': '''<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <circle cx="60" cy="64" r="54" fill="#2f9a3a"/><circle cx="60" cy="58" r="54" fill="#5fd35f"/>
  <path d="M46 34 L86 58 L46 82 Z" fill="#ffffff"/>
</svg>''',
    'exterior': None,  # drawn below
}


def exterior_svg():
    w, h = 900, 1600
    windows = ''.join(f'<rect x="{x}" y="{y}" width="120" height="150" rx="12" fill="#ffe9a8" stroke="#ffffff" stroke-width="10"/>'
                      f'<path d="M{x + 60} {y} L{x + 60} {y + 150} M{x} {y + 75} L{x + 120} {y + 75}" stroke="#ffffff" stroke-width="8"/>'
                      for x in (190, 590) for y in (700, 960))
    stars = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.8"/>'
                    for x, y, r in ((80, 90, 4), (240, 160, 3), (420, 70, 5), (640, 140, 3), (820, 90, 4), (700, 260, 3), (130, 300, 3)))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b2a5a"/><stop offset="1" stop-color="#f59e7a"/></linearGradient></defs>
  <rect width="{w}" height="{h}" fill="url(#sky)"/>{stars}
  <circle cx="720" cy="260" r="70" fill="#fff1c2"/>
  <rect x="0" y="1300" width="{w}" height="300" fill="#6fbf5a"/><rect x="0" y="1290" width="{w}" height="30" fill="#88d46c"/>
  <path d="M90 600 L450 330 L810 600 Z" fill="#8a4b3a"/><path d="M120 600 L450 360 L780 600 Z" fill="#b5614a"/>
  <rect x="660" y="380" width="70" height="150" fill="#7a4b2a"/>
  <rect x="140" y="600" width="620" height="700" fill="#e8d3b0"/><rect x="140" y="600" width="620" height="30" fill="#cdb08a"/>
  {windows}
  <rect x="380" y="1020" width="140" height="280" rx="60" fill="#7a4b2a"/><circle cx="495" cy="1170" r="9" fill="#ffd23f"/>
  <path d="M140 1300 Q100 1240 60 1300 Z M760 1300 Q800 1230 850 1300 Z" fill="#4f9a44"/>
  <rect x="350" y="1300" width="200" height="300" fill="#c9a27a"/>
</svg>'''


def write_art():
    for name, text in SVGS.items():
        write(os.path.join(ROOT, name + '.svg'), (text or exterior_svg()) + '\n')


# --- widgets ---------------------------------------------------------------------------------

def rt(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {'type': 'RectTransform', 'anchorMin': list(anchor_min), 'anchorMax': list(anchor_max or anchor_min),
            'pivot': list(pivot), 'sizeDelta': list(size), 'anchoredPosition': list(pos)}


def stretch(pad=0):
    return rt((0, 0), (1, 1), size=(-2 * pad, -2 * pad))


def node(name, transform, components=(), children=(), active=True):
    o = {'name': name, 'transform': transform, 'components': list(components)}
    if children:
        o['children'] = list(children)
    if not active:
        o['active'] = False
    return o


def image(sprite, color=WHITE, sliced=False, raycast=True, preserve=False):
    c = {'type': 'Image', 'sprite': sprite, 'color': color}
    if sliced:
        c['imageType'] = 1
    if not raycast:
        c['raycastTarget'] = False
    if preserve:
        c['preserveAspect'] = True
    return c


def text(value, size, color=BROWN, bold=False, align=4):
    return {'type': 'Text', 'text': value, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': align,
            'raycastTarget': False}


def label(name, value, size, transform=None, color=BROWN, bold=False, align=4):
    return node(name, transform or stretch(), [text(value, size, color, bold, align)])


def button(name, transform, sprite, calls=(), children=(), sliced=True, extra=()):
    on_click = [{'target': t, 'method': m} for t, m in calls]
    # A button without a picture is a clear tap area.
    look = image(sprite, sliced=sliced) if sprite else image('', [1, 1, 1, 0])
    return node(name, transform, [look, {'type': 'Button', 'onClick': on_click},
                                  {'type': 'ButtonClickSound'}] + list(extra), children)


def dim(name='Dim', alpha=0.6):
    return node(name, stretch(), [image('shell/dim', [1, 1, 1, alpha])])


def write_prefab(name, root):
    write(os.path.join(PREFABS, name + '.json'), json.dumps({'format': 1, 'objects': [root]}, indent=1) + '\n')


# --- task rows -------------------------------------------------------------------------------

def row(kind, component, extra_fields=None, children=(), price=True, caption=None, icon_sprite=''):
    path = '/' + kind
    fields = {'icon': path + '/Thumb/Icon', 'description': path + '/Description', 'action': path + '/Action'}
    if price:
        fields.update({'starTxt': path + '/Action/Price', 'starImg': path + '/Action/Star'})
    fields.update(extra_fields or {})
    action_children = []
    if price:
        action_children = [node('Star', rt((0, 0.5), pivot=(0, 0.5), size=(52, 52), pos=(22, 4)), [image('shell/star', raycast=False)]),
                           label('Price', '1', 40, rt((1, 0.5), pivot=(1, 0.5), size=(80, 60), pos=(-20, 4)), WHITE, True)]
    else:
        action_children = [label('Caption', caption or 'Go', 34, rt((0, 0), (1, 1), size=(0, -12), pos=(0, 4)), WHITE, True)]
    kids = [node('Thumb', rt((0, 0.5), pivot=(0, 0.5), size=(132, 132), pos=(18, 0)), [image('meta_ui/thumb_frame', sliced=True, raycast=False)],
                 [node('Icon', rt(size=(112, 112)), [image(icon_sprite, raycast=False, preserve=True)])]),
            label('Description', '', 30, rt((0, 0.5), (1, 0.5), pivot=(0, 0.5), size=(-370, 110), pos=(166, 14)), BROWN, True, 3),
            button('Action', rt((1, 0.5), pivot=(1, 0.5), size=(170, 88), pos=(-18, 0)), 'shell/button_green', [], action_children)]
    kids += list(children)
    comp = {'type': component}
    comp.update(fields)
    root = node(kind, rt((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 168)), [image('meta_ui/row_card', sliced=True), comp], kids)
    write_prefab(kind, root)


def write_rows():
    row('NormalItem', 'UINormalTaskItem')
    steps = [node(f'Step{i}', rt((0, 0.5), pivot=(0, 0.5), size=(34, 34), pos=(166 + 42 * i, -44)),
                  [image('meta_ui/toggle_step_off', raycast=False), {'type': 'Toggle', 'isOn': False, 'graphic': f'/ProgressiveItem/Step{i}/On'}],
                  [node('On', stretch(), [image('meta_ui/toggle_step_on', raycast=False)])]) for i in range(3)]
    row('ProgressiveItem', 'UIProgressiveTaskItem',
        {'progressText': '/ProgressiveItem/Progress', 'toggles': [f'/ProgressiveItem/Step{i}' for i in range(3)]},
        steps + [label('Progress', '0/3', 28, rt((0, 0.5), pivot=(0, 0.5), size=(90, 40), pos=(300, -44)), [0.55, 0.4, 0.25, 1], True, 3)])
    row('UnlockAreaItem', 'UIUnlockAreaTaskItem', children=[
        node('Key', rt((1, 1), pivot=(0.5, 0.5), size=(56, 56), pos=(-190, -26)), [image('meta_ui/key', raycast=False)])])
    row('WatchVideoItem', 'UIWatchVideoTaskItem', price=False, caption='Free', icon_sprite='shell/bear', children=[
        node('Badge', rt((1, 0.5), pivot=(0.5, 0.5), size=(58, 46), pos=(-178, 34)), [image('meta_ui/video_badge', raycast=False)])])
    # The watch-video row is filled by the scene, not by a task: its text is its own.
    p = os.path.join(PREFABS, 'WatchVideoItem.json')
    doc = json.load(open(p))
    for c in doc['objects'][0]['children']:
        if c['name'] == 'Description':
            c['components'][0]['text'] = 'Watch a video for a free star'
    write(p, json.dumps(doc, indent=1) + '\n')
    write_prefab('TaskNotificationItem', node('TaskNotificationItem', rt(size=(120, 120)),
                 [image('meta_ui/thumb_frame', sliced=True, raycast=False), {'type': 'UITaskNotificationItem', 'icon': '/TaskNotificationItem/Icon'}],
                 [node('Icon', rt(size=(100, 100)), [image('', raycast=False, preserve=True)])]))


# --- the interface root ------------------------------------------------------------------------

U = '/MetaUI/UICanvas'


def hud():
    def pill(name, icon, txt_name, x, active=True):
        return node(name, rt((0.5, 1), pivot=(0.5, 1), size=(230, 80), pos=(x, -26)), [image('shell/pill', sliced=True, raycast=False)], [
            node('Icon', rt((0, 0.5), pivot=(0.5, 0.5), size=(86, 86), pos=(14, 2)), [image(icon, raycast=False)]),
            label(txt_name, '0', 40, rt((0, 0), (1, 1), size=(-80, 0), pos=(30, 2)), WHITE, True)], active)
    return node('HUDPanel', stretch(), [{'type': 'UIHUDPanel', 'starTxt': U + '/HUDPanel/Stars/StarTxt',
                                          'gemTxt': U + '/HUDPanel/Gems/GemTxt', 'gems': U + '/HUDPanel/Gems'}],
                [pill('Stars', 'shell/star', 'StarTxt', -140), pill('Gems', 'shell/gem', 'GemTxt', 140, active=False)], active=False)


def main_panel():
    p = U + '/MainPanel'
    return node('MainPanel', stretch(), [{'type': 'UIMainPanel', 'eventRemainingDays': p + '/EventOption/Days',
                                           'removeAds': p + '/RemoveAds', 'eventOption': p + '/EventOption'}], [
        button('RemoveAds', rt((0, 1), pivot=(0, 1), size=(100, 100), pos=(24, -130)), 'shell/round_blue',
               [(p, 'UIMainPanel.RemoveAdsClicked')], [node('Icon', stretch(14), [image('shell/icon_noads', raycast=False)])], sliced=False),
        # The festival's lamp (content/art/festival).
        button('EventOption', rt((1, 1), pivot=(1, 1), size=(110, 110), pos=(-24, -130)), 'festival/event_button',
               [(p, 'UIMainPanel.EventButtonClicked')], [
                                                         label('Days', '0 days', 24, rt((0.5, 0), pivot=(0.5, 1), size=(160, 36), pos=(0, 0)), WHITE, True)],
               sliced=False)], active=False)


def bottom_panel():
    p = U + '/BottomPanel'
    book = button('TaskBookBtn', rt(size=(150, 150)), 'shell/round_orange', [(p, 'UIBottomPanel.TaskBookOnClick')], [
        node('Icon', stretch(20), [image('meta_ui/book', raycast=False)]),
        node('Indicator', rt((1, 1), pivot=(0.5, 0.5), size=(52, 52), pos=(-16, -16)), [image('meta_ui/dot', raycast=False), {'type': 'UITaskIndicatorPanel'}], active=False),
        label('Caption', 'Tasks', 28, rt((0.5, 0), pivot=(0.5, 1), size=(160, 40), pos=(0, 8)), WHITE, True)], sliced=False)
    play = button('PlayBtn', rt(size=(330, 130)), 'shell/button_green', [(p, 'UIBottomPanel.PlayButtonOnClick')], [
        label('Caption', 'Play', 50, rt((0, 0.5), (1, 0.5), size=(0, 60), pos=(0, 20)), WHITE, True),
        node('LevelRow', rt((0.5, 0.5), size=(200, 40), pos=(0, -28)), [], [
            label('Prefix', 'Level', 28, rt((0.5, 0.5), pivot=(1, 0.5), size=(100, 40), pos=(-2, 0)), [1, 1, 1, 0.9], True, 5),
            label('Level', '1', 30, rt((0.5, 0.5), pivot=(0, 0.5), size=(90, 40), pos=(8, 0)), WHITE, True, 3)])])
    return node('BottomPanel', rt((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 240)), [
        {'type': 'UIBottomPanel', 'indicator': p + '/TaskBookHolder/TaskBookBtn/Indicator', 'level': p + '/PlayHolder/PlayBtn/LevelRow/Level',
         'notificationArea': p + '/NotificationArea', 'TaskBookBtn': p + '/TaskBookHolder/TaskBookBtn', 'PlayBtn': p + '/PlayHolder/PlayBtn'}], [
        node('TaskBookHolder', rt((0, 0.5), size=(150, 150), pos=(130, 10)), [], [book]),
        node('PlayHolder', rt((1, 0.5), size=(330, 130), pos=(-220, 10)), [], [play]),
        node('NotificationArea', rt((0, 1), pivot=(0, 0), size=(140, 140), pos=(56, 30)),
             [{'type': 'UITaskNotificationArea', 'key': 'TaskNotificationItem', 'itemContainer': p + '/NotificationArea'}])], active=False)


def card(name, size, title, children, pos=(0, 0), ribbon_w=440):
    return node(name, rt(size=size, pos=pos), [image('meta_ui/dialog', sliced=True)], [
        node('Header', rt((0.5, 1), size=(ribbon_w, 120), pos=(0, -6)), [image('shell/ribbon', raycast=False)], [
            label('Title', title, 44, rt(size=(ribbon_w - 60, 80), pos=(0, 10)), WHITE, True)])] + list(children))


def task_panel():
    p = U + '/TaskPanel'
    c = p + '/Card'
    gift = node('Gift', rt((0.5, 1), size=(560, 90), pos=(0, -150)), [{'type': 'UITaskGift', 'target': 10, 'bar': c + '/Gift/Back/Fill', 'value': c + '/Gift/Back/Value'}], [
        node('Back', rt((0, 0.5), (1, 0.5), size=(-90, 46), pos=(40, 0)), [image('shell/bar_back', sliced=True, raycast=False)], [
            node('Fill', stretch(5), [{'type': 'Image', 'sprite': 'shell/bar_fill', 'color': WHITE, 'imageType': 3, 'fillMethod': 0, 'raycastTarget': False}]),
            label('Value', '0/10', 30, stretch(), WHITE, True)]),
        node('Box', rt((0, 0.5), size=(100, 100), pos=(10, 4)), [image('shell/gift', raycast=False)])])
    lst = node('List', rt((0, 0), (1, 1), pivot=(0.5, 1), size=(-40, -260), pos=(0, -220)).copy(), [
        {'type': 'RectMask'}, {'type': 'Image', 'sprite': '', 'color': [1, 1, 1, 0]}, {'type': 'ScrollRect', 'content': c + '/List/Content'}], [
        node('Content', rt((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
             [{'type': 'VerticalLayoutGroup', 'spacing': 14, 'paddingTop': 6, 'paddingBottom': 6, 'paddingLeft': 6, 'paddingRight': 6, 'fitHeight': True}])])
    lst['transform']['anchoredPosition'] = [0, -215]
    back = button('Back', rt((1, 1), size=(96, 96), pos=(-20, -20)), 'shell/button_red',
                  [(p, 'UITaskPanel.Hide'), (p, 'UITaskPanel.BackOnClicked')], [node('Icon', stretch(20), [image('shell/icon_close', raycast=False)])], sliced=False)
    return node('TaskPanel', stretch(), [{'type': 'UITaskPanel', 'backButton': c + '/Back', 'taskGiftBar': c + '/Gift', 'itemContainer': c + '/List/Content'}], [
        dim(), card('Card', (660, 1000), 'Tasks', [gift, lst, back], pos=(0, -10))], active=False)


def decor_panel():
    p = U + '/DecorOptionPanel'

    def option(i):
        b = f'{p}/OptionsHolder/Options/Option{i}'
        return button(f'Option{i}', rt((0.5, 0.5), size=(170, 170), pos=((i - 2) * 200, 0)), 'meta_ui/option_frame', [], [
            node('Thumb', rt(size=(150, 150)), [image('', raycast=False, preserve=True)]),
            node('Chosen', stretch(-6), [image('meta_ui/option_chosen', sliced=True, raycast=False)], [
                node('Tick', rt((1, 1), size=(56, 56), pos=(-12, -12)), [image('meta_ui/check', raycast=False)])], active=False),
            node('ChosenVideo', stretch(-6), [image('meta_ui/option_chosen_video', sliced=True, raycast=False)], [
                node('Badge', rt((1, 1), size=(64, 50), pos=(-14, -12)), [image('meta_ui/video_badge', raycast=False)])], active=False)],
            extra=[{'type': 'UIDecorOptionButton', 'optionId': i, 'decorOptionPanel': p, 'thumb': b + '/Thumb', 'options': [b + '/Chosen', b + '/ChosenVideo']}])
    options = node('Options', rt(size=(660, 260)), [image('meta_ui/dialog', sliced=True)], [
        label('Hint', 'Pick a look', 30, rt((0.5, 1), size=(300, 40), pos=(0, -26)), BROWN, True)] + [option(i) for i in (1, 2, 3)])
    for o in options['children'][1:]:
        o['transform']['anchoredPosition'][1] = -22
    cancel = button('CancelButton', rt(size=(120, 120)), 'shell/button_red', [], [node('Icon', stretch(26), [image('shell/icon_close', raycast=False)])])
    save = button('SaveButton', rt(size=(120, 120)), 'shell/round_green', [], [node('Icon', stretch(24), [image('meta_ui/tick', raycast=False)])], sliced=False)
    return node('DecorOptionPanel', stretch(), [{'type': 'UIDecorOptionPanel', 'options': p + '/OptionsHolder/Options',
                                                 'cancelButton': p + '/CancelHolder/CancelButton', 'saveButton': p + '/SaveHolder/SaveButton',
                                                 'optionButtons': [f'{p}/OptionsHolder/Options/Option{i}' for i in (1, 2, 3)]}], [
        node('OptionsHolder', rt((0.5, 0), pivot=(0.5, 0), size=(660, 260), pos=(0, 190)), [], [options]),
        node('CancelHolder', rt((0.5, 0), size=(120, 120), pos=(-250, 110)), [], [cancel]),
        node('SaveHolder', rt((0.5, 0), size=(120, 120), pos=(250, 110)), [], [save])], active=False)


STORY = [
    'Grandma left you her old house on the hill. It has been empty for years...',
    'The rooms are dusty and the furniture is tired, but the house is full of memories.',
    'Solve puzzles to earn stars, spend them on tasks and bring the house back to life!',
]

HELP = [
    ('help_play', 'Play levels to earn stars'),
    ('book', 'Open the task book and spend stars on tasks'),
    ('check', 'Pick a look for every item and make the house yours'),
]


def story_panel():
    p = U + '/StoryPanel'
    return node('StoryPanel', stretch(), [{'type': 'UIStoryPanel', 'text': p + '/Box/Text', 'nextButton': p + '/Next',
                                           'skipTransform': p + '/Box/SkipHolder/Skip', 'texts': STORY}], [
        button('Next', stretch(), '', [], sliced=False),
        node('Box', rt((0.5, 0), pivot=(0.5, 0), size=(660, 330), pos=(0, 60)), [image('meta_ui/dialog', sliced=True, raycast=False)], [
            node('Portrait', rt((0, 1), size=(150, 150), pos=(90, 10)), [image('shell/bear', raycast=False)]),
            node('Name', rt((0, 1), pivot=(0, 0.5), size=(260, 60), pos=(170, -34)), [image('shell/pill', sliced=True, raycast=False)], [
                label('Label', 'Teddy', 32, stretch(), WHITE, True)]),
            node('Text', rt((0, 0), (1, 1), size=(-80, -120), pos=(0, -30)), [text('', 34, BROWN, False, 0), {'type': 'LetterByLetterLabel', 'lettersPerSecond': 40}]),
            node('SkipHolder', rt((1, 0), size=(56, 44), pos=(-60, 40)), [], [
                node('Skip', rt(size=(56, 44)), [image('meta_ui/arrow_down', raycast=False)], active=False)])])], active=False)


def help_panel():
    p = U + '/HelpPanel'
    items = [node(f'Item{i}', rt((0.5, 1), size=(560, 150), pos=(0, -200 - 170 * i)), [image('meta_ui/row_card', sliced=True, raycast=False)], [
        node('Icon', rt((0, 0.5), size=(110, 110), pos=(80, 0)), [image(('meta_ui/' if icon != 'star' else 'shell/') + icon, raycast=False)]),
        label('Text', words, 32, rt((0, 0.5), (1, 0.5), pivot=(0, 0.5), size=(-170, 130), pos=(150, 0)), BROWN, True, 3)])
             for i, (icon, words) in enumerate(HELP)]
    return node('HelpPanel', stretch(), [{'type': 'UIHelpPanel', 'tapToContinue': p + '/TapToContinue', 'items': [f'{p}/Card/Item{i}' for i in range(len(HELP))]}], [
        dim(alpha=0.7), card('Card', (640, 720), 'How to play', items, pos=(0, 60)),
        button('TapToContinue', stretch(), '', [(p, 'UIHelpPanel.TapToContinueClicked')], [
            label('Label', 'Tap to continue', 40, rt((0.5, 0), size=(600, 70), pos=(0, 150)), WHITE, True)], sliced=False)], active=False)


def bob(x, y):
    return {'type': 'TweenAnchorPositionYoYo', 'startValue': [x, y], 'endValue': [x, y + 24], 'duration': 0.5}


def tutorial_panel():
    p = U + '/TutorialPanel'
    return node('TutorialPanel', stretch(), [{'type': 'UITutorialPanel', 'taskBook': p + '/TaskBook', 'taskItem': p + '/TaskItem', 'play': p + '/Play'}], [
        node('TaskItem', stretch(), [{'type': 'SoftMaskCutout', 'raycastTarget': False, 'padding': 10, 'feather': 18}], active=False),
        node('TaskBook', rt((0, 0), size=(110, 130), pos=(190, 150)), [image('meta_ui/hand', raycast=False), bob(190, 150)], active=False),
        node('Play', rt((1, 0), size=(110, 130), pos=(-160, 150)), [image('meta_ui/hand', raycast=False), bob(-160, 150)], active=False)],
        active=False)


def popup(name, title, body, buttons, size=(600, 480)):
    return node(name, stretch(), [], [dim(), card('Card', size, title, [label('Message', body, 34, rt(size=(520, 200), pos=(0, 20)))] + buttons)], active=False)


# Messages and popups that answer the player (purchase outcomes, the last area done, too few
# stars, the free star) draw above every game canvas, the festival's (150) and the main scene's
# screens included; only the main scene's privacy popup, a start-up screen, draws above them.
POPUP_CANVAS = '/MetaUI/PopupCanvas'
POPUP_SORTING_ORDER = 300


def popups():
    cp = POPUP_CANVAS + '/CommonPopup'
    common = popup('CommonPopup', '', '', [button('Ok', rt((0.5, 0), size=(260, 100), pos=(0, 80)), 'shell/button_green', [(cp, 'UICommonPopup.Hide')],
                                                   [label('Label', 'Ok', 42, stretch(), WHITE, True)])])
    common['components'] = [{'type': 'UICommonPopup', 'titleTxt': cp + '/Card/Header/Title', 'descriptionTxt': cp + '/Card/Message'}]
    ns = POPUP_CANVAS + '/NotEnoughStarsPopup'
    stars = popup('NotEnoughStarsPopup', 'Need stars', 'You need more stars for this task.\nPlay a level to earn them!', [
        node('Star', rt((0.5, 1), size=(110, 110), pos=(0, -150)), [image('shell/star', raycast=False)]),
        button('PlayNow', rt((0.5, 0), size=(300, 100), pos=(0, 80)), 'shell/button_green', [(ns, 'UINotEnoughStarsPopup.PlayNowOnClick')],
               [label('Label', 'Play now', 42, stretch(), WHITE, True)]),
        button('Close', rt((1, 1), size=(90, 90), pos=(-16, -16)), 'shell/button_red', [(ns, 'UINotEnoughStarsPopup.Hide')],
               [node('Icon', stretch(20), [image('shell/icon_close', raycast=False)])], sliced=False)], size=(600, 560))
    stars['components'] = [{'type': 'UINotEnoughStarsPopup'}]
    stars['children'][1]['children'][1]['transform']['anchoredPosition'] = [0, -20]
    fb = POPUP_CANVAS + '/FreeBearScreen'
    bear = node('FreeBearScreen', stretch(), [{'type': 'UIFreeBearScreen', 'bearImage': fb + '/Bear', 'bearStartPos': fb + '/Start',
                                               'bearEndPos': U + '/HUDPanel/Stars/Icon', 'ease': 25}], [
        dim(alpha=0.7),
        node('Glow', rt(size=(560, 560), pos=(0, 60)), [image('shell/glow', raycast=False)]),
        label('Title', 'A free star!', 56, rt(size=(600, 90), pos=(0, 380)), WHITE, True),
        node('Start', rt(size=(10, 10), pos=(0, 60))),
        node('Bear', rt(size=(320, 320), pos=(0, 60)), [image('shell/bear', raycast=False)], [
            node('Star', rt((1, 0), size=(120, 120), pos=(-30, 30)), [image('shell/star', raycast=False)])])], active=False)
    return [common, stars, bear]


def tutorial_world():
    # The story's view of the house from outside, and the tour's three stops (world units).
    return node('Tutorial', {'position': [0, 0, 0]}, [{'type': 'TutorialHandler', 'mansionExterior': '/MetaUI/Tutorial/Exterior',
                                                       'storyPanel': U + '/StoryPanel',
                                                       'wayPoints': [f'/MetaUI/Tutorial/WayPoint{i}' for i in range(3)]},
                                                      {'type': 'StoryManager'}], [
        node('Exterior', {'position': [7.2, 0, 0], 'scale': [0.8, 0.8, 1]}, [{'type': 'SpriteRenderer', 'sprite': 'meta_ui/exterior', 'sortingOrder': 500}], active=False),
        node('WayPoint0', {'position': [7.2, 0, 0]}, [{'type': 'CameraWayPoint', 'Size': 6.4}]),
        node('WayPoint1', {'position': [14.4, 0, 0]}, [{'type': 'CameraWayPoint', 'Size': 6.4}]),
        node('WayPoint2', {'position': [0, 0, 0]}, [{'type': 'CameraWayPoint', 'Size': 6.4}])])


def write_root():
    messages = popups()
    canvas = node('UICanvas', rt(size=(0, 0)), [{'type': 'Canvas', 'sortingOrder': 50, 'referenceResolution': [720, 1280], 'matchWidthOrHeight': 0.5}], [
        main_panel(), hud(), bottom_panel(), decor_panel(), task_panel(), story_panel(), help_panel(), tutorial_panel()])
    popup_canvas = node('PopupCanvas', rt(size=(0, 0)), [{'type': 'Canvas', 'sortingOrder': POPUP_SORTING_ORDER,
                                                          'referenceResolution': [720, 1280], 'matchWidthOrHeight': 0.5}], messages)
    ui = {'type': 'UIManager'}
    for field, path in (('mainPanel', 'MainPanel'), ('hUDPanel', 'HUDPanel'), ('bottomPanel', 'BottomPanel'), ('taskPanel', 'TaskPanel'),
                        ('decorOptionPanel', 'DecorOptionPanel'), ('helpPanel', 'HelpPanel'), ('tutorialPanel', 'TutorialPanel'),
                        ('commonPopup', 'CommonPopup'), ('notEnoughStarsPopup', 'NotEnoughStarsPopup'), ('freeBearScreen', 'FreeBearScreen')):
        ui[field] = (POPUP_CANVAS if field in ('commonPopup', 'notEnoughStarsPopup', 'freeBearScreen') else U) + '/' + path
    write_prefab('MetaUI', node('MetaUI', {'position': [0, 0, 0]}, [ui], [canvas, popup_canvas, tutorial_world()]))


if __name__ == '__main__':
    write_art()
    write_rows()
    write_root()
