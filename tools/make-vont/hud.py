"""The in-level canvas of "Vont_GamePlay": HUD, the four control sets, boxes and panels."""
import os
import sys

from vontlib import obj, ref

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from icons import NINE_SLICE  # noqa: E402

ROUND = "controls/vont_round.png"
RING = "controls/vont_ring.png"
PANEL = "controls/vont_panel.png"
CROSS = "controls/vont_crosshair.png"
HIT_MARK = "controls/vont_hit_mark.png"
GLOW = "controls/vont_glow.png"
EDGE_GLOW = "controls/vont_edge_glow.png"
STAR = "controls/vont_star.png"
BRIEFING = "controls/vont_briefing.png"
STORY = "controls/vont_story.png"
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


def ui(name, caption, **kw):
    return button(name, caption, [action("manager", "Vont_UIManager", name if "method" not in kw else kw.pop("method"))],
                  **kw)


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


def boxed(name, oid, title, icon, text_id, close_caption, close_method):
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
            button("Close", close_caption, [action("manager", "Vont_UIManager", close_method)], BC, (0, -22),
                   (260, 62), GREEN, shortcut="Jump"),
        ])])


def bar(name, oid, anchor, pos, size, fill, max_value=1.0, value=1.0):
    return obj(name, oid=oid, components=[rect(anchor, pos, size), {
        "type": "Slider", "minValue": 0, "maxValue": max_value, "value": value, "interactable": False,
        "backgroundColor": [0.05, 0.05, 0.08, 0.75], "fillColor": list(fill), "handleColor": [0, 0, 0, 0]}])


def combat_feedback():
    """The hit mark on the crosshair and the pointer toward whoever hurt the player."""
    return layer("CombatFeedback", children=[
        obj("HitMarker", components=[rect(stretch=True), {"type": "HitMarker", "mark": ref("hitMark")}], children=[
            obj("Mark", oid="hitMark", active=False,
                components=[rect(MC, (0, 0), (72, 72)), image(WHITE, HIT_MARK, raycast=False)])]),
        obj("DamageDirection", components=[rect(stretch=True), {"type": "DamageDirection", "pointer": ref("hurtPointer"),
                                                                 "flash": ref("hurtFlash")}], children=[
            obj("Flash", oid="hurtFlash", active=False,
                components=[rect(stretch=True), image([0.9, 0.05, 0.05, 0.45], EDGE_GLOW, raycast=False)]),
            obj("Pointer", oid="hurtPointer", active=False,
                components=[rect(MC, (0, 0), (120, 120)), image([1, 0.1, 0.08, 0.9], GLOW, raycast=False)])]),
    ])


def gameplay():
    return layer("Gameplay", "pnlGameplay", [
        combat_feedback(),
        # Health, top left.
        obj("HealthFrame", components=[rect(TL, (24, 22), (340, 66)), image(DARK, PANEL, raycast=False)], children=[
            label("Label", "HEALTH", TL, (14, 4), (150, 22), 17, "middleLeft", [0.7, 0.9, 1, 1]),
            bar("HealthBar", "healthBar", TL, (14, 20), (312, 44), [0.25, 0.85, 0.35, 1], 100, 100)]),
        # Level caption and timer, top centre.
        obj("LevelCaption", oid="levelCaption", active=False,
            components=[rect(TC, (0, 16), (300, 50)), image(DARK, PANEL, raycast=False)],
            children=[obj("Text", oid="levelCaptionText", components=[rect(stretch=True), text("Level 1", 30, color=GOLD)])]),
        obj("TimerFrame", components=[rect(TC, (0, 74), (420, 36)), image(DARK, PANEL, raycast=False)], children=[
            label("Label", "TIME", ML, (12, 0), (70, 24), 17, "middleLeft", [0.7, 0.9, 1, 1]),
            bar("TimerBar", "timerBar", ML, (80, 0), (326, 34), [1, 0.7, 0.15, 1])]),
        # Minimap, top right, with the pause button beside it.
        obj("MapFrame", components=[rect(TR, (-18, 18), (216, 216)), image([0.03, 0.05, 0.08, 0.85], PANEL,
                                                                                 raycast=False)], children=[
            obj("Minimap", oid="minimap", components=[rect(MC, (0, 0), (200, 200)),
                                                      image([0.16, 0.22, 0.2, 0.9], raycast=False),
                                                      {"type": "Minimap", "range": 160, "rotateWithTarget": True,
                                                       "clampToEdge": True}]),
            obj("You", components=[rect(MC, (0, 0), (14, 14)), image([1, 1, 1, 1], ROUND, raycast=False)])]),
        button("PauseButton", "II", [action("manager", "Vont_UIManager", "OnPause")], TR, (-250, 22), (70, 70),
               DARK, ROUND, 30, shortcut="Pause"),
        obj("SirenButtons", oid="sirenButtons", components=[rect(TR, (-18, 246), (216, 56))], children=[
            button("SirenOn", "SIREN", [action("manager", "Vont_GameManager", "OnSiren")], ML, (0, 0), (104, 52),
                   RED, font=20),
            button("SirenOff", "MUTE", [action("manager", "Vont_GameManager", "OffSiren")], MR, (0, 0), (104, 52),
                   DARK, font=20)]),
    ])


