#!/usr/bin/env python3
"""Writes Vont's menu and splash scenes of the main bundle.

    python3 tools/make-vont/make_menu.py

Outputs (content/main/, the main bundle, where the hub's Vont buttons find them):
    scenes/vont_splash.json      "Vont_Splash": the 6 s splash (StartNextScene) that opens the menu
    scenes/vont_main_menu.json   "Vont_MainMenu": main, level-selection, mode-selection and loading screens
    textures/vont_*.png, sounds/button_*.wav   the pictures and sounds they use (bundle assets)

The menus stand in front of a showroom: the police robot and its patrol car on a turntable
podium in a night street, built inline from the vehicle templates' meshes (a bundle scene
cannot copy the templates of the core content). Python 3 standard library only.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_vont  # noqa: E402
from hud import BC, BL, BR, MC, ML, MR, TC, TL, TR, WHITE, action, image, label, rect, text  # noqa: E402
from vontlib import CONTENT, obj, part, ref, visual, write_json  # noqa: E402

MAIN = os.path.join(CONTENT, "main")
TEX = "textures/"
ROUND, PANEL = TEX + "vont_round.png", TEX + "vont_panel.png"
LEVEL, TICK, PADLOCK = TEX + "vont_level.png", TEX + "vont_tick.png", TEX + "vont_padlock.png"
CLICK, BACK = "sounds/button_click.wav", "sounds/button_back.wav"
DEVELOPER_PAGE = "https://vont.example.org/games"
STORE_PAGE = "https://vont.example.org/store/vont"

GOLD = [1, 0.8, 0.2, 1]
BLUE = [0.12, 0.36, 0.85, 0.95]
DARK = [0.05, 0.07, 0.12, 0.88]
SLATE = [0.2, 0.28, 0.46, 0.96]  # the secondary buttons: clear of the dark street behind them


def write_main(rel, data):
    write_json(os.path.join("main", rel), data, 5, script=__file__)


def assets():
    os.makedirs(os.path.join(MAIN, "textures"), exist_ok=True)
    os.makedirs(os.path.join(MAIN, "sounds"), exist_ok=True)
    for name in ["vont_round.png", "vont_panel.png"]:
        shutil.copyfile(os.path.join(CONTENT, "controls", name), os.path.join(MAIN, "textures", name))
    for name in ["button_click.wav", "button_back.wav"]:
        shutil.copyfile(os.path.join(CONTENT, "sounds", name), os.path.join(MAIN, "sounds", name))
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
    import icons  # the panel, level tile, tick and padlock
    icons.main()


def showroom():
    """The podium with the robot and the patrol car, a street behind, the orbiting camera."""
    car = visual(make_vont.police_car())
    car.pop("active", None)
    car["position"] = [1.6, 0.45, 0.4]
    car["rotation"] = [0, 215, 0]
    robot = visual(make_vont.robot())
    robot.pop("active", None)
    robot["position"] = [-1.5, 0.3, -0.3]
    robot["rotation"] = [0, 160, 0]
    robot["scale"] = [1.25, 1.25, 1.25]
    blocks = []
    for i, (x, z, w, h, d, c) in enumerate([
            (-16, 18, 10, 22, 8, [0.2, 0.24, 0.34]), (-4, 24, 9, 34, 9, [0.16, 0.2, 0.3]),
            (8, 20, 11, 26, 8, [0.22, 0.22, 0.3]), (20, 16, 8, 16, 8, [0.25, 0.28, 0.36]),
            (-26, 8, 8, 12, 10, [0.2, 0.22, 0.28]), (28, 4, 9, 20, 10, [0.18, 0.2, 0.28])]):
        blocks.append(part("Block%d" % i, "box", (x, h / 2, z), (w, h, d), c))
        for k in range(int(h // 4)):
            blocks.append(part("Windows%d_%d" % (i, k), "box", (x, 2.5 + k * 4, z - d / 2 - 0.05), (w * 0.8, 1.1, 0.1),
                               [1, 0.85, 0.45] if (i + k) % 3 else [0.5, 0.7, 1], shadows=False))
    podium = obj("Podium", children=[
        part("Base", "cylinder", (0, 0.15, 0), (8, 0.15, 8), [0.12, 0.13, 0.17]),
        part("Rim", "cylinder", (0, 0.305, 0), (8.3, 0.01, 8.3), [0.1, 0.3, 0.7], shadows=False),
        part("Top", "cylinder", (0, 0.31, 0), (7.6, 0.01, 7.6), [0.14, 0.15, 0.2], shadows=False),
        obj("Turntable", children=[car, robot])])
    lamps = [part("LampPost%d" % i, "cylinder", (x, 3, 6), (0.15, 3, 0.15), [0.3, 0.3, 0.32]) for i, x in
             enumerate([-9, 9])]
    lamps += [part("Lamp%d" % i, "sphere", (x, 6.1, 6), (0.6, 0.4, 0.6), [1, 0.9, 0.6], shadows=False) for i, x in
              enumerate([-9, 9])]
    return [
        obj("Sun", rot=(35, -30, 0), components=[{"type": "Light", "color": [0.8, 0.85, 1], "intensity": 0.95,
                                                  "shadows": True, "shadowStrength": 0.7, "shadowDistance": 40}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.3, 0.32, 0.42], "fog": True,
                                 "fogColor": [0.1, 0.13, 0.22, 1], "fogStart": 25, "fogEnd": 90,
                                 "skyTopColor": [0.03, 0.05, 0.14], "skyHorizonColor": [0.2, 0.25, 0.45],
                                 "skyGroundColor": [0.08, 0.08, 0.12]}]),
        obj("Street", children=[part("Ground", "plane", (0, 0, 0), (12, 1, 12), [0.16, 0.17, 0.2]),
                                part("Road", "box", (0, 0.01, 8), (120, 0.02, 9), [0.08, 0.08, 0.1]),
                                part("Line", "box", (0, 0.03, 8), (120, 0.01, 0.25), [1, 0.8, 0.2],
                                     shadows=False)] + blocks + lamps),
        dict(podium, id="podium"),
    ]


def orbit_camera(distance=9.5):
    return obj("Main Camera", (0, 3, -distance), (12, 0, 0), components=[
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 300},
        {"type": "AudioListener"},
        {"type": "Vont_CameraRotate", "targetObject": ref("podium"), "targetOffset": [0, -1.3, 0],
         "averageDistance": distance, "maxDistance": 16, "minDistance": 5, "yMinLimit": 4, "yMaxLimit": 40,
         "rotateOnOff": 0.5, "xDeg": 200, "yDeg": 9}])


def menu_button(name, caption, actions, anchor, pos, size=(300, 72), color=BLUE, sprite=PANEL, font=28, oid=None,
                shortcut=None, interactable=True, disabled_sprite=None, marks=()):
    b = {"type": "Button", "onClick": actions, "pressedColor": [0.7, 0.7, 0.75, 1], "interactable": interactable,
         "disabledColor": [0.45, 0.45, 0.5, 0.9]}
    if shortcut:
        b["shortcut"] = shortcut
    if disabled_sprite:
        b["disabledSprite"] = disabled_sprite
    return obj(name, oid=oid, components=[rect(anchor, pos, size), image(color, sprite), b],
               children=[obj("Label", components=[rect(stretch=True), text(caption, font)])] + list(marks))


def level_marks():
    """A level tile's corner badges, shown by Vont_MainMenu: "Lock" while locked, "Done" once won."""
    return [obj("Lock", components=[rect(BR, (-6, -6), (40, 40)), image(WHITE, PADLOCK, raycast=False)]),
            obj("Done", active=False, components=[rect(TR, (8, -8), (44, 44)), image(WHITE, TICK, raycast=False)])]


