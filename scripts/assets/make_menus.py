#!/usr/bin/env python3
"""Writes the menu scenes and their pictures: assets/scenes/Splash.json,
assets/scenes/MainMenu.json and the menu sprites (level previews, highlight frame, lock,
coin, loading dot) in assets/sprites/.

    scripts/assets/make_menus.py [ASSETS_DIR]     (default: the repository's assets/)

The output is committed and is what the game loads; run the script again after changing
it and commit what it wrote. It builds on the scene helpers of make_scenes.py and the
picture writer of make_assets.py (standard library only; the same output on every run).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_assets import LEVEL_COLOURS, SHADOW, WHITE, Picture  # noqa: E402
from make_scenes import (LEVELS, REFERENCE, STRETCH, button, call, camera, comp, image, mesh, obj,  # noqa: E402
                         rect, text, ui, write)

MM = "MainMenuScript"
LS = "LevelSelectionScript"
MENU = "MainMenu_Camera"
PANEL = "Canvas/LS_UI"

# The outbound addresses of the main menu (scene settings, not code).
DEVELOPER_PAGE = "https://example.com/store/developer/ghostline-studio"
STORE_PAGE = "https://example.com/store/ghostline"
PRIVACY_POLICY = "https://example.com/ghostline/privacy"


# ---------------------------------------------------------------------------------------
# Pictures.

def level_preview(level, colour):
    """A top-down sketch of the level's yard: walls, crates, a goal; seeded by the level."""
    p = Picture(320, 180)
    p.gradient(colour + (255,), tuple(c // 3 for c in colour) + (255,))
    grid = tuple(min(255, c + 40) for c in colour) + (90,)
    for x in range(0, 320, 20):
        p.rect(x, 0, x + 1, 180, grid)
    for y in range(0, 180, 20):
        p.rect(0, y, 320, y + 1, grid)
    wall = (30, 34, 40, 255)
    p.frame(8, wall)
    crate = (150, 120, 70, 255)
    for i in range(3 + level % 3):
        # Deterministic spots per level and crate.
        x = 30 + (level * 53 + i * 97) % 230
        y = 30 + (level * 31 + i * 59) % 100
        p.rect(x, y, x + 22, y + 22, crate)
        p.rect(x + 2, y + 2, x + 20, y + 20, (180, 150, 90, 255))
    gx, gy = 40 + (level * 71) % 220, 40 + (level * 43) % 90
    p.ring(gx + 0.5, gy + 0.5, 9, 13, (60, 220, 110, 255))
    p.rect(0, 136, 320, 180, (0, 0, 0, 120))
    p.text("LEVEL %d" % level, 160, 158, 3, WHITE, SHADOW)
    return p


def highlight():
    p = Picture(128, 128)
    gold = (255, 200, 40, 255)
    p.frame(8, gold)
    p.rect(8, 8, 120, 12, (255, 230, 120, 160))
    return p


def lock():
    p = Picture(96, 96)
    dark, metal = (20, 20, 26, 230), (220, 180, 60, 255)
    # The shackle: the upper half of a ring, with straight legs down into the body.
    for y in range(8, 37):
        for x in range(96):
            if 16 <= math.hypot(x + 0.5 - 48, y + 0.5 - 36) <= 24:
                p.put(x, y, metal)
    p.rect(24, 36, 32, 46, metal)
    p.rect(64, 36, 72, 46, metal)
    p.rect(16, 44, 80, 88, metal)
    p.ring(48, 60, 0, 7, dark)
    p.rect(45, 60, 51, 76, dark)
    return p


def coin():
    p = Picture(48, 48)
    p.ring(24, 24, 0, 22, (200, 150, 20, 255))
    p.ring(24, 24, 0, 17, (255, 205, 50, 255))
    p.rect(21, 12, 27, 36, (200, 150, 20, 255))
    return p


def done_mark():
    """A green disc with a white tick: the corner mark of a won mission."""
    p = Picture(48, 48)
    p.ring(24, 24, 0, 22, (30, 150, 80, 255))
    p.ring(24, 24, 20, 22, (220, 255, 230, 255))
    # The tick: a short stroke down to the right, then a long one up to the right.
    for t in range(0, 100):
        f = t / 100
        for x, y in ((12 + 8 * f, 24 + 8 * f), (20 + 16 * f, 32 - 18 * f)):
            p.rect(int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2, (255, 255, 255, 255))
    return p


def dot():
    p = Picture(32, 32)
    p.ring(16, 16, 0, 13, WHITE)
    return p


def sprites(out):
    os.makedirs(out, exist_ok=True)
    for level, colour in enumerate(LEVEL_COLOURS, start=1):
        level_preview(level, colour).save(os.path.join(out, "LevelPreview%d.png" % level))
    highlight().save(os.path.join(out, "LevelHighlight.png"))
    lock().save(os.path.join(out, "LevelLock.png"))
    coin().save(os.path.join(out, "Coin.png"))
    dot().save(os.path.join(out, "LoadingDot.png"))
    done_mark().save(os.path.join(out, "LevelDone.png"))


# ---------------------------------------------------------------------------------------
# Scenes.

def canvas(children):
    return obj("Canvas", [comp("Canvas", referenceResolution=REFERENCE, matchWidthOrHeight=0.5)], children)


def splash():
    return {"objects": [
        obj("Main Camera", [camera(0, backgroundColor="#000000")], tag="MainCamera"),
        obj("SplashScreen", [comp("SplashScreen")]),
        # Kept for the whole run: the pause notice serves every scene after the splash.
        obj("AppServices", [comp("DummyBarLoaded"), comp("AppPaused")]),
        canvas([
            ui("Background", rect(**STRETCH), image("#0A1018")),
            ui("Logo", rect(pos=(0, 40), size=(512, 128)), image("#FFFFFF", "Logo", raycastTarget=False)),
            ui("Tagline", rect(pos=(0, -80), size=(600, 40)), text("A STEALTH MISSION GAME", 24, colour="#8090A0")),
        ]),
    ]}


def menu_character():
    """The menu character: a figure that turns its head about ("idle") or shifts its weight
    ("simpleidle"), switched by PlayerMainMenu."""
    clips = [
        {"name": "Idle", "length": 4, "wrapMode": "loop", "curves": [
            {"path": "Model/Head", "property": "localEulerAngles", "interpolation": "smooth", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 35, 0]}, {"time": 2, "value": [0, 0, 0]},
                {"time": 3, "value": [0, -35, 0]}, {"time": 4, "value": [0, 0, 0]}]}]},
        {"name": "SimpleIdle", "length": 2, "wrapMode": "loop", "curves": [
            {"path": "Model", "property": "localEulerAngles", "interpolation": "smooth", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 4]}, {"time": 1.5, "value": [0, 0, -4]},
                {"time": 2, "value": [0, 0, 0]}]}]},
    ]
    controller = {
        "defaultState": "Idle",
        "parameters": [{"name": "idle", "type": "bool", "defaultBool": True}, {"name": "simpleidle", "type": "bool"}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "SimpleIdle", "clip": "SimpleIdle"}],
        "transitions": [
            {"from": "Idle", "to": "SimpleIdle", "conditions": [{"parameter": "simpleidle", "mode": "if"}],
             "duration": 0.3},
            {"from": "SimpleIdle", "to": "Idle", "conditions": [{"parameter": "idle", "mode": "if"}], "duration": 0.3},
        ],
        "clips": clips,
    }
    return obj("MenuCharacter", [comp("PlayerMainMenu"), comp("Animator", controllerData=controller)],
               [obj("Model", [mesh("capsule", "Agent")], [
                   obj("Head", [mesh("sphere", "Agent")], position=[0, 1.25, 0], scale=[0.55, 0.55, 0.55]),
               ], position=[0, 1, 0])],
               position=[1.9, 0, 1.2], rotation=[0, 200, 0])


