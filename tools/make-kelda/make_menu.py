#!/usr/bin/env python3
"""Writes Kelda's menu scene and the transformation clips of the kelda bundle.

    python3 tools/make-kelda/make_menu.py

Outputs (content/kelda/, the kelda bundle that the hub's Kelda button downloads):
    scenes/kelda_main_menu.json   "Kelda_MainMenu": the points line, the main screen over the
                                  looping transformation show, the level selection (4 pages of
                                  3 level buttons, 3 stars each, page arrows), the loading
                                  screen, the store buttons and the way back to the hub
    anim/kelda_*.json             the transformation figures' clips and controller

The show stands on a quay at dusk; the pictures, models and sounds are the core content's,
over which the bundle is mounted. Python 3 standard library only; deterministic.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import obj, part, ref  # noqa: E402
from contentlib.files import write_json  # noqa: E402
from contentlib.ui import (BC, BL, BR, DARK, GREEN, MC, ML, MR, PANEL, TC, TL, TR, WHITE, action, canvas,  # noqa: E402
                           image, label, link_notice, rect, text)
import kelda_figures  # noqa: E402

SCENE = "kelda/scenes/kelda_main_menu.json"
STAR = "controls/vont_star.png"
LEVEL_TILE = "controls/vont_panel.png"
CLICK, BACK = "sounds/button_click.wav", "sounds/button_back.wav"
DEVELOPER_PAGE = "https://kelda.example.org/games"
STORE_PAGE = "https://kelda.example.org/store/kelda"
LEVELS, PAGES, PER_PAGE = 12, 4, 3
SHOW_DELAY = 2.6  # seconds each figure stays on: the 1.8 s clip and a moment to look at the new form

TEAL = [0.1, 0.72, 0.74, 1]
ORANGE = [0.93, 0.62, 0.12, 1]
SLATE = [0.2, 0.28, 0.42, 0.96]
NAVY = [0.05, 0.08, 0.14, 0.9]


def menu_call(method, argument=None):
    return action("menu", "Kelda_MainMenu", method, argument)


def menu_button(name, caption, actions, anchor, pos, size=(300, 72), color=TEAL, font=28, oid=None, shortcut=None,
                interactable=True, first_children=()):
    """A button; `first_children` come before its caption (a level button's stars)."""
    b = {"type": "Button", "onClick": actions, "pressedColor": [0.7, 0.7, 0.75, 1], "interactable": interactable,
         "disabledColor": [0.4, 0.42, 0.48, 0.85]}
    if shortcut:
        b["shortcut"] = shortcut
    return obj(name, oid=oid, components=[rect(anchor, pos, size), image(color, PANEL), b],
               children=list(first_children) + [obj("Caption", components=[rect(stretch=True), text(caption, font)])])


def screen(name, oid, children, active=False, backdrop=None):
    comps = [rect(stretch=True)] + ([image(backdrop)] if backdrop else [])
    return obj(name, oid=oid, active=active, components=comps, children=children)


# The number keys 1, 2, 3 pick the first, second and third level of the page shown: they
# drive the virtual buttons "Select Weapon 1" to "3" (docs/input.md), and only the shown
# page's buttons are active, so each key taps one button.
PAGE_KEYS = ["Select Weapon %d" % (k + 1) for k in range(PER_PAGE)]


def level_button(i):
    """Level i+1: three stars first (the menu switches on as many as the level earned), then
    the number. Locked until the menu makes it interactable; its number key on the page taps it."""
    stars = [obj("Star%d" % k, active=False, components=[rect(BC, (x, -14), (46, 46)),
                                                          image(WHITE, STAR, raycast=False)])
             for k, x in enumerate([-54, 0, 54])]
    return menu_button("Level%02d" % (i + 1), "LEVEL %d" % (i + 1), [menu_call("OpenSelectedLevel", i + 1)], MC,
                       (-300 + (i % PER_PAGE) * 300, 0), (250, 250), [0.1, 0.42, 0.62, 0.96], 40,
                       oid="lvl%d" % i, interactable=False, shortcut=PAGE_KEYS[i % PER_PAGE],
                       first_children=stars)


def screens():
    main = screen("MainScreen", "scrMain", active=True, children=[
        label("Title", "KELDA", TL, (60, 40), (520, 120), 110, "middleLeft", TEAL),
        label("Tagline", "POLICE TRANSPORT ROBOT", TL, (66, 150), (640, 40), 28, "middleLeft", [0.85, 0.92, 1, 1]),
        menu_button("PlayButton", "PLAY", [menu_call("EnableLevelSelectionScreen")], ML, (60, 40), (340, 96),
                    GREEN, 44, shortcut="Jump"),
        menu_button("MoreGamesButton", "MORE GAMES", [menu_call("MoreGames")], BL, (60, -50), (260, 64), SLATE, 24),
        menu_button("RateUsButton", "RATE US", [menu_call("RateUs")], BL, (340, -50), (220, 64), SLATE, 24),
    ])
    pages = []
    for p in range(PAGES):
        pages.append(obj("Page%d" % p, active=p == 0, components=[rect(MC, (0, 20), (900, 260))],
                         children=[level_button(i) for i in range(p * PER_PAGE, (p + 1) * PER_PAGE)]))
    levels = screen("LevelSelection", "scrLevels", backdrop=[0.02, 0.03, 0.07, 0.55], children=[
        label("Header", "SELECT LEVEL", TC, (0, 96), (700, 70), 52, color=TEAL),
        obj("LevelPages", oid="levelPages", components=[rect(stretch=True)], children=pages),
        menu_button("PrevPage", "<", [menu_call("PrevPage")], ML, (40, 20), (90, 120), DARK, 56, oid="prevPage",
                    shortcut="Left"),
        menu_button("NextPage", ">", [menu_call("NextPage")], MR, (-40, 20), (90, 120), DARK, 56, oid="nextPage",
                    shortcut="Right"),
        menu_button("Back", "BACK", [menu_call("GoBackToMainMenu")], BL, (40, -40), (200, 64), SLATE, 26,
                    shortcut="Pause"),
        label("Keys", "KEYS   1 2 3: LEVEL    < >: PAGE    ESC: BACK", BC, (0, -60), (560, 36), 20,
              color=[0.75, 0.82, 0.95, 1]),
    ])
    loading = screen("LoadingScreen", "scrLoading", backdrop=[0.02, 0.03, 0.06, 1], children=[
        label("Title", "KELDA", MC, (0, -60), (600, 120), 96, color=TEAL),
        label("Text", "LOADING LEVEL...", MC, (0, 50), (600, 50), 30),
        label("Tip", "Tip: read the briefing; it names the button for every step.", BC, (0, -40), (1000, 40), 22,
              color=[0.7, 0.8, 0.95, 1])])
    return main, levels, loading


def menu_canvas(notice):
    main, levels, loading = screens()
    return canvas([
        obj("Vignette", components=[rect(stretch=True), image([0, 0, 0, 0.12], raycast=False)]),
        main, levels, loading,
        # The points line, over every screen.
        obj("PointsFrame", components=[rect(TR, (-40, 36), (300, 64)), image(NAVY, PANEL, raycast=False)], children=[
            obj("Points", oid="points", components=[rect(stretch=True), text("POINTS: 0", 30, color=ORANGE)])]),
        # Back to the hub, always there under the points.
        menu_button("BackButton", "HUB", [action("menu", "SceneButton", "LoadScene", "Main")], TR, (-40, 112),
                    (140, 54), SLATE, 22, oid="hubButton"),
        # Shown for a moment when a store link cannot be opened.
        notice,
    ])


def quay():
    """The show's stage: a quay edge at dusk, the sea, a crane and warehouses behind."""
    crane = obj("Crane", (9, 0, 16), children=[
        part("LegL", "box", (-3, 7, 0), (0.6, 14, 0.6), ORANGE[:3]), part("LegR", "box", (3, 7, 0), (0.6, 14, 0.6), ORANGE[:3]),
        part("Beam", "box", (0, 14.3, -4), (7.2, 0.8, 22), ORANGE[:3]),
        part("Cab", "box", (0, 12.8, 2), (2.4, 2, 2.4), [0.2, 0.22, 0.26])])
    sheds = [part("Shed%d" % i, "box", (x, h / 2, 26), (w, h, 10), c) for i, (x, w, h, c) in enumerate([
        (-18, 14, 8, [0.32, 0.36, 0.42]), (-3, 12, 10, [0.42, 0.3, 0.26]), (22, 12, 7, [0.3, 0.38, 0.34])])]
    bollards = [part("Bollard%d" % i, "cylinder", (x, 0.35, -4.2), (0.35, 0.35, 0.35), [0.15, 0.15, 0.17])
                for i, x in enumerate([-8, -3, 3, 8])]
    return [
        obj("Sun", rot=(18, -40, 0), components=[{"type": "Light", "color": [1, 0.78, 0.6], "intensity": 1.0,
                                                  "shadows": True, "shadowStrength": 0.6, "shadowDistance": 40}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.34, 0.34, 0.42], "fog": True,
                                 "fogColor": [0.46, 0.4, 0.46, 1], "fogStart": 30, "fogEnd": 140,
                                 "skyTopColor": [0.12, 0.18, 0.36], "skyHorizonColor": [0.9, 0.56, 0.4],
                                 "skyGroundColor": [0.2, 0.2, 0.26]}]),
        obj("Quay", children=[
            part("Stone", "box", (0, -0.5, 10), (60, 1, 30), [0.55, 0.54, 0.52]),
            part("Edge", "box", (0, 0.02, -4.6), (60, 0.06, 0.4), [0.95, 0.75, 0.15], shadows=False),
            part("Sea", "plane", (0, -1.6, -40), (20, 1, 7), [0.12, 0.3, 0.42]),
            part("Podium", "cylinder", (0, 0.12, 2), (7, 0.12, 7), [0.14, 0.16, 0.2]),
            part("Rim", "cylinder", (0, 0.25, 2), (7.3, 0.01, 7.3), TEAL[:3], shadows=False),
            crane] + sheds + bollards),
    ]