def menu_call(method, argument=None):
    return action("menu", "Vont_MainMenu", method, argument)


def scene_call(scene):
    return action("menu", "SceneButton", "LoadScene", scene)


def screen(name, oid, children, active=True, backdrop=None):
    comps = [rect(stretch=True)]
    if backdrop:
        comps.append(image(backdrop))
    return obj(name, oid=oid, active=active, components=comps, children=children)


def title(sub="POLICE ROBOT MISSIONS"):
    return [label("Title", "VONT", TL, (60, 40), (520, 120), 110, "middleLeft", GOLD),
            label("Tagline", sub, TL, (66, 150), (600, 40), 28, "middleLeft", [0.85, 0.92, 1, 1])]


def main_menu():
    main = screen("MainScreen", "scrMain", title() + [
        obj("PointsFrame", components=[rect(TR, (-40, 36), (300, 64)), image(DARK, PANEL, raycast=False)], children=[
            obj("Points", oid="points", components=[rect(stretch=True), text("POINTS: 0", 30, color=GOLD)])]),
        menu_button("PlayButton", "PLAY", [menu_call("EnableModeSelection")], ML, (60, 40), (340, 96),
                    [0.15, 0.65, 0.3, 0.95], font=44, shortcut="Jump"),
        menu_button("MoreGamesButton", "MORE GAMES", [menu_call("MoreGames")], BL, (60, -50), (260, 64), SLATE,
                    font=24),
        menu_button("RateUsButton", "RATE US", [menu_call("RateUs")], BL, (340, -50), (220, 64), SLATE, font=24),
    ])
    grid = []
    for i in range(15):
        row, col = divmod(i, 5)
        grid.append(menu_button("Level%02d" % (i + 1), str(i + 1), [menu_call("OpenSelectedLevel", i + 1)], TL,
                                (40 + col * 150, 30 + row * 140), (124, 118), [0.15, 0.4, 0.9, 1], LEVEL, 44,
                                oid="lvl%d" % i, interactable=False, marks=level_marks()))
    levels = screen("LevelSelection", "scrLevels", active=False, backdrop=[0.02, 0.03, 0.07, 0.55], children=[
        label("Header", "SELECT MISSION", TC, (0, 40), (700, 70), 52, color=GOLD),
        obj("Grid", components=[rect(MC, (0, 40), (760, 440))], children=grid),
        menu_button("Back", "BACK", [menu_call("GoBackToMainMenu")], BL, (40, -40), (200, 64), SLATE, font=26,
                    shortcut="Pause"),
    ])
    card = lambda name, caption, sub, actions, pos, color: obj(name, components=[
        rect(MC, pos, (380, 300)), image(color, PANEL), {"type": "Button", "onClick": actions,
                                                         "pressedColor": [0.7, 0.7, 0.75, 1]}], children=[
        label("Title", caption, TC, (0, 40), (360, 70), 46),
        label("Sub", sub, TC, (0, 130), (330, 110), 24, color=[0.9, 0.95, 1, 1])])
    modes = screen("ModeSelection", "scrModes", active=False, backdrop=[0.02, 0.03, 0.07, 0.55], children=[
        label("Header", "SELECT MODE", TC, (0, 40), (700, 70), 52, color=GOLD),
        card("MissionsCard", "MISSIONS", "Fifteen police missions across the city", [menu_call("EnableLevelSelectionScreen")],
             (-220, 20), [0.12, 0.36, 0.85, 0.95]),
        card("FreeRoamCard", "FREE ROAM", "The open city: coins, pickups and chases", [menu_call("OpenFreeRoam")],
             (220, 20), [0.85, 0.45, 0.1, 0.95]),
        menu_button("Back", "BACK", [menu_call("GoBackToMainMenu")], BL, (40, -40), (200, 64), SLATE, font=26,
                    shortcut="Pause"),
    ])
    loading = screen("LoadingScreen", "scrLoading", active=False, backdrop=[0.02, 0.03, 0.06, 1], children=[
        label("Title", "VONT", MC, (0, -60), (600, 120), 96, color=GOLD),
        label("Text", "LOADING MISSION...", MC, (0, 50), (600, 50), 30),
        label("Tip", "Tip: press T (or X on a controller) to transform when the TRANSFORM button shows.", BC,
              (0, -40), (1000, 40), 22, color=[0.7, 0.8, 0.95, 1])])
    canvas = obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}], children=[
        obj("Vignette", components=[rect(stretch=True), image([0, 0, 0, 0.15], raycast=False)]),
        main, levels, modes, loading,
        # Back to the hub: always there, top right of the title.
        menu_button("BackButton", "HUB", [scene_call("MainMenu")], TR, (-40, 120), (140, 54), SLATE, font=22),
        # Shown for a moment when a store link cannot be opened (LinkNotice).
        obj("LinkFailed", oid="linkFailed", active=False,
            components=[rect(BC, (0, -150), (560, 96)), image(DARK, PANEL, raycast=False)], children=[
                label("Heading", "The link could not be opened", TC, (0, 14), (520, 40), 26),
                label("Body", "No web browser was found on this device.", TC, (0, 54), (520, 30), 19,
                      color=[0.75, 0.8, 0.9, 1])]),
    ])
    menu = obj("Menu", oid="menu", components=[
        {"type": "Vont_MainMenu", "levelBtns": [ref("lvl%d" % i) for i in range(15)],
         "mainMenuScreens": [ref("scrMain"), ref("scrLevels"), ref("scrModes"), ref("scrLoading")],
         "_audioClip": [CLICK, BACK], "rewardTxt": ref("points"), "moreGamesUrl": DEVELOPER_PAGE,
         "rateUsUrl": STORE_PAGE},
        {"type": "SceneButton"},
        {"type": "LinkNotice", "panel": ref("linkFailed")},
        {"type": "AudioSource", "clip": CLICK, "playOnAwake": False, "volume": 0.9}])
    return {"name": "Vont_MainMenu", "objects": showroom() + [orbit_camera(), menu, canvas]}


def splash():
    canvas = obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}], children=[
        obj("Shade", components=[rect(stretch=True), image([0, 0, 0, 0.25], raycast=False)]),
        label("Title", "VONT", MC, (0, -200), (800, 160), 150, color=GOLD),
        label("Tagline", "POLICE ROBOT MISSIONS", MC, (0, -100), (800, 50), 34),
        obj("Bar", components=[rect(BC, (0, -70), (520, 16)), image([0.1, 0.12, 0.2, 0.9], PANEL, raycast=False)],
            children=[obj("Fill", components=[rect(stretch=True), {
                "type": "Image", "color": [0.2, 0.6, 1, 1], "fillMethod": "horizontal", "fillAmount": 1,
                "raycastTarget": False}])]),
        label("Loading", "Getting the city ready...", BC, (0, -100), (800, 40), 24, color=[0.8, 0.88, 1, 1])])
    return {"name": "Vont_Splash", "objects": showroom() + [
        orbit_camera(8.5), obj("Splash", components=[{"type": "StartNextScene", "mPlaySceneInSeconds": 6}]), canvas]}


if __name__ == "__main__":
    assets()
    write_main("scenes/vont_main_menu.json", main_menu())
    write_main("scenes/vont_splash.json", splash())