def steer_set(name, oid):
    """Car and bike: steering arrows at the left, pedals and handbrake at the right."""
    return layer(name, oid, active=False, children=[
        hold_button("SteerLeft", "<", "Left", BL, (40, -50), (130, 130), "Horizontal", -1, font=48),
        hold_button("SteerRight", ">", "Right", BL, (190, -50), (130, 130), "Horizontal", 1, font=48),
        hold_button("Brake", "BRAKE", "Back", BR, (-190, -50), (130, 130), "Vertical", -1, RED),
        hold_button("Gas", "GAS", "Forward", BR, (-40, -50), (130, 170), "Vertical", 1, GREEN),
        hold_button("Handbrake", "HAND", "Handbrake", BR, (-190, -200), (110, 80), color=DARK, sprite=PANEL),
    ])


def controls():
    robot = layer("RobotControls", "robotControls", active=False, children=[
        obj("SwipeArea", oid="swipeArea", components=[rect(TR, (0, 120), (640, 480)),
                                                      {"type": "Image", "color": [1, 1, 1, 0.06],
                                                       "raycastTarget": False, "enabled": False},
                                                      {"type": "SwipeArea", "rectFromUi": True, "sensitivity": 1}]),
        joystick("Joystick", "robotJoystick", "robotKnob"),
        hold_button("Jump", "JUMP", "Jump", BR, (-40, -50), (120, 120)),
        hold_button("Fire", "FIRE", "FireBullets", BR, (-180, -60), (140, 140), color=RED, oid="fireButton",
                    active=False),
        hold_button("Missile", "MISSILE", "FireMissile", BR, (-40, -190), (120, 120), color=[0.95, 0.5, 0.1, 0.95],
                    oid="missileButton", active=False, font=18),
        button("ShootingMode", "AIM", [action("manager", "Vont_GameManager", "GroundShootingMode")], BR, (-200, -230),
               (110, 110), [0.3, 0.3, 0.35, 0.95], ROUND, 24, shortcut="ShootingMode", oid="shootingModeBtn",
               active=False),
        obj("CrossHair", oid="crossHair", active=False,
            components=[rect(MC, (0, 0), (64, 64)), image([1, 0.3, 0.2, 0.95], CROSS, raycast=False)]),
    ])
    plane = layer("PlaneControls", "planeControls", active=False, children=[
        joystick("Joystick", "planeJoystick", "planeKnob"),
        hold_button("ThrottleUp", "THR +", "ThrottleUp", BR, (-40, -190), (120, 110), "Throttle", 1, GREEN, font=20),
        hold_button("ThrottleDown", "THR -", "ThrottleDown", BR, (-40, -50), (120, 110), "Throttle", -1, RED, font=20),
        hold_button("YawLeft", "< YAW", "YawLeft", BR, (-300, -50), (110, 90), "Yaw", -1, DARK, sprite=PANEL, font=18),
        hold_button("YawRight", "YAW >", "YawRight", BR, (-180, -50), (110, 90), "Yaw", 1, DARK, sprite=PANEL, font=18),
    ])
    transform = layer("TransformButtons", children=[
        # Bottom centre, between the two thumbs' controls, so that it meets none
        # of them on any screen shape.
        button(name, "TRANSFORM", [action("manager", "Vont_GameManager", "ReverseTransform", i)], BC, (0, -40),
               (160, 160), [0.95, 0.55, 0.1, 0.95], ROUND, 22, shortcut="Transform", oid=oid, active=False)
        for i, (name, oid) in enumerate([("CarToRobot", "carToRobBtn"), ("BikeToRobot", "bikeToRobBtn"),
                                         ("RobotToCar", "robToCarBtn"), ("RobotToBike", "robToBikeBtn")])])
    return layer("Controls", "controls", [robot, steer_set("CarControls", "carControls"),
                                          steer_set("BikeControls", "bikeControls"), plane, transform])


