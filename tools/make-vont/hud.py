"""The in-level canvas of "Vont_GamePlay": HUD, the four control sets, boxes and panels."""
import os
import sys

from vontlib import obj, ref
from contentlib.ui import (BC, BL, BLUE, BR, DARK, GOLD, GREEN, JOY_BASE, JOY_KNOB, MC, ML, MR, PANEL, RED,  # noqa: F401
                           ROUND, TC, TL, TR, WHITE, action, bar, button, hold_button, image, joystick, label, layer,
                           minimap, panel, rect, text, boxed, end_panel, stars, steer_set)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-city"))
import city_map  # noqa: E402

RING = "controls/vont_ring.png"
CROSS = "controls/vont_crosshair.png"
MAP_ARROW = "controls/vont_map_arrow.png"
HIT_MARK = "controls/vont_hit_mark.png"
GLOW = "controls/vont_glow.png"
EDGE_GLOW = "controls/vont_edge_glow.png"
STAR = "controls/vont_star.png"
BRIEFING = "controls/vont_briefing.png"
STORY = "controls/vont_story.png"


def ui(name, caption, **kw):
    return button(name, caption, [action("manager", "Vont_UIManager", name if "method" not in kw else kw.pop("method"))],
                  **kw)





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


def parking_hold():
    """Above the middle of the view, clear of the car under it, while a parking spot counts the vehicle
    standing on it: HOLD and a bar that fills until the spot's objective completes."""
    return obj("ParkingHold", components=[rect(stretch=True), {"type": "ParkingHoldGauge", "gauge": ref("holdGauge"),
                                                               "bar": ref("holdBar")}], children=[
        obj("Gauge", oid="holdGauge", active=False,
            components=[rect(MC, (0, -150), (300, 70)), image(DARK, PANEL, raycast=False)], children=[
                label("Label", "HOLD", TC, (0, 4), (280, 28), 22, color=GOLD),
                bar("Bar", "holdBar", BC, (0, -8), (270, 22), GREEN, value=0)])])


def gameplay():
    return layer("Gameplay", "pnlGameplay", [
        combat_feedback(),
        parking_hold(),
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
            # The city drawn from its layout (tools/make-city), moved and turned under the frame.
            minimap(city_map.PICTURE, city_map.AREA, 160),
            # The map turns with the player, so the arrow always points up.
            obj("You", components=[rect(MC, (0, 0), (22, 22)), image([1, 1, 1, 1], MAP_ARROW, raycast=False)])]),
        button("PauseButton", "II", [action("manager", "Vont_UIManager", "OnPause")], TR, (-250, 22), (70, 70),
               DARK, ROUND, 30, shortcut="Pause"),
        # The siren buttons sit in a slot of their own: the flight HUD hides the
        # slot while the plane flies, the game manager the buttons when a level
        # has no siren, and neither undoes the other.
        layer("SirenSlot", "sirenSlot", [
            obj("SirenButtons", oid="sirenButtons", components=[rect(TR, (-18, 246), (216, 56))], children=[
                button("SirenOn", "SIREN", [action("manager", "Vont_GameManager", "OnSiren")], ML, (0, 0), (104, 52),
                       RED, font=20),
                button("SirenOff", "MUTE", [action("manager", "Vont_GameManager", "OffSiren")], MR, (0, 0), (104, 52),
                       DARK, font=20)]),
        ]),
    ])


def flight_instruments():
    """The plane's HUD: a horizon line across the middle that tilts and moves with
    the plane, a fixed mark for the wings, and height, airspeed and throttle at the
    left edge under the health bar, clear of the view ahead of the plane (on the
    climb-out the next ring sits just above the plane, where a strip under the
    timer would hide it)."""
    mark = [1, 0.78, 0.15, 0.95]
    readout = [0.93, 0.97, 1, 1]
    return [
        obj("Horizon", oid="flightHorizon",
            components=[rect(MC, (0, 0), (520, 3)), image([1, 1, 1, 0.8], raycast=False)]),
        obj("WingMark", components=[rect(MC, (0, 0), (150, 14))], children=[
            obj("Left", components=[rect(ML, (0, 0), (52, 4)), image(mark, raycast=False)]),
            obj("Right", components=[rect(MR, (0, 0), (52, 4)), image(mark, raycast=False)]),
            obj("Middle", components=[rect(MC, (0, 0), (10, 10)), image(mark, ROUND, raycast=False)])]),
        obj("Instruments", components=[rect(TL, (24, 100), (420, 40)), image(DARK, PANEL, raycast=False)], children=[
            label("Altitude", "0 m", ML, (12, 0), (120, 30), 20, "middleLeft", readout, oid="flightAltitude"),
            label("Speed", "0 km/h", ML, (130, 0), (130, 30), 20, "middleLeft", readout, oid="flightSpeed"),
            label("ThrottleLabel", "THR", ML, (262, 0), (44, 30), 15, "middleLeft", [0.7, 0.9, 1, 1]),
            bar("Throttle", "flightThrottleBar", ML, (304, 0), (64, 22), [0.3, 0.85, 0.4, 1], value=0),
            label("ThrottleText", "0 %", MR, (-8, 0), (46, 30), 16, "middleRight", readout, oid="flightThrottle")]),
    ]