def menu_stage():
    # objectToDisable: the stage is up exactly while the main menu is.
    return obj("MenuStage", children=[
        obj("Floor", [mesh("box", "Floor")], position=[0, -0.05, 2], scale=[14, 0.1, 10]),
        obj("BackWall", [mesh("box", "Wall")], position=[0, 2.5, 5], scale=[14, 5, 0.2]),
        obj("Crate1", [mesh("box", "Prop")], position=[3.2, 0.5, 1.5], scale=[1, 1, 1]),
        obj("Crate2", [mesh("box", "Prop")], position=[3.4, 1.4, 1.8], scale=[0.8, 0.8, 0.8], rotation=[0, 20, 0]),
        menu_character(),
    ])


def wide_button(name, pos, words, calls, colour="#2A3442E8", size=(340, 72), words_size=30):
    return button(name, rect(pos=pos, size=size), words, calls, colour=colour, size=words_size)


def main_menu_panel():
    return ui("MM_UI", rect(**STRETCH), children=[
        ui("Logo", rect(pos=(-300, 230), size=(512, 128)), image("#FFFFFF", "Logo", raycastTarget=False)),
        ui("Money", rect((1, 1), pos=(-24, -20), size=(220, 56), pivot=(1, 1)), image("#0A1018B0"), children=[
            ui("CoinIcon", rect((0, 0.5), pos=(10, 0), size=(40, 40), pivot=(0, 0.5)),
               image("#FFFFFF", "Coin", raycastTarget=False)),
            ui("MoneyText", rect((0, 0.5), pos=(60, 0), size=(150, 48), pivot=(0, 0.5)),
               text("0", 30, "middleLeft", "#FFD400"), comp("MoneyDisplay")),
        ]),
        wide_button("NextButton", (-300, 40), "PLAY", [call(MENU, MM, "Next_Button_OnClick")], "#2E8B57F0",
                    size=(340, 90), words_size=40),
        wide_button("MoreAppsButton", (-300, -70), "MORE GAMES", [call(MENU, MM, "MoreApps_Button_OnClick")]),
        wide_button("RateUsButton", (-300, -155), "RATE US", [call(MENU, MM, "Rateus_ButtonClick")]),
        wide_button("PrivacyButton", (-300, -240), "PRIVACY POLICY", [call(MENU, MM, "Plicy_ButtonClick")]),
        button("SettingsButton", rect((1, 0), pos=(-24, 24), size=(220, 64), pivot=(1, 0)), "SETTINGS",
               [call(SETTINGS, SP, "Open_Button_OnClick")], size=26),
        button("QuitButton", rect((1, 0), pos=(-260, 24), size=(160, 64), pivot=(1, 0)), "QUIT",
               [call(SETTINGS, SP, "Quit_Button_OnClick")], colour="#6A3028E8", size=26),
        button("TrainingButton", rect((1, 0), pos=(-436, 24), size=(200, 64), pivot=(1, 0)), "TRAINING",
               [call("TrainingLevel", "TrainingLevel", "Training_Button_OnClick")], colour="#2E6AD8E8", size=26),
    ])


