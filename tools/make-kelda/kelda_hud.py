"""The in-level canvas of "Kelda_GamePlay": health, caption, timer, minimap, siren, the four
control sets (0 robot, 1 car, 2 ship, 3 plane), the transformation buttons, the story and
instruction boxes and the panels (0 pause, 1 win, 2 lose, 3 loading).

Every control reaches the game through virtual buttons and axes (docs/input.md), so the
same names work from the keys and the pad: "Horizontal"/"Vertical" drive, "Left"/"Right"
turn the ship, "Jump", "FireBullets", "FireMissile", "ShootingMode", "Transform", "Pause".
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))
from contentlib.build import obj  # noqa: E402
from contentlib.ui import (BC, BL, BLUE, BR, DARK, GOLD, GREEN, MC, ML, MR, PANEL, RED, ROUND, TC, TL, TR,  # noqa: E402
                           WHITE, action, bar, boxed, button, canvas, end_panel, hold_button, image, joystick, label,
                           layer, minimap, panel, rect, stars, text, steer_set)
import kelda_minimap  # noqa: E402

CROSS = "controls/vont_crosshair.png"
BRIEFING = "controls/vont_briefing.png"
STORY = "controls/vont_story.png"
STAR = "controls/vont_star.png"
# The win panel's three stars, shown by the UI manager as many as the win earns.
WIN_STAR_IDS = ["winStar0", "winStar1", "winStar2"]
TEAL = [0.1, 0.72, 0.74, 1]
GREY = [0.3, 0.32, 0.38, 0.95]
# The transformation buttons in the manager's numbering: ReverseTransform(0) robot to Ford,
# 1 Ford to robot, 2 robot to GTR, 3 GTR to robot.
TRANSFORMS = [("RobotToFord", "robToFordBtn", "TO CAR"), ("FordToRobot", "fordToRobBtn", "TO ROBOT"),
              ("RobotToGTR", "robToGTRBtn", "TO GTR"), ("GTRToRobot", "gtrToRobBtn", "TO ROBOT")]


def manager_call(method, argument=None):
    return action("manager", "Kelda_GameManager", method, argument)


def ui_call(method):
    return action("manager", "Kelda_UIManager", method)


def ui(method, caption, **kw):
    return button(method + "Button", caption, [ui_call(method)], **kw)


def gameplay():
    return layer("Gameplay", "pnlGameplay", [
        # Health, top left: shown by the manager in the levels where the player fights. It and
        # the timer share the top edge: at 4:3 the canvas is 1108 wide, so the panel ends at 324
        # and the timer (centred, 380 wide) starts at 364.
        obj("HealthPanel", oid="healthPanel", active=False,
            components=[rect(TL, (24, 22), (300, 66)), image(DARK, PANEL, raycast=False)], children=[
                label("Label", "HEALTH", TL, (14, 4), (150, 22), 17, "middleLeft", [0.7, 0.9, 1, 1]),
                bar("HealthBar", "healthBar", TL, (14, 20), (272, 44), [0.25, 0.85, 0.35, 1], 100, 100)]),
        obj("LevelCaption", components=[rect(TC, (0, 16), (300, 50)), image(DARK, PANEL, raycast=False)],
            children=[obj("Text", oid="levelCaptionText", components=[rect(stretch=True), text("Level 1", 30,
                                                                                               color=TEAL)])]),
        obj("TimerFrame", components=[rect(TC, (0, 74), (380, 36)), image(DARK, PANEL, raycast=False)], children=[
            label("Label", "TIME", ML, (12, 0), (70, 24), 17, "middleLeft", [0.7, 0.9, 1, 1]),
            bar("TimerBar", "timerBar", ML, (80, 0), (286, 34), [1, 0.7, 0.15, 1])]),
        obj("MapFrame", components=[rect(TR, (-18, 18), (216, 216)),
                                    image([0.03, 0.05, 0.08, 0.85], PANEL, raycast=False)], children=[
            minimap(kelda_minimap.PICTURE, kelda_minimap.AREA, 220),
            obj("You", components=[rect(MC, (0, 0), (14, 14)), image(WHITE, ROUND, raycast=False)])]),
        button("PauseButton", "II", [ui_call("OnPause")], TR, (-250, 22), (70, 70), DARK, ROUND, 30,
               shortcut="Pause"),
        obj("SirenButtons", components=[rect(TR, (-18, 246), (216, 56))], children=[
            button("SirenOn", "SIREN", [manager_call("OnSiren")], ML, (0, 0), (104, 52), RED, font=20),
            button("SirenOff", "MUTE", [manager_call("OffSiren")], MR, (0, 0), (104, 52), DARK, font=20)]),
    ])




def ship_set():
    """The throttle slider at the right, dragged to the right (its value gates the engine) and the rudder buttons."""
    throttle = obj("Throttle", oid="shipThrottle", components=[rect(BR, (-50, -60), (340, 80)), {
        "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": True,
        "backgroundColor": [0.05, 0.05, 0.08, 0.75], "fillColor": [0.2, 0.75, 0.9, 1],
        "handleColor": [1, 1, 1, 1], "onValueChanged": [ui_call("ShipForwardMove")]}],
        children=[label("Label", "THROTTLE", TC, (0, -34), (160, 28), 18)])
    return layer("ShipControls", "shipControls", active=False, children=[
        hold_button("RudderLeft", "<", "Left", BL, (40, -50), (130, 130), font=48),
        hold_button("RudderRight", ">", "Right", BL, (190, -50), (130, 130), font=48),
        throttle])


def robot_set():
    return layer("RobotControls", "robotControls", active=False, children=[
        obj("SwipeArea", oid="swipeArea", components=[rect(TR, (0, 120), (640, 480)),
                                                      {"type": "Image", "color": [1, 1, 1, 0.06],
                                                       "raycastTarget": False, "enabled": False},
                                                      # A finger's drag aims through the mouse's
                                                      # axes, at half the mouse's 0.1 a pixel.
                                                      {"type": "SwipeArea", "rectFromUi": True, "sensitivity": 0.05,
                                                       "horizontalAxis": "Mouse X", "verticalAxis": "Mouse Y"}]),
        joystick("Joystick", "robotJoystick", "robotKnob"),
        hold_button("Jump", "JUMP", "Jump", BR, (-40, -50), (120, 120)),
        hold_button("Fire", "FIRE", "FireBullets", BR, (-180, -60), (140, 140), color=RED, oid="fireButton",
                    active=False),
        hold_button("Missile", "MISSILE", "FireMissile", BR, (-40, -190), (120, 120), color=[0.95, 0.5, 0.1, 0.95],
                    oid="missileButton", active=False, font=18),
        button("ShootingMode", "AIM", [manager_call("GroundShootingMode")], BR, (-200, -230), (110, 110),
               [0.3, 0.3, 0.35, 0.95], ROUND, 24, shortcut="ShootingMode", oid="shootingModeBtn", active=False),
        obj("CrossHair", oid="crossHair", active=False,
            components=[rect(MC, (0, 0), (64, 64)), image([1, 0.3, 0.2, 0.95], CROSS, raycast=False)]),
        label("SwipeHint", "AIM: SWIPE, THE MOUSE, W A S D OR I J K L", MC, (0, 90), (560, 40), 22, color=GOLD,
              oid="handSwipe"),
    ])


def plane_set():
    return layer("PlaneControls", "planeControls", active=False, children=[
        joystick("Joystick", "planeJoystick", "planeKnob"),
        hold_button("ThrottleUp", "THR +", "ThrottleUp", BR, (-40, -190), (120, 110), "Throttle", 1, GREEN, font=20),
        hold_button("ThrottleDown", "THR -", "ThrottleDown", BR, (-40, -50), (120, 110), "Throttle", -1, RED, font=20),
        hold_button("YawLeft", "< YAW", "YawLeft", BR, (-300, -50), (110, 90), "Yaw", -1, DARK, sprite=PANEL, font=18),
        hold_button("YawRight", "YAW >", "YawRight", BR, (-180, -50), (110, 90), "Yaw", 1, DARK, sprite=PANEL, font=18),
    ])


def controls():
    for_robot = robot_set()
    for_robot["children"][-1]["active"] = False  # the swipe hint shows with the shooting mode
    transform = layer("TransformButtons", children=[
        button(name, caption, [manager_call("ReverseTransform", i)], BC, (0, -40), (170, 170),
               [0.95, 0.55, 0.1, 0.95], ROUND, 22, shortcut="Transform", oid=oid, active=False)
        for i, (name, oid, caption) in enumerate(TRANSFORMS)])
    return layer("Controls", "controls", [for_robot, steer_set("CarControls", "carControls"), ship_set(),
                                          plane_set(), transform])


def win_stars():
    row = stars(STAR, active=False)
    row["children"] = [{"name": star.pop("name"), "id": oid, **star}
                       for star, oid in zip(row["children"], WIN_STAR_IDS)]
    return row


def panels():
    quality = button("Quality", "GRAPHICS: HIGH", [], MC, (0, 165), (300, 52), [0.2, 0.22, 0.28, 0.95], font=22)
    quality["components"].append({"type": "QualityButton"})
    pause = end_panel("Pause", "pnlPause", "PAUSED", BLUE, [
        ui("OnResume", "RESUME", anchor=MC, pos=(0, -60), size=(300, 70), color=GREEN, shortcut="Pause"),
        ui("OnRestart", "RESTART", anchor=MC, pos=(0, 22), size=(300, 60)),
        ui("GotoHome", "HUB", anchor=MC, pos=(0, 94), size=(300, 60), color=GREY), quality])
    pause["active"] = False
    win = end_panel("Win", "pnlWin", "LEVEL COMPLETE", [0.1, 0.62, 0.3, 1], [
        ui("NextLevel", "NEXT LEVEL", anchor=BC, pos=(0, -120), size=(320, 72), color=GREEN, shortcut="Jump",
           oid="nextLevelBtn"),
        ui("OnRestart", "RETRY", anchor=BL, pos=(40, -30), size=(240, 62)),
        ui("GotoHome", "HUB", anchor=BR, pos=(-40, -30), size=(240, 62), color=GREY)],
        extra=[win_stars(),
               label("Hint", "The faster the win, the more stars.", MC, (0, -22), (560, 40), 22),
               label("Reward", "Every level is done: the harbour is safe. Well driven, officer!", MC, (0, 30),
                     (560, 80), 28, color=GOLD, oid="rewardText")])
    win["active"] = False
    for c in win["children"][0]["children"]:
        if c.get("id") == "rewardText":
            c["active"] = False
    lose = end_panel("Lose", "pnlLose", "LEVEL FAILED", RED, [
        ui("OnRestart", "TRY AGAIN", anchor=MC, pos=(0, 30), size=(320, 72), color=GREEN, shortcut="Jump"),
        ui("GotoHome", "HUB", anchor=MC, pos=(0, 120), size=(300, 64), color=GREY)],
        extra=[label("Hint", "The harbour still needs you. Go again!", MC, (0, -60), (560, 50), 24)])
    lose["active"] = False
    loading = panel("Loading", "pnlLoading", active=False, color=[0.03, 0.05, 0.09, 1], children=[
        label("Title", "KELDA", MC, (0, -60), (600, 100), 80, color=TEAL),
        label("Text", "LOADING...", MC, (0, 40), (600, 50), 30)])
    return [pause, win, lose, loading]


def hud_canvas():
    return canvas([
        gameplay(), controls(),
        boxed("StoryBox", "storyBox", "THE STORY", STORY, "storyText", "CONTINUE", ui_call("CloseStoryBox")),
        boxed("InstructionBox", "instructionBox", "BRIEFING", BRIEFING, "instructionText", "START",
              ui_call("CloseMissionDialog")),
    ] + panels())
