"""Canvas pieces every game's menus and HUDs are built from: rectangles, images, texts,
buttons that call a behaviour, on-screen hold buttons and joysticks, panels and bars.

    from contentlib.ui import MC, button, action, label
    b = button("Play", "PLAY", [action("menu", "Kelda_MainMenu", "EnableLevelSelectionScreen")], MC, (0, 40))

Panel pictures named in tools/art/icons.py's NINE_SLICE are drawn nine-sliced.
"""
import os
import sys

from .build import obj, ref

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))
from icons import NINE_SLICE  # noqa: E402

ROUND = "controls/vont_round.png"
PANEL = "controls/vont_panel.png"
JOY_BASE = "controls/joystick_base.png"
JOY_KNOB = "controls/joystick_knob.png"

BLUE = [0.12, 0.36, 0.85, 0.92]
DARK = [0.04, 0.06, 0.1, 0.82]
GOLD = [1, 0.78, 0.15, 1]
RED = [0.86, 0.18, 0.16, 0.95]
GREEN = [0.18, 0.72, 0.3, 0.95]
WHITE = [1, 1, 1, 1]

# Anchor presets: (anchor, pivot)
TL, TC, TR = [0, 0], [0.5, 0], [1, 0]
ML, MC, MR = [0, 0.5], [0.5, 0.5], [1, 0.5]
BL, BC, BR = [0, 1], [0.5, 1], [1, 1]


def rect(anchor=MC, pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0],
                "size": [0, 0]}
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
            "position": list(pos), "size": list(size)}


def image(color=WHITE, sprite=None, raycast=True):
    """An image; panel pictures are drawn nine-sliced with their border."""
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        border = NINE_SLICE.get(os.path.basename(sprite))
        if border:
            c["border"] = border
    return c


def text(t, size=24, align="middleCenter", color=WHITE):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": list(color), "wrap": True}


def label(name, t, anchor=MC, pos=(0, 0), size=(200, 40), font=24, align="middleCenter", color=WHITE, oid=None):
    return obj(name, oid=oid, components=[rect(anchor, pos, size), text(t, font, align, color)])


def action(target, component, method, argument=None):
    a = {"target": ref(target), "component": component, "method": method}
    if argument is not None:
        a["argument"] = argument
    return a


def button(name, caption, actions, anchor=MC, pos=(0, 0), size=(220, 64), color=BLUE, sprite=PANEL, font=26,
           shortcut=None, oid=None, active=True):
    b = {"type": "Button", "onClick": actions, "pressedColor": [0.7, 0.7, 0.75, 1]}
    if shortcut:
        b["shortcut"] = shortcut
    return obj(name, oid=oid, active=active, components=[rect(anchor, pos, size), image(color, sprite), b],
               children=[obj("Caption", components=[rect(stretch=True), text(caption, font)])])


def hold_button(name, caption, virtual, anchor, pos, size=(120, 120), axis=None, value=1, color=BLUE, oid=None,
                active=True, sprite=ROUND, font=22):
    """An on-screen control button: holds a virtual button (and an axis) while pressed."""
    c = {"type": "OnScreenButton", "rectFromUi": True, "button": virtual}
    if axis:
        c["axis"] = axis
        c["axisValue"] = value
    return obj(name, oid=oid, active=active, components=[rect(anchor, pos, size), image(color, sprite), c],
               children=[obj("Caption", components=[rect(stretch=True), text(caption, font)])])


def joystick(name, oid, knob_id, anchor=BL, pos=(60, -50), size=(230, 230)):
    return obj(name, oid=oid, components=[
        rect(anchor, pos, size), image([1, 1, 1, 0.85], JOY_BASE),
        {"type": "OnScreenJoystick", "rectFromUi": True, "knob": ref(knob_id)}],
        children=[obj("Knob", oid=knob_id, components=[rect(MC, (0, 0), (96, 96)),
                                                       image([0.75, 0.88, 1, 1], JOY_KNOB, raycast=False)])])


def panel(name, oid, children, color=DARK, active=True):
    return obj(name, oid=oid, active=active, components=[rect(stretch=True), image(color, raycast=True)],
               children=children)


def layer(name, oid=None, children=None, active=True):
    """A full-screen group that catches no pointers itself."""
    return obj(name, oid=oid, active=active, components=[rect(stretch=True)], children=children)


def steer_set(name, oid):
    """A car's or bike's touch controls: steering arrows at the left, pedals and handbrake at the right."""
    return layer(name, oid, active=False, children=[
        hold_button("SteerLeft", "<", "Left", BL, (40, -50), (130, 130), "Horizontal", -1, font=48),
        hold_button("SteerRight", ">", "Right", BL, (190, -50), (130, 130), "Horizontal", 1, font=48),
        hold_button("Brake", "BRAKE", "Back", BR, (-190, -50), (130, 130), "Vertical", -1, RED),
        hold_button("Gas", "GAS", "Forward", BR, (-40, -50), (130, 170), "Vertical", 1, GREEN),
        hold_button("Handbrake", "HAND", "Handbrake", BR, (-190, -200), (110, 80), color=DARK, sprite=PANEL),
    ])


