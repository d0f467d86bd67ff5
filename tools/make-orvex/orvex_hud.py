"""The in-level canvas of "Orvex_GamePlay": the level caption, the time and fuel gauges,
the minimap, the four control sets (0 car, 1 plane, 2 robot, 3 shown with the plane and
the robot), the transform and shooting-mode buttons, the mission and story dialogs and
the pause, win, lose and loading dialogs.

Every on-screen control holds a virtual button or axis, so the keys and the pad reach
the same names (docs/input.md): "Horizontal"/"Vertical" drive and walk, "Transform",
"ShootingMode", "FireBullets", "Pause".
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))
from contentlib.build import obj  # noqa: E402
from contentlib.ui import (BC, BL, BR, DARK, GOLD, GREEN, MC, ML, PANEL, RED, ROUND, TC, TL, TR, WHITE,  # noqa: E402
                           action, bar, boxed, button, canvas, end_panel, hold_button, image, joystick, label, layer,
                           minimap, panel, rect, text)
import orvex_minimap  # noqa: E402

BRIEFING = "controls/vont_briefing.png"
STORY = "controls/vont_story.png"
CROSS = "controls/vont_crosshair.png"
AMBER = [1, 0.66, 0.12, 1]
SKY = [0.16, 0.5, 0.86, 0.95]
LEVEL_TIME = 300  # the gauges' first range; the clock sets it to the length it starts with


def manager_call(method, argument=None):
    return action("manager", "Orvex_GameManager", method, argument)


def ui_call(method):
    return action("manager", "Orvex_UIManager1", method)


def gauges():
    """Level caption, the time and fuel gauges (both the level clock) with the minutes and seconds."""
    return [
        obj("LevelCaption", oid="levelCaption", active=False,
            components=[rect(TC, (0, 14), (280, 48)), image(DARK, PANEL, raycast=False)],
            children=[obj("Text", oid="levelText", components=[rect(stretch=True), text("Level 1", 30, color=AMBER)])]),
        obj("Gauges", components=[rect(TL, (20, 18), (380, 96)), image(DARK, PANEL, raycast=False)], children=[
            label("TimeLabel", "TIME", TL, (12, 8), (80, 36), 18, "middleLeft", [0.75, 0.9, 1, 1]),
            bar("TimeBar", "timeBar", TL, (90, 10), (276, 32), [0.3, 0.75, 1, 1], LEVEL_TIME, LEVEL_TIME),
            label("FuelLabel", "FUEL", TL, (12, 52), (80, 36), 18, "middleLeft", [1, 0.85, 0.6, 1]),
            bar("FuelBar", "fuelBar", TL, (90, 54), (276, 32), [1, 0.62, 0.12, 1], LEVEL_TIME, LEVEL_TIME)]),
        obj("MapFrame", components=[rect(TR, (-18, 18), (216, 216)),
                                    image([0.03, 0.05, 0.08, 0.85], PANEL, raycast=False)], children=[
            # The islands drawn from the map's layout (make_map.py), moved and turned under the frame.
            minimap(orvex_minimap.PICTURE, orvex_minimap.AREA, 120),
            # Small, so that a spot close by still shows beside it rather than under it.
            obj("You", components=[rect(MC, (0, 0), (10, 10)), image(WHITE, ROUND, raycast=False)])]),
        button("PauseButton", "II", [ui_call("PauseGame")], TR, (-250, 22), (70, 70), DARK, ROUND, 30,
               shortcut="Pause"),
    ]


def car_set():
    return layer("CarControls", "carControls", active=False, children=[
        hold_button("SteerLeft", "<", "Left", BL, (40, -50), (130, 130), "Horizontal", -1, font=48),
        hold_button("SteerRight", ">", "Right", BL, (190, -50), (130, 130), "Horizontal", 1, font=48),
        hold_button("Brake", "BRAKE", "Back", BR, (-190, -50), (130, 130), "Vertical", -1, RED),
        hold_button("Gas", "GAS", "Forward", BR, (-40, -50), (130, 170), "Vertical", 1, GREEN),
    ])


def throttle_gauge():
    """Where the lever stands, over THR +: a bar from closed to open (Orvex_ThrottleGauge) on a dark plate, so
    it reads over the sky, the sea and the grass alike."""
    gauge = bar("ThrottleGauge", "throttleGauge", BC, (0, -10), (126, 22), [0.45, 1, 0.5, 1], 1, 0)
    gauge["components"].append({"type": "Orvex_ThrottleGauge"})
    return obj("Throttle", components=[rect(BR, (-30, -318), (150, 70)), image(DARK, PANEL, raycast=False)], children=[
        label("ThrottleLabel", "THROTTLE", TC, (0, 4), (150, 28), 17, color=[0.75, 1, 0.8, 1]), gauge])


def plane_set():
    """The stick, the throttle buttons and the lever's gauge: THR + and THR - hold the "Throttle" axis (Page Up
    and Page Down on the keys), which moves the plane's lever (Orvex_PlaneThrottle)."""
    return layer("PlaneControls", "planeControls", active=False, children=[
        joystick("Stick", "planeStick", "planeStickKnob"),
        throttle_gauge(),
        hold_button("ThrottleUp", "THR +", "ThrottleUp", BR, (-40, -200), (130, 110), "Throttle", 1, GREEN),
        hold_button("ThrottleDown", "THR -", "ThrottleDown", BR, (-40, -50), (130, 110), "Throttle", -1, RED),
    ])