SETTINGS = "Canvas/Settings"
SP = "SettingsPanel"


def volume_slider(name, y, words, operation):
    """A 0..100 slider with its label; dragging it stores and applies the volume."""
    path = SETTINGS + "/Panel/" + name
    return ui(name, rect(pos=(90, y), size=(380, 32)), image("#0A1018"),
              comp("Slider", wholeNumbers=True, minValue=0, maxValue=100, value=100, fillRect=path + "/Fill",
                   handleRect=path + "/Handle", onValueChanged=[call(SETTINGS, SP, operation)]), children=[
        ui("Caption", rect((0, 0.5), pos=(-20, 0), size=(220, 40), pivot=(1, 0.5)), text(words, 26, "middleRight")),
        ui("Fill", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), image("#2E8B57", raycastTarget=False)),
        ui("Handle", rect(size=(22, 48)), image("#E8ECF0", raycastTarget=False)),
    ])


def settings_panel():
    """Sound and music volume, full screen: each change is stored at once."""
    panel = ui("Panel", rect(**STRETCH), image("#000000C8"), children=[
        ui("Box", rect(size=(700, 420)), image("#1E2430F8")),
        ui("Heading", rect(pos=(0, 160), size=(600, 60)), text("SETTINGS", 40)),
        volume_slider("SoundVolume", 70, "SOUND", "SoundVolume_Changed"),
        volume_slider("MusicVolume", 0, "MUSIC", "MusicVolume_Changed"),
        button("FullscreenButton", rect(pos=(0, -80), size=(380, 64)), "FULL SCREEN: OFF",
               [call(SETTINGS, SP, "Fullscreen_Button_OnClick")], size=26),
        wide_button("CloseButton", (0, -165), "DONE", [call(SETTINGS, SP, "Close_Button_OnClick")], "#2E8B57F0",
                    size=(220, 64)),
    ], active=False)
    return ui("Settings", rect(**STRETCH), comp(SP, panel=SETTINGS + "/Panel",
                                                 soundSlider=SETTINGS + "/Panel/SoundVolume",
                                                 musicSlider=SETTINGS + "/Panel/MusicVolume",
                                                 fullscreenLabel=SETTINGS + "/Panel/FullscreenButton/Label",
                                                 quitButton="Canvas/MM_UI/QuitButton",
                                                 audionSource="Audio/ButtonClick"), children=[panel])


