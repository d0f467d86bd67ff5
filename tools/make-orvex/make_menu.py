#!/usr/bin/env python3
"""Writes Orvex's two menu scenes into the orvex bundle.

    python3 tools/make-orvex/make_menu.py

Outputs (content/orvex/, the orvex bundle that the hub's Orvex button downloads):
    scenes/orvex_main_menu.json        "Orvex_MainMenu": the title over the airfield, the loading
                                       panel (the menu goes on to the level selection at once),
                                       the store buttons
    scenes/orvex_level_selection.json  "Orvex_LevelSelection": twelve level buttons (locked until
                                       unlocked), BACK (through the main menu, back here), the hub
                                       button, the loading panel

Both scenes stand on the same small stage: an island's runway at sunset with a cargo plane
on it. The pictures and sounds are the core content's, over which the bundle is mounted.
Python 3 standard library only; deterministic.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import obj, part, ref  # noqa: E402
from contentlib.files import write_json  # noqa: E402
from contentlib.ui import (BC, BL, DARK, MC, PANEL, TC, TL, TR, action, canvas, image, label,  # noqa: E402
                           link_notice, rect, text)

MAIN_MENU = "orvex/scenes/orvex_main_menu.json"
LEVEL_SELECTION = "orvex/scenes/orvex_level_selection.json"
CLICK = "sounds/button_click.wav"
DEVELOPER_PAGE = "https://orvex.example.org/games"
STORE_PAGE = "https://orvex.example.org/store/orvex"
LEVELS, PER_ROW = 12, 6

SKY_BLUE = [0.16, 0.5, 0.86, 1]
AMBER = [1, 0.66, 0.12, 1]
STEEL = [0.22, 0.3, 0.4, 0.96]
LOCKED = [0.36, 0.38, 0.44, 0.85]
NAVY = [0.03, 0.06, 0.12, 0.94]


def menu_button(name, caption, actions, anchor, pos, size, color, font=26, oid=None, shortcut=None,
                interactable=True, children=()):
    """A button with its caption last (a level button's badge comes before it)."""
    b = {"type": "Button", "onClick": actions, "pressedColor": [0.7, 0.7, 0.75, 1], "interactable": interactable,
         "disabledColor": LOCKED}
    if shortcut:
        b["shortcut"] = shortcut
    return obj(name, oid=oid, components=[rect(anchor, pos, size), image(color, PANEL), b],
               children=list(children) + [obj("Caption", components=[rect(stretch=True), text(caption, font)])])


def loading_panel(oid, tip):
    """The full-screen loading panel, hidden until a scene change starts."""
    return obj("LoadingDailog", oid=oid, active=False, components=[rect(stretch=True), image(NAVY)], children=[
        label("Title", "ORVEX", MC, (0, -70), (640, 130), 104, color=AMBER),
        label("Text", "LOADING...", MC, (0, 46), (600, 50), 32),
        label("Tip", tip, BC, (0, -40), (1100, 40), 22, color=[0.72, 0.82, 0.96, 1])])


def stage():
    """An island's runway at sunset, the sea round it and a cargo plane on the threshold."""
    plane = obj("CargoPlane", (0, 0, 6), (0, 200, 0), children=[
        part("Fuselage", "capsule", (0, 2.2, 0), (2.2, 7, 2.2), [0.86, 0.88, 0.9], rot=(90, 0, 0)),
        part("Wing", "box", (0, 2.9, 0.4), (18, 0.3, 2.6), [0.8, 0.82, 0.86]),
        part("Stripe", "box", (0, 2.2, 0), (2.26, 0.4, 11), AMBER[:3]),
        part("Tail", "box", (0, 4.4, -5.6), (0.3, 3, 2), [0.8, 0.82, 0.86]),
        part("TailWing", "box", (0, 3.2, -5.8), (6, 0.25, 1.6), [0.8, 0.82, 0.86]),
        part("EngineL", "cylinder", (-4.5, 2.3, 1.2), (1, 0.9, 1), [0.3, 0.32, 0.36], rot=(90, 0, 0)),
        part("EngineR", "cylinder", (4.5, 2.3, 1.2), (1, 0.9, 1), [0.3, 0.32, 0.36], rot=(90, 0, 0)),
        part("Wheels", "box", (0, 0.5, 0.5), (4, 1, 1), [0.1, 0.1, 0.12])])
    hills = [part("Hill%d" % i, "cone", (x, -1, z), (w, h, w), [0.3, 0.42, 0.3])
             for i, (x, z, w, h) in enumerate([(-70, 160, 90, 60), (10, 220, 130, 95), (95, 170, 80, 45)])]
    return [
        obj("Sun", rot=(14, -150, 0), components=[{"type": "Light", "color": [1, 0.8, 0.62], "intensity": 1.05,
                                                   "shadows": True, "shadowStrength": 0.55, "shadowDistance": 60}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.36, 0.36, 0.44], "fog": True,
                                 "fogColor": [0.8, 0.62, 0.52, 1], "fogStart": 80, "fogEnd": 420,
                                 "skyTopColor": [0.14, 0.26, 0.52], "skyHorizonColor": [0.96, 0.64, 0.42],
                                 "skyGroundColor": [0.22, 0.26, 0.32]}]),
        obj("Island", children=[
            part("Sea", "plane", (0, -1.6, 100), (60, 1, 60), [0.1, 0.32, 0.46]),
            part("Land", "box", (0, -0.5, 40), (120, 1, 160), [0.36, 0.5, 0.32]),
            part("Runway", "box", (0, 0.02, 40), (26, 0.06, 150), [0.2, 0.21, 0.23]),
            part("CentreLine", "box", (0, 0.06, 40), (0.6, 0.02, 140), [0.95, 0.95, 0.9], shadows=False),
            plane] + hills),
        obj("Main Camera", (-20, 4, -16), (4, 45, 0), components=[
            {"type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 600}, {"type": "AudioListener"}]),
    ]


def main_menu():
    notice, shows_notice = link_notice()
    menu = obj("MainMenu", oid="menu", components=[
        {"type": "Orvex_MainMenu", "LoadingDailog": ref("loading"), "startBtnSound": CLICK,
         "moreGamesUrl": DEVELOPER_PAGE, "rateUsUrl": STORE_PAGE},
        shows_notice,
        {"type": "AudioSource", "clip": CLICK, "playOnAwake": False, "volume": 0.9}])
    ui = canvas([
        label("Title", "ORVEX", TL, (60, 40), (520, 120), 110, "middleLeft", AMBER),
        label("Tagline", "PLANE TRANSPORT ROBOT", TL, (66, 150), (640, 40), 28, "middleLeft", [0.9, 0.94, 1, 1]),
        menu_button("MoreGamesButton", "MORE GAMES", [action("menu", "Orvex_MainMenu", "MoreGamesButton")], BL,
                    (60, -50), (260, 64), STEEL, 24),
        menu_button("RateUsButton", "RATE US", [action("menu", "Orvex_MainMenu", "RateUsButton")], BL, (340, -50),
                    (220, 64), STEEL, 24),
        loading_panel("loading", "Tip: the clock is your fuel. Buy fuel upgrades with coins for a longer flight."),
        # Shown for a moment when a store link cannot be opened.
        notice,
    ])
    return {"name": "Orvex_MainMenu", "objects": stage() + [menu, ui]}


def level_button(i):
    """Level i+1's button: locked (not interactable) until the selection unlocks it."""
    row, col = divmod(i, PER_ROW)
    return menu_button("Level%02d" % (i + 1), "%d" % (i + 1),
                       [action("selection", "Orvex_LevelSelection", "SelectLevel", i + 1)], MC,
                       (-450 + col * 180, -80 + row * 180), (150, 150), SKY_BLUE, 60, interactable=False,
                       children=[label("Word", "LEVEL", TC, (0, 8), (150, 26), 20, color=[0.85, 0.93, 1, 1])])


def level_selection():
    selection = obj("LevelSelection", oid="selection", components=[
        {"type": "Orvex_LevelSelection", "levels": ref("levels"), "LoadingDailog": ref("loading")},
        {"type": "SceneButton"},
        {"type": "AudioSource", "clip": CLICK, "playOnAwake": False, "volume": 0.9}])
    ui = canvas([
        obj("Shade", components=[rect(stretch=True), image([0.02, 0.03, 0.07, 0.45], raycast=False)]),
        label("Header", "SELECT LEVEL", TC, (0, 60), (700, 70), 52, color=AMBER),
        # Child i is level i+1's button: the selection makes the unlocked ones interactable.
        obj("Levels", oid="levels", components=[rect(MC, (0, 40), (1100, 360))],
            children=[level_button(i) for i in range(LEVELS)]),
        menu_button("BackButton", "BACK", [action("selection", "Orvex_LevelSelection", "BackButton")], BL,
                    (40, -40), (200, 64), STEEL, 26, shortcut="Pause"),
        # BACK loops through the main menu to this screen, so the hub has a button of its own.
        menu_button("HubButton", "HUB", [action("selection", "SceneButton", "LoadScene", "Main")], TR, (-40, 36),
                    (160, 60), DARK, 24, oid="hubButton"),
        loading_panel("loading", "Tip: every mission says what to do and which key to press."),
    ])
    return {"name": "Orvex_LevelSelection", "objects": stage() + [selection, ui]}


if __name__ == "__main__":
    write_json(MAIN_MENU, main_menu(), 5, script=__file__)
    write_json(LEVEL_SELECTION, level_selection(), 5, script=__file__)