def bar(name, oid, anchor, pos, size, fill, max_value=1.0, value=1.0):
    return obj(name, oid=oid, components=[rect(anchor, pos, size), {
        "type": "Slider", "minValue": 0, "maxValue": max_value, "value": value, "interactable": False,
        "backgroundColor": [0.05, 0.05, 0.08, 0.75], "fillColor": list(fill), "handleColor": [0, 0, 0, 0]}])


def minimap(picture, area, reach, size=200):
    """The HUD's map (its object id "minimap"): a square `size` wide showing the map's picture (covering
    world `area` x0, z0, x1, z1, north up) turned with the player, `reach` metres from the middle to the
    edge; markers further off sit on the edge."""
    return obj("Minimap", oid="minimap", components=[
        rect(MC, (0, 0), (size, size)), image([1, 1, 1, 0.95], picture, raycast=False),
        {"type": "Minimap", "range": reach, "rotateWithTarget": True, "clampToEdge": True, "mapImage": ref("minimap"),
         "mapArea": list(area)}])


def canvas(children):
    """The screen-space canvas at the games' reference size."""
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}],
               children=children)


def boxed(name, oid, title, icon, text_id, close_caption, close_action):
    """A briefing box: a header, a badge with `icon`, the text `text_id` that the UI types into
    (with its typing tick), and a button that runs `close_action`."""
    return obj(name, oid=oid, active=False, children=[
        obj("Shade", components=[rect(stretch=True), image([0, 0, 0, 0.45])]),
        obj("Box", components=[rect(MC, (0, -10), (820, 400)), image([0.05, 0.09, 0.16, 0.94], PANEL)], children=[
            obj("Header", components=[rect(TC, (0, 0), (820, 64)), image([0.12, 0.36, 0.85, 1], PANEL)], children=[
                obj("Title", components=[rect(stretch=True), text(title, 30, color=WHITE)])]),
            obj("Badge", components=[rect(TL, (24, 84), (86, 86)), image(GOLD, ROUND, raycast=False)], children=[
                obj("Icon", components=[rect(MC, (0, 0), (64, 64)), image(WHITE, icon, raycast=False)])]),
            obj("Text", oid=text_id, components=[rect(TL, (130, 84), (660, 230)),
                                                 text("", 25, "upperLeft", [0.93, 0.95, 1, 1]),
                                                 {"type": "AudioSource", "clip": "sounds/typing_tick.wav",
                                                  "volume": 0.35, "playOnAwake": False}]),
            button("Close", close_caption, [close_action], BC, (0, -22), (260, 62), GREEN, shortcut="Jump"),
        ])])


def end_panel(name, oid, title, color, buttons, extra=()):
    """A card over a shade with a coloured ribbon: the pause, win and lose panels."""
    return panel(name, oid, active=True, color=[0, 0, 0, 0.55], children=[
        obj("Card", components=[rect(MC, (0, 0), (640, 420)), image([0.05, 0.08, 0.14, 0.96], PANEL)], children=[
            obj("Ribbon", components=[rect(TC, (0, -30), (700, 90)), image(color, PANEL)], children=[
                obj("Title", components=[rect(stretch=True), text(title, 40)])]),
            *extra, *buttons])])


def stars(sprite, name="Stars", active=True):
    """Three stars, the middle one larger and higher."""
    return obj(name, components=[rect(MC, (0, -92), (300, 90))], children=[
        obj("Star%d" % i, active=active, components=[rect(MC, pos, (size, size)), image(WHITE, sprite, raycast=False)])
        for i, (pos, size) in enumerate([((-92, 8), 72), ((0, -4), 92), ((92, 8), 72)])])


def link_notice(oid="linkFailed"):
    """What a menu shows for a moment when a store or policy link cannot be opened (no web
    browser): the hidden panel, for the bottom of the canvas, and the LinkNotice that shows it,
    for the object whose behaviour opens the links."""
    notice = obj("LinkFailed", oid=oid, active=False,
                 components=[rect(BC, (0, -150), (560, 96)), image(DARK, PANEL, raycast=False)], children=[
                     label("Heading", "The link could not be opened", TC, (0, 14), (520, 40), 26),
                     label("Body", "No web browser was found on this device.", TC, (0, 54), (520, 30), 19,
                           color=[0.75, 0.8, 0.9, 1])])
    return notice, {"type": "LinkNotice", "panel": ref(oid)}
