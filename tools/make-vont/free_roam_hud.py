"""The canvas of "Vont_GamePlayFreeMode": the missions' HUD and controls, with the free-roam score,
mission timer and counters, the mission offers and their results, notices, boost buttons and the
free-roam pause and end dialogs."""
import copy as _copy

from vontlib import obj, ref, sound
from contentlib.ui import (BC, BL, BR, DARK, GOLD, GREEN, MC, ML, MR, PANEL, RED, ROUND, TC, TL, TR, WHITE,
                           action, button, hold_button, image, label, layer, panel, rect, text, end_panel)
import hud

AMBER = [1, 0.6, 0.1, 0.95]
NITROUS = "Sprint"  # the virtual button the nitrous button holds
SLATE = [0.3, 0.32, 0.38, 0.95]


def fm(name, caption, method, argument=None, **kw):
    return button(name, caption, [action("manager", "FreeModeManager", method, argument)], **kw)


def ui(name, caption, method, **kw):
    return button(name, caption, [action("manager", "UIManager", method)], **kw)


def notice(name, oid, caption, color):
    # Between the mission timer and a dialog's ribbon, right of the score: a notice covers none of them.
    return obj(name, oid=oid, active=False, components=[rect(TC, (60, 124), (400, 44)), image(DARK, PANEL, raycast=False)],
               children=[obj("Text", components=[rect(stretch=True), text(caption, 24, color=color)])])


def dialog(name, oid, title, body, color, buttons, extra=(), body_oid=None):
    """A mission card in the middle of the screen."""
    return obj(name, oid=oid, active=False, children=[
        obj("Card", components=[rect(MC, (0, 0), (600, 330)), image([0.05, 0.08, 0.14, 0.96], PANEL)], children=[
            obj("Ribbon", components=[rect(TC, (0, -24), (640, 80)), image(color, PANEL)], children=[
                obj("Title", components=[rect(stretch=True), text(title, 34)])]),
            label("Body", body, MC, (0, -30), (540, 110), 24, oid=body_oid),
            *extra, *buttons])])


def status():
    """Score top left under the health; mission timer and counters top centre, each with its icon."""
    return layer("FreeRoamStatus", children=[
        obj("ScoreFrame", components=[rect(TL, (24, 96), (340, 50)), image(DARK, PANEL, raycast=False)], children=[
            label("Label", "SCORE", ML, (14, 0), (110, 30), 18, "middleLeft", [0.7, 0.9, 1, 1]),
            obj("Value", oid="totalScore", components=[rect(MR, (-14, 0), (200, 40)), text("0", 30, "middleRight", GOLD)])]),
        obj("ScorePopup", oid="scorePopup", active=False, components=[rect(TL, (250, 150), (140, 44))], children=[
            obj("Text", components=[rect(stretch=True), text("+20", 30, color=GOLD)])]),
        # Between the score and the pause button, on a 4:3 screen too (the canvas is 1108 units wide there).
        obj("TimerPanel", active=False, components=[rect(TC, (129, 74), (140, 46)), image(DARK, PANEL, raycast=False)],
            children=[obj("TimerText", oid="timerText", components=[rect(stretch=True), text("00:00", 30, color=WHITE)])]),
        # The mission's count and its target side by side: "3 / 10", "2 / 6".
        obj("CounterPanel", active=False, components=[rect(TC, (-27, 74), (160, 46)), image(DARK, PANEL, raycast=False)],
            children=[obj("EnemyCounter", oid="enemyCounter", components=[rect(ML, (6, 0), (60, 40)), text("0", 28, color=GOLD)]),
                      label("Of", "/", MC, (0, 0), (30, 40), 28),
                      obj("TotalCounter", oid="totalCounter", components=[rect(MR, (-6, 0), (60, 40)),
                                                                          text("10", 28, color=WHITE)])]),
        obj("CarMissionIcon", oid="carMissionIcon", active=False,
            components=[rect(TC, (-136, 74), (46, 46)), image(RED, ROUND, raycast=False)]),
        obj("CoinMissionIcon", oid="coinMissionIcon", active=False,
            components=[rect(TC, (-136, 74), (46, 46)), image(GOLD, ROUND, raycast=False)]),
    ])