def robot_set():
    return layer("RobotControls", "robotControls", active=False, children=[
        joystick("Walk", "robotJoystick", "robotKnob"),
    ])


def shared_set():
    """Shown with the plane and the robot: the fire button and the cross-hair, and the touch panel that
    aims the robot in shooting mode (dragging on it turns the camera rig, which the robot follows). The panel
    takes the right half under the top bar, so the walking joystick and the pause button stay free."""
    return layer("AimControls", "aimControls", active=False, children=[
        obj("TouchPanel", oid="touchPanel", active=False,
            components=[rect(MC, (320, 60), (640, 600)), image([1, 1, 1, 0], raycast=True),
                        {"type": "Orvex_TouchAim", "objectToRotateH": {"object": "mainCam"},
                         "objectToRotateV": {"object": "mainCam"}}]),
        obj("CrossHair", oid="crossHair", active=False,
            components=[rect(MC, (0, 0), (64, 64)), image(WHITE, CROSS, raycast=False)]),
        hold_button("Fire", "FIRE", "FireBullets", BR, (-190, -50), (130, 130), color=RED, oid="fireButton"),
    ])


def dialogs():
    fuel_marks = obj("FuelMarks", components=[rect(MC, (150, 40), (180, 40))], children=[
        obj("Mark%d" % i, oid="fuelMark%d" % i, active=False,
            components=[rect(ML, (i * 60, 0), (48, 28)), image(AMBER, PANEL, raycast=False)]) for i in range(3)])
    win = end_panel("WinDialog", "winDialog", "MISSION COMPLETE", GREEN, [
        button("NextButton", "NEXT", [ui_call("NextLevel")], BC, (150, -28), (240, 66), GREEN, oid="nextButton",
               shortcut="Jump"),
        button("MenuButton", "HUB", [ui_call("MainMenu")], BC, (-150, -28), (240, 66), DARK),
        button("VideoButton", "WATCH: +100", [ui_call("ShowRewardedVideoForCoins")], MC, (-150, 40), (240, 60), SKY,
               oid="rewardedButton", active=False),
        button("FuelButton", "FUEL +60 s (500)", [ui_call("fuelUpgrade")], MC, (150, -20), (270, 60), [0.85, 0.5, 0.1,
                                                                                                      0.95],
               font=22, oid="fuelButton"),
        fuel_marks],
        extra=[obj("Coins", oid="coinsText", components=[rect(MC, (-150, -30), (260, 80)),
                                                         text("You Have\n0 coins", 26, color=GOLD)])])
    win["active"] = False
    # One panel for both losses, the fuel clock and a crash into a hazard, so its title names neither.
    lose = end_panel("LoseDialog", "loseDialog", "LEVEL FAILED", RED, [
        button("RestartButton", "RETRY", [ui_call("RestartGame")], BC, (150, -28), (240, 66), GREEN, shortcut="Jump"),
        button("MenuButton", "HUB", [ui_call("MainMenu")], BC, (-150, -28), (240, 66), DARK)])
    lose["active"] = False
    pause = end_panel("PauseDialog", "pauseDialog", "PAUSED", SKY, [
        button("ResumeButton", "RESUME", [ui_call("ResumeGame")], MC, (0, -30), (300, 66), GREEN, shortcut="Pause"),
        button("RestartButton", "RESTART", [ui_call("RestartGame")], MC, (0, 50), (300, 66), SKY),
        button("MenuButton", "HUB", [ui_call("MainMenu")], MC, (0, 130), (300, 66), DARK)])
    pause["active"] = False
    loading = panel("LoadingDialog", "loadingDialog", active=False, color=[0.03, 0.06, 0.12, 1], children=[
        label("Title", "ORVEX", MC, (0, -60), (600, 120), 96, color=AMBER),
        label("Text", "LOADING...", MC, (0, 50), (600, 50), 30)])
    return [
        boxed("MissionDialog", "missionDialog", "MISSION", BRIEFING, "missionText", "GO!",
              manager_call("DeActiveMissionDailog")),
        boxed("StoryDialog", "storyDialog", "THE STORY", STORY, "storyText", "OK", ui_call("StoryOK")),
        pause, win, lose, loading]


def hud_canvas(story):
    ui = canvas([layer("Gameplay", children=gauges()), car_set(), plane_set(), robot_set(), shared_set(),
                 button("TransformButton", "TRANSFORM (T)", [manager_call("TransformRobot")], BC, (0, -40), (260, 80),
                        [0.85, 0.5, 0.1, 0.95], oid="transformButton", shortcut="Transform", active=False),
                 hold_button("ShootingModeButton", "AIM (Q)", "ShootingMode", BR, (-340, -50), (120, 90), color=DARK,
                             oid="shootingModeBtn", active=False)]
                + dialogs())
    # The story's text stands in its box; the mission text is typed by the manager.
    story_box = next(c for c in ui["children"] if c.get("id") == "storyDialog")
    story_box["children"][1]["children"][2]["components"][1]["text"] = story
    return ui