def level_position(level):
    col, row = (level - 1) % 5, (level - 1) // 5
    return (-530 + col * 118, 80 - row * 130)


# The missions' names as the level buttons show them, two lines each.
MISSION_NAMES = [
    "Hack the\nSecurity", "Take Out\nthe Sniper", "Clear the\nYards", "Transfer\nthe Data",
    "Disable the\nCameras", "Steal the\nFiles", "Clear the\nPrison Floor", "Into the\nCells",
    "Secure\nthe Agent", "Reach the\nHelipad",
]


def level_button(i):
    """Level i's button: its number, the mission's name, and the mark shown once it is won."""
    return ui("Level%d" % i, rect(pos=level_position(i), size=(104, 104)), image("#2A3442F0"),
              comp("Button", onClick=[call(PANEL, LS, "LevelNumber_Selected", str(i))]), children=[
        ui("Label", rect(pos=(0, 22), size=(104, 56)), text(str(i), 40)),
        ui("Name", rect(pos=(0, -26), size=(100, 44)), text(MISSION_NAMES[i - 1], 13, colour="#C8D0DC")),
        ui("Done", rect((1, 1), pos=(6, 6), size=(34, 34), pivot=(1, 1)),
           image("#FFFFFF", "LevelDone", raycastTarget=False), active=False),
    ])


def level_selection_panel():
    levels = [level_button(i) for i in range(1, LEVELS + 1)]
    # After the buttons so that it draws over them; it lets the pointer through.
    levels.append(ui("HighLighter", rect(pos=level_position(1), size=(124, 124)),
                     image("#FFFFFF", "LevelHighlight", raycastTarget=False)))
    locked = ui("LockedDialog", rect(**STRETCH), image("#000000B4"), children=[
        ui("LockedPanel", rect(size=(520, 260)), image("#1E2430F8"), children=[
            ui("LockedText", rect(pos=(0, 50), size=(480, 100)),
               text("This level is locked.\nWin the missions before it first.", 28)),
            wide_button("OkButton", (0, -70), "OK", [call(PANEL, LS, "Ok_Button_OnClick")], "#2E8B57F0",
                        size=(200, 72)),
        ]),
    ], active=False)
    fields = {
        "mainMenu_Camera": MENU, "LS_UI": PANEL, "MM_UI": "Canvas/MM_UI", "lockedDialog": PANEL + "/LockedDialog",
        "selectedLevel_Image": PANEL + "/Preview", "allLevel_Images": ["LevelPreview%d" % i for i in range(1, LEVELS + 1)],
        "audionSource": "Audio/ButtonClick", "Loading": "Canvas/LevelLoading",
        "loadingDots": ["Canvas/LevelLoading/Dots/Dot%d" % i for i in range(1, 6)],
        "loadingBar": "Canvas/LevelLoading/LoadBar/Fill",
        "HighLighter": PANEL + "/Levels/HighLighter",
        "HightLighterPosition": [PANEL + "/Levels/Level%d" % i for i in range(1, LEVELS + 1)],
    }
    return ui("LS_UI", rect(**STRETCH), image("#101820"), comp(LS, **fields), children=[
        ui("Heading", rect((0.5, 1), pos=(0, -30), size=(800, 70), pivot=(0.5, 1)), text("SELECT MISSION", 48)),
        ui("Levels", rect(**STRETCH), comp("LevelCompletionMarks", marks=[
            PANEL + "/Levels/Level%d/Done" % i for i in range(1, LEVELS + 1)]), children=levels),
        ui("Preview", rect(pos=(330, 60), size=(480, 270)), image("#FFFFFF", "LevelPreview1"), children=[
            ui("Lock", rect(size=(120, 120)), image("#FFFFFF", "LevelLock", raycastTarget=False), active=False),
        ]),
        wide_button("SelectButton", (330, -170), "SELECT", [call(PANEL, LS, "Select_Button_OnClick")], "#2E8B57F0",
                    size=(300, 84), words_size=38),
        button("BackButton", rect((0, 0), pos=(40, 40), size=(200, 72), pivot=(0, 0)), "BACK",
               [call(PANEL, LS, "Back_Button_OnClick")]),
        locked,
    ], active=False)