def boosts():
    """Nitrous and gun buttons at the right, the quick switch of forms at the left."""
    # Nitrous answers the sprint control too (Left Shift, the left stick's click): held, the car boosts.
    nos = hold_button("Nitrous", "NOS", NITROUS, BR, (-330, -60), (110, 110), color=[0.2, 0.6, 1, 0.95], oid="nosBtn",
                      active=False)
    nos["components"] += [{"type": "NOS_Controller", "_tarvCamera": ref("tarv_cam"), "nosButton": NITROUS},
                          sound("sounds/engine_hum.wav", loop=True, volume=0.8, pitch=1.9)]
    guns = hold_button("Guns", "GUNS", "FireBullets", BR, (-330, -190), (110, 110), color=RED, oid="gunBtn",
                       active=False)
    switch = layer("QuickSwitch", children=[
        fm("Switch%s" % form, form, "TransformCurrentPlayer", i, anchor=TL, pos=(24, 210 + 56 * i), size=(120, 48),
           color=SLATE, font=18) for i, form in enumerate(["CAR", "ROBOT", "BIKE"])])
    return layer("FreeRoamButtons", children=[nos, guns, switch])


def missions():
    # Every dialog answers the keys and the pad: Space, Enter or A its green button, E or B the other one
    # (without them a failed mission's dialog could be closed only by a click or a tap).
    return [
        dialog("MissionPanel", "missionPanel", "CAR MISSION", "Take down 10 enemies before the clock runs out.",
               RED, [fm("Accept", "ACCEPT", "AcceptMission", anchor=BL, pos=(40, -30), size=(240, 62), color=GREEN,
                        shortcut="Jump"),
                     fm("Decline", "DECLINE", "DeclineMission", anchor=BR, pos=(-40, -30), size=(240, 62), color=SLATE,
                        shortcut="Use")]),
        # The manager writes the offered trail's coins and clock into the body.
        dialog("MissionCoinPanel", "missionCoinPanel", "COIN MISSION", "Collect every coin of the trail in time.",
               AMBER, body_oid="missionCoinText", buttons=[fm("Accept", "ACCEPT", "AcceptCoinMission", anchor=BL, pos=(40, -30), size=(240, 62),
                          color=GREEN, shortcut="Jump"),
                       fm("Decline", "DECLINE", "RejectCoinMission", anchor=BR, pos=(-40, -30), size=(240, 62),
                          color=SLATE, shortcut="Use")]),
        dialog("MissionComplete", "missionComplete", "MISSION COMPLETE", "Well done, officer!", GREEN,
               [fm("Ok", "OK", "DisableMission", anchor=BC, pos=(0, -30), size=(240, 62), color=GREEN, shortcut="Jump")]),
        dialog("MissionOver", "missionOver", "MISSION FAILED", "Out of time. Watch a video to get more time?", RED,
               [fm("Video", "WATCH VIDEO", "ShowRewardedVideo", anchor=BL, pos=(40, -30), size=(260, 62), color=GREEN,
                   shortcut="Jump"),
                fm("Close", "CLOSE", "MissionFailedClickClose", anchor=BR, pos=(-40, -30), size=(240, 62),
                   color=SLATE, shortcut="Use")]),
        notice("HealthNotice", "healthNotice", "HEALTH +100", [0.3, 1, 0.4, 1]),
        notice("CivilianNotice", "civilianNotice", "DON'T HURT THE CIVILIANS!", [1, 0.35, 0.3, 1]),
        notice("NoVideoNotice", "noVideoNotice", "No video available right now", WHITE),
    ]