def show():
    """The looping show: each figure in turn, its trigger named like it."""
    figures = []
    for trigger, start, _, _ in kelda_figures.FIGURES:
        f = kelda_figures.figure(trigger, start, kelda_figures.tint_of(trigger), oid="show" + trigger)
        f["position"] = [0, 0.25, 2]
        f["rotation"] = [0, 200, 0]
        figures.append(f)
    return obj("RoboTransformations", (0, 0, 0), oid="show", active=False, components=[
        {"type": "Kelda_MainMenuTransformation", "robotTransform": [ref("show" + f[0]) for f in kelda_figures.FIGURES],
         "delayTransform": [SHOW_DELAY] * len(kelda_figures.FIGURES)}], children=figures)


def main_menu():
    notice, shows_notice = link_notice()
    camera = obj("Main Camera", (-4.5, 3.4, -6.5), (14, 32, 0), components=[
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 300}, {"type": "AudioListener"}])
    menu = obj("Menu", oid="menu", components=[
        {"type": "Kelda_MainMenu", "levelBtns": [ref("lvl%d" % i) for i in range(LEVELS)],
         "mainMenuScreens": [ref("scrMain"), ref("scrLevels"), ref("scrLoading")], "levelPages": ref("levelPages"),
         "prevPageBtn": ref("prevPage"), "nextPageBtn": ref("nextPage"), "rewardTxt": ref("points"),
         "roboTransformations": ref("show"), "_audioClip": [CLICK, BACK], "moreGamesUrl": DEVELOPER_PAGE,
         "rateUsUrl": STORE_PAGE},
        {"type": "SceneButton"},
        shows_notice,
        {"type": "AudioSource", "clip": CLICK, "playOnAwake": False, "volume": 0.9}])
    return {"name": "Kelda_MainMenu", "objects": quay() + [camera, show(), menu, menu_canvas(notice)]}


if __name__ == "__main__":
    kelda_figures.write_clips(__file__)
    write_json(SCENE, main_menu(), 5, script=__file__)