def flight_hud():
    return {"type": "FlightHud", "horizon": ref("flightHorizon"), "altitudeText": ref("flightAltitude"),
            "speedText": ref("flightSpeed"), "throttleText": ref("flightThrottle"),
            "throttleBar": ref("flightThrottleBar"), "hiddenWhileFlying": [ref("sirenSlot")]}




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
    plane = layer("PlaneControls", "planeControls", active=False, children=flight_instruments() + [
        joystick("Joystick", "planeJoystick", "planeKnob"),
        hold_button("ThrottleUp", "THR +", "ThrottleUp", BR, (-40, -190), (120, 110), "Throttle", 1, GREEN, font=20),
        hold_button("ThrottleDown", "THR -", "ThrottleDown", BR, (-40, -50), (120, 110), "Throttle", -1, RED, font=20),
        hold_button("YawLeft", "< YAW", "YawLeft", BR, (-300, -50), (110, 90), "Yaw", -1, DARK, sprite=PANEL, font=18),
        hold_button("YawRight", "YAW >", "YawRight", BR, (-180, -50), (110, 90), "Yaw", 1, DARK, sprite=PANEL, font=18),
    ])
    plane["components"].append(flight_hud())
    transform = layer("TransformButtons", children=[
        # Bottom centre, between the two thumbs' controls, so that it meets none
        # of them on any screen shape.
        button(name, "TRANSFORM", [action("manager", "Vont_GameManager", "ReverseTransform", i)], BC, (0, -40),
               (160, 160), [0.95, 0.55, 0.1, 0.95], ROUND, 22, shortcut="Transform", oid=oid, active=False)
        for i, (name, oid) in enumerate([("CarToRobot", "carToRobBtn"), ("BikeToRobot", "bikeToRobBtn"),
                                         ("RobotToCar", "robToCarBtn"), ("RobotToBike", "robToBikeBtn")])])
    return layer("Controls", "controls", [robot, steer_set("CarControls", "carControls"),
                                          steer_set("BikeControls", "bikeControls"), plane, transform])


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
        extra=[stars(STAR),
               label("Reward", "Reward: 0", MC, (0, -20), (500, 50), 34, color=GOLD, oid="rewardText")])
    lose = end_panel("Lose", "pnlLose", "MISSION FAILED", RED, [
        ui("OnRestart", "TRY AGAIN", anchor=MC, pos=(0, 30), size=(320, 72), color=GREEN, shortcut="Jump"),
        ui("GotoHome", "MENU", anchor=MC, pos=(0, 120), size=(300, 64), color=[0.3, 0.32, 0.38, 0.95])],
        extra=[label("Hint", "The city still needs you. Go again!", MC, (0, -62), (580, 76), 23, oid="loseReason")])
    loading = panel("Loading", "pnlLoading", color=[0.03, 0.05, 0.09, 1], children=[
        label("Title", "VONT", MC, (0, -60), (600, 100), 80, color=GOLD),
        label("Text", "LOADING...", MC, (0, 40), (600, 50), 30)])
    ship = layer("Ship", "pnlShip", children=[label("Text", "SHIP CONTROLS", BC, (0, -30), (400, 40), 22)])
    return [pause, win, lose, loading, ship]


def canvas():
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}], children=[
        gameplay(), controls(),
        boxed("StoryBox", "storyBox", "THE STORY", STORY, "storyText", "CONTINUE",
              action("manager", "Vont_UIManager", "CloseStoryBox")),
        boxed("InstructionBox", "instructionBox", "MISSION BRIEFING", BRIEFING, "instructionText", "START",
              action("manager", "Vont_UIManager", "CloseMissionDialog")),
    ] + panels())