def end_panel(name, oid, title, color, buttons, extra=()):
    return panel(name, oid, active=True, color=[0, 0, 0, 0.55], children=[
        obj("Card", components=[rect(MC, (0, 0), (640, 420)), image([0.05, 0.08, 0.14, 0.96], PANEL)], children=[
            obj("Ribbon", components=[rect(TC, (0, -30), (700, 90)), image(color, PANEL)], children=[
                obj("Title", components=[rect(stretch=True), text(title, 40)])]),
            *extra, *buttons])])


def stars():
    """The win panel's three stars, the middle one larger and higher."""
    return obj("Stars", components=[rect(MC, (0, -92), (300, 90))], children=[
        obj("Star%d" % i, components=[rect(MC, pos, (size, size)), image(WHITE, STAR, raycast=False)])
        for i, (pos, size) in enumerate([((-92, 8), 72), ((0, -4), 92), ((92, 8), 72)])])


def panels():
    quality = button("Quality", "GRAPHICS: HIGH", [], MC, (0, 165), (300, 52), [0.2, 0.22, 0.28, 0.95], font=22)
    quality["components"].append({"type": "QualityButton"})
    pause = end_panel("Pause", "pnlPause", "PAUSED", BLUE, [
        ui("OnResume", "RESUME", anchor=MC, pos=(0, -60), size=(300, 70), color=GREEN, shortcut="Pause"),
        ui("OnRestart", "RESTART", anchor=MC, pos=(0, 22), size=(300, 60)),
        ui("GotoHome", "MENU", anchor=MC, pos=(0, 94), size=(300, 60), color=[0.3, 0.32, 0.38, 0.95]),
        quality])
    win = end_panel("Win", "pnlWin", "MISSION COMPLETE", [0.1, 0.62, 0.3, 1], [
        ui("NextLevel", "NEXT LEVEL", anchor=BC, pos=(0, -120), size=(320, 72), color=GREEN, shortcut="Jump",
           oid="nextLevelBtn"),
        ui("OnRestart", "RETRY", anchor=BL, pos=(40, -30), size=(240, 62)),
        ui("GotoHome", "MENU", anchor=BR, pos=(-40, -30), size=(240, 62), color=[0.3, 0.32, 0.38, 0.95])],
        extra=[stars(),
               label("Reward", "Reward: 0", MC, (0, -20), (500, 50), 34, color=GOLD, oid="rewardText")])
    lose = end_panel("Lose", "pnlLose", "MISSION FAILED", RED, [
        ui("OnRestart", "TRY AGAIN", anchor=MC, pos=(0, 30), size=(320, 72), color=GREEN, shortcut="Jump"),
        ui("GotoHome", "MENU", anchor=MC, pos=(0, 120), size=(300, 64), color=[0.3, 0.32, 0.38, 0.95])],
        extra=[label("Hint", "The city still needs you. Go again!", MC, (0, -60), (560, 50), 24)])
    loading = panel("Loading", "pnlLoading", color=[0.03, 0.05, 0.09, 1], children=[
        label("Title", "VONT", MC, (0, -60), (600, 100), 80, color=GOLD),
        label("Text", "LOADING...", MC, (0, 40), (600, 50), 30)])
    ship = layer("Ship", "pnlShip", children=[label("Text", "SHIP CONTROLS", BC, (0, -30), (400, 40), 22)])
    return [pause, win, lose, loading, ship]


def canvas():
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}], children=[
        gameplay(), controls(),
        boxed("StoryBox", "storyBox", "THE STORY", STORY, "storyText", "CONTINUE", "CloseStoryBox"),
        boxed("InstructionBox", "instructionBox", "MISSION BRIEFING", BRIEFING, "instructionText", "START",
              "CloseMissionDialog"),
    ] + panels())