def end_dialogs():
    pause = end_panel("FreePause", "frPause", "PAUSED", [0.12, 0.36, 0.85, 1], [
        ui("Resume", "RESUME", "Resume", anchor=MC, pos=(0, -40), size=(300, 70), color=GREEN, shortcut="Pause"),
        ui("Restart", "RESTART", "Restart", anchor=MC, pos=(0, 42), size=(300, 60)),
        ui("Menu", "MENU", "Menu", anchor=MC, pos=(0, 114), size=(300, 60), color=SLATE)])
    win = end_panel("FreeWin", "frWin", "WELL DONE", [0.1, 0.62, 0.3, 1], [
        ui("Next", "NEXT", "NextLevel", anchor=BC, pos=(0, -120), size=(300, 66), color=GREEN, oid="frNext"),
        ui("Restart", "PLAY AGAIN", "Restart", anchor=BL, pos=(40, -30), size=(240, 62)),
        ui("Menu", "MENU", "Menu", anchor=BR, pos=(-40, -30), size=(240, 62), color=SLATE)],
        extra=[label("Reward", "You have Earned 0 pts", MC, (0, -20), (560, 50), 32, color=GOLD, oid="frWinReward")])
    lose = end_panel("FreeLose", "frLose", "GAME OVER", RED, [
        ui("Restart", "TRY AGAIN", "Restart", anchor=MC, pos=(0, 40), size=(320, 72), color=GREEN, shortcut="Jump"),
        ui("Menu", "MENU", "Menu", anchor=MC, pos=(0, 124), size=(300, 64), color=SLATE)],
        extra=[label("Reward", "You have Earned 0 pts", MC, (0, -50), (560, 50), 32, color=GOLD, oid="frLoseReward")])
    loading = panel("FreeLoading", "frLoading", color=[0.03, 0.05, 0.09, 1], children=[
        label("Title", "VONT", MC, (0, -60), (600, 100), 80, color=GOLD),
        label("Text", "LOADING...", MC, (0, 40), (600, 50), 30)])
    for p in (pause, win, lose, loading):
        p["active"] = False
    return [pause, win, lose, loading]


def retarget(tree):
    """The missions' pause button pauses through the free-roam UI."""
    for c in tree.get("components", []):
        for a in c.get("onClick", []):
            if a["component"] == "Vont_UIManager" and a["method"] == "OnPause":
                a["component"], a["method"] = "UIManager", "Pause"
    for ch in tree.get("children", []):
        retarget(ch)
    return tree


def by_id(tree, oid):
    if tree.get("id") == oid:
        return tree
    for ch in tree.get("children", []):
        found = by_id(ch, oid)
        if found:
            return found
    return None


# The robot's weapons as in the missions' shooting levels: AIM toggles the shoulder view, FIRE and
# MISSILE shoot. In free roam the robot may shoot in either view, so all three are on screen from the
# start (in the missions a level shows AIM, and the fire buttons come with the shoulder view); their
# key, pad and mouse shortcuts answer only while they are.
ROBOT_WEAPONS = ["shootingModeBtn", "fireButton", "missileButton"]


def canvas():
    base = retarget(hud.canvas())
    for oid in ROBOT_WEAPONS:
        by_id(base, oid).pop("active", None)
    gameplay = next(c for c in base["children"] if c.get("id") == "pnlGameplay")
    gameplay["children"] += [status(), boosts()]
    # The run's 4000 s clock needs no bar: the mission timer takes its place.
    next(c for c in gameplay["children"] if c.get("name") == "TimerFrame")["active"] = False
    # The run's health (the free-roam manager's) fills over the missions' bar.
    frame = next(c for c in gameplay["children"] if c.get("name") == "HealthFrame")
    frame["children"].append(obj("Fill", oid="healthFill", components=[
        rect(TL, (14, 20), (312, 44)), {"type": "Image", "color": [0.25, 0.85, 0.35, 1], "fillMethod": "horizontal",
                                        "fillAmount": 1, "raycastTarget": False}]))
    base["children"] += missions() + end_dialogs()
    return base