def loading_overlay(name, words, children=()):
    # Full screen and catching the pointer: nothing below it can be pressed meanwhile.
    return ui(name, rect(**STRETCH), image("#05080CF0"), comp("Loadingsssss"), children=[
        ui("LoadingText", rect(pos=(0, 40), size=(600, 60)), text(words, 40, colour="#C8D0DC")),
        *children,
    ], active=False)


def main_menu():
    dots = ui("Dots", rect(pos=(0, -40), size=(300, 40)), children=[
        ui("Dot%d" % i, rect(pos=(-120 + (i - 1) * 60, 0), size=(28, 28)),
           image("#FFD400", "LoadingDot", raycastTarget=False), active=False) for i in range(1, 6)])
    # The mission's real build, after the last dot: empty until the load starts.
    load_bar = ui("LoadBar", rect(pos=(0, -100), size=(300, 10)), image("#2A3442", raycastTarget=False), children=[
        ui("Fill", rect(**STRETCH), image("#FFD400", imageType="filled", fillMethod="horizontal", fillAmount=0,
                                          raycastTarget=False))])
    exit_dialog = ui("ExitDialogue", rect(**STRETCH), image("#000000B4"), children=[
        ui("ExitPanel", rect(size=(560, 280)), image("#1E2430F8"), children=[
            ui("ExitText", rect(pos=(0, 60), size=(500, 80)), text("Do you want to leave the game?", 30)),
            wide_button("YesButton", (-130, -70), "YES", [call(MENU, MM, "Exit_Yes_OnClick")], "#A04030F0",
                        size=(220, 72)),
            wide_button("NoButton", (130, -70), "NO", [call(MENU, MM, "Exit_No_OnClick")], "#2E8B57F0",
                        size=(220, 72)),
        ]),
    ], active=False)
    menu_fields = {
        "mainMenu_Camera": MENU, "LS_UI": PANEL, "MM_UI": "Canvas/MM_UI", "objectToDisable": "MenuStage",
        "ExitDialogue": "Canvas/ExitDialogue", "audionSource": "Audio/ButtonClick", "Loading": "Canvas/MenuLoading",
        "developerPageURL": DEVELOPER_PAGE, "storePageURL": STORE_PAGE, "privacyPolicyURL": PRIVACY_POLICY,
    }
    return {"objects": [
        obj(MENU, [camera(0, fieldOfView=50, backgroundColor="#1A2230"), comp(MM, **menu_fields)],
            tag="MainCamera", position=[0, 1.7, -4.8], rotation=[8, 0, 0]),
        # The same view one step below the menu camera: PLAY switches the menu camera off,
        # and without this the two seconds before level selection would be a black screen.
        obj("MenuBackdrop_Camera", [camera(-1, fieldOfView=50, backgroundColor="#1A2230")],
            position=[0, 1.7, -4.8], rotation=[8, 0, 0]),
        obj("Audio", children=[obj("ButtonClick", [comp("AudioSource", clip="Click")])]),
        obj("TrainingLevel", [comp("TrainingLevel", audionSource="Audio/ButtonClick")]),
        menu_stage(),
        # Sibling order is drawing order: the panels, then the overlays and the dialog.
        canvas([
            main_menu_panel(),
            level_selection_panel(),
            loading_overlay("MenuLoading", "LOADING..."),
            loading_overlay("LevelLoading", "LOADING MISSION", [dots, load_bar]),
            settings_panel(),
            exit_dialog,
        ]),
    ]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    sprites(os.path.join(root, "sprites"))
    scenes = os.path.join(root, "scenes")
    write(os.path.join(scenes, "Splash.json"), splash())
    write(os.path.join(scenes, "MainMenu.json"), main_menu())


if __name__ == "__main__":
    main()
