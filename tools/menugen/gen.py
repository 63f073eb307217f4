#!/usr/bin/env python3
"""Writes the scenes around the levels: content/scenes/MainMenu.json (menu and skin shop) and
content/scenes/LevelMenu.json (the level grid), with the templates they copy at run time
(content/templates/LevelButton.json, Biscuit.json).

The grid holds no buttons of its own: LevelPages fills it from content/build.json when the
scene starts, so a new level shows up in the grid without touching these files.
"""
import argparse
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
PER_PAGE = 12  # level buttons on a page of the grid: 3 columns, 4 rows

INK = "#2f3a4a"
WHITE = "#ffffff"
SKINS = 6  # items per shop page
# The water colours of the shop; WaterSkin on the drop uses the same order. The drop picture
# is light grey, so these tints are a little brighter than the colour seen.
WATER_DROP = ["#46b2ff", "#22d6c4", "#ff68aa", "#70e04a", "#a36cff", "#ffa838"]
WATER_TRAIL = ["#8fd3ffcc", "#8ff0e2cc", "#ffb3d1cc", "#c4f59fcc", "#d4b8ffcc", "#ffd29acc"]


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite, "preserveAspect": True}
    c.update(kw)
    return c


def text(t, size, color=INK, align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def call(ref, component, method):
    return {"target": {"ref": ref, "component": component}, "method": method}


def button(name, pos, size, icon, calls, amin=(0.5, 0.5), base="button_round", extra=None, oid=None):
    o = {"name": name,
         "components": [rect(pos, size, amin), image(base),
                        {"type": "Button", "pressedSprite": base + "_pressed" if base == "button_round" else None,
                         "clickSound": "click", "onClick": calls}] + (extra or []),
         "children": [{"name": "Icon", "components": [
             rect((0, 0), (0, 0), (0.2, 0.2), (0.8, 0.8)),
             image(icon, raycastTarget=False)]}] if icon else []}
    if o["components"][2]["pressedSprite"] is None:
        del o["components"][2]["pressedSprite"]
    if oid:
        o["id"] = oid
    return o


def label_button(name, pos, size, label, calls, amin=(0.5, 0.5), oid=None):
    """A wide button with a word on it."""
    o = {"name": name,
         "components": [rect(pos, size, amin), image("level_button_open", preserveAspect=False),
                        {"type": "Button", "clickSound": "click", "onClick": calls}],
         "children": [{"name": "Label", "components": [rect((0, 0), (0, 0), (0.05, 0.1), (0.95, 0.9)),
                                                       text(label, 44, WHITE)]}]}
    if oid:
        o["id"] = oid
    return o


def camera():
    return {"include": "MainCamera"}


def background():
    return {"include": "Background"}


def touch_canvas():
    """A screen's canvas: every button takes presses within 48 CSS px on a 360-px-wide phone."""
    return {"type": "Canvas", "sortingOrder": 0, "minimumTouchTarget": 144}


def pause_overlay(logic_ref):
    """The screen's pause while the window is away: a dim over everything; a tap resumes."""
    return {"name": "PauseOverlay", "id": "pauseOverlay", "active": False,
            "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                           {"type": "Image", "color": "#2f3a4a73"},
                           {"type": "Button", "onClick": [call(logic_ref, "PauseControl", "Resume")]}],
            "children": [{"name": "Text", "components": [rect((0, 0), (900, 120)), text("Tap to play on", 64, WHITE)]}]}


def screen_pause_and_music():
    """Components of a menu screen's logic object: its music loop and its pause."""
    return [{"type": "PauseControl", "Panel": {"ref": "pauseOverlay"}},
            {"type": "MusicTrack", "clip": "music_menu"}]


def dev_tools():
    """Screenshot key for this scene and the reset watcher that lives for the whole run."""
    return [{"name": "ScreenShot", "components": [{"type": "takeScreenShot"}]},
            {"name": "ResetWatcher", "components": [{"type": "ResetWatcher"}]}]


# ==================================================================== main menu and shop
def shop_item(kind, i, picture, picture_size):
    return {"name": str(i),
            "components": [rect(((i % 3 - 1) * 290, 165 - (i // 3) * 330), (260, 300)),
                           image("item_card", preserveAspect=False),
                           {"type": "Button", "clickSound": "click",
                            "onClick": [call("%s%d" % (kind, i), "ButtonManager", kind.capitalize() + "Select")]},
                           {"type": "ButtonManager"}],
            "id": "%s%d" % (kind, i),
            "children": [
                {"name": "New", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                               image("item_new", preserveAspect=False, raycastTarget=False)]},
                {"name": "Mark", "active": False,
                 "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                image("item_mark", preserveAspect=False, raycastTarget=False)]},
                {"name": "Picture", "components": [rect((0, 6), picture_size), image(picture, raycastTarget=False)]}]}


def shop_tab(kind, index, label, icon, selected):
    """A tab of the bar; its children 0-2 (the page, the label, the dot) show only while selected."""
    x = (index - 1) * 300
    stock = {"plant": "PlantStock", "water": "WaterStock", "pencil": "PencilStock"}[kind]
    pictures = {"plant": ("plant_%d", (170, 250)), "water": ("water_%d", (190, 190)),
                "pencil": ("pencil_%d", (66, 220))}[kind]
    page = {"name": kind.capitalize() + "Page", "active": selected,
            "components": [rect((-x, -520), (900, 700)), {"type": stock}],
            "children": [shop_item(kind, i, pictures[0] % i, pictures[1]) for i in range(SKINS)]}
    return {"name": kind.capitalize() + "Tab", "id": kind + "Tab",
            "components": [rect((x, 0), (280, 140)),
                           image("tab_selected", preserveAspect=False, color=WHITE if selected else "#ffffff00"),
                           {"type": "Button", "clickSound": "click",
                            "onClick": [call(kind + "Tab", "ButtonManager", kind.capitalize() + "Menu")]},
                           {"type": "ButtonManager"}],
            "children": [page,
                         {"name": "Label", "active": selected,
                          "components": [rect((40, 0), (150, 60)), text(label, 34, "#2a78b3")]},
                         {"name": "Dot", "active": selected,
                          "components": [rect((0, -58), (60, 10)), image("gauge_water", preserveAspect=False,
                                                                        raycastTarget=False)]},
                         {"name": "Icon", "components": [rect((-70, 0), (90, 90)),
                                                         image(icon, raycastTarget=False)]}]}


def shop_panel():
    tabs = [shop_tab("plant", 0, "Plants", "tab_plant", False),
            shop_tab("water", 1, "Water", "tab_water", False),
            shop_tab("pencil", 2, "Pencils", "tab_pencil", True)]
    card = {"name": "Card", "components": [rect((0, -20), (980, 1400)), image("shop_card", preserveAspect=False)],
            "children": [
                {"name": "Ribbon", "components": [rect((0, 690), (700, 160)), image("ribbon", raycastTarget=False)],
                 "children": [{"name": "Title", "components": [rect((0, 14), (500, 100)), text("Skins", 64, WHITE)]}]},
                {"name": "TabBacks", "children": [
                    {"name": "Back", "components": [rect(((i - 1) * 300, 470), (280, 140)),
                                                    image("tab_idle", preserveAspect=False, raycastTarget=False)]}
                    for i in range(3)]},
                {"name": "TabBar", "components": [rect((0, 470), (900, 140))], "children": tabs},
                {"name": "Hint", "components": [rect((0, -620), (860, 60)),
                                                text("Tap a skin to use it in every level", 32, "#7b8592")]}]}
    close = button("Close", (440, 640), (130, 130), "icon_close",
                   [call("shopClose", "ButtonManager", "Close")], extra=[{"type": "ButtonManager"}], oid="shopClose")
    return {"name": "ShopPanel", "id": "shopPanel", "active": False,
            "components": [rect((0, 0), (0, 0), (0, 0), (1, 1))],
            "children": [{"name": "Shade", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                                          image("shade", preserveAspect=False)]},
                         card, close]}


def main_menu():
    glass_y = 1.7
    tap = {"name": "Tap", "tag": "Interactive", "position": [0.12, glass_y + 3.05, 0],
           "components": [{"type": "SpriteRenderer", "sprite": "tap", "sortingOrder": 5},
                          {"type": "AudioSource", "clip": "pour", "loop": True, "playOnAwake": False},
                          # Pours for 2 s per glass: about 100 drops, enough to overflow the glass.
                          {"type": "ParticleGenerator", "WaterSpawnTimeInterval": 0.01, "TapClosingTime": 2.0,
                           "SpawPos": {"ref": "spout"}}],
           "children": [{"name": "Spout", "id": "spout", "position": [0, -0.68, 0]}]}
    pipe = [{"name": "Pipe", "components": [{
        "type": "LineRenderer", "positions": [[-0.58, glass_y + 3.19, 0], [-5.6, glass_y + 3.19, 0]],
        "startWidth": wd, "endWidth": wd, "startColor": c, "endColor": c, "numCornerVertices": 6,
        "sortingOrder": 4}]} for wd, c in ((0.3, "#4f5862"), (0.2, "#b4bcc4"))]
    glass = {"name": "GlassFace", "tag": "GlassParent", "position": [0, glass_y, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "glass_face_idle", "sortingOrder": 6},
                            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.7, 2.6], "offset": [0, -0.05]},
                            {"type": "MainMenu", "Happy": "glass_face_happy", "Surprise": "glass_face_surprise",
                             "WaterLevel": {"ref": "gaugeFill", "component": "Image"}}],
             "children": [
                 {"name": "Hearts", "active": False, "position": [0, 2.3, 0],
                  "components": [{"type": "SpriteRenderer", "sprite": "menu_hearts", "sortingOrder": 7},
                                 {"type": "TrignometricScale", "ScaleLimit": [0.06, 0.06, 0],
                                  "ScaleFrequency": [5, 5, 0]}]},
                 {"name": "Walls", "components": [
                     {"type": "EdgeCollider2D", "points": [[-1.02, 1.42], [-0.86, -1.3], [0.0, -1.4], [0.86, -1.3], [1.02, 1.42]]}]}]}
    stand_y = glass_y - 1.5
    stand = {"name": "Stand", "position": [0, stand_y - 0.4, 0],
             "components": [{"type": "BoxCollider2D", "size": [4.2, 0.8]}],
             "children": [{"name": "Top", "scale": [4.2 / 10.8, 1.0],
                           "components": [{"type": "SpriteRenderer", "sprite": "table_top", "sortingOrder": 3}]}]}
    # Biscuits rain in at the top left and heap up along the bottom of the screen.
    ground = {"name": "Ground", "components": [
        {"type": "EdgeCollider2D", "points": [[-5.45, -2.0], [-5.45, -9.55], [5.45, -9.55], [5.45, -2.0]]}]}
    spawner = {"name": "BiscuitSpawner", "position": [-3.9, 10.4, 0],
               "components": [{"type": "BuskitSpanwerMenu", "BuskitTemplate": "Biscuit"}]}
    # Just under the top edge, a little off the biscuits' line: it scatters them as they pour.
    bumper = {"name": "Bumper", "position": [-3.72, 9.9, 0],
              "components": [{"type": "CircleCollider2D", "radius": 0.12}]}
    world = [camera(), background(), spawner, bumper, ground, stand] + pipe + [tap, glass]

    canvas = {"name": "Menu", "components": [touch_canvas()], "children": [
        {"name": "Title", "components": [rect((0, -250), (800, 250), (0.5, 1)), image("title")]},
        {"name": "Gauge", "components": [rect((0, (stand_y - 1.2) * 100), (520, 52)),
                                         image("slider_bg", preserveAspect=False, raycastTarget=False)],
         "children": [{"name": "Fill", "id": "gaugeFill",
                       "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                      image("gauge_water", preserveAspect=False, raycastTarget=False,
                                            imageType="Filled", fillMethod="Horizontal")]},
                      {"name": "Drop", "components": [rect((-300, 0), (80, 80)),
                                                      image("tab_water", raycastTarget=False)]}]},
        button("Play", (0, -520), (300, 300), "icon_play", [call("menuButtons", "ButtonManager", "Play")]),
        button("Shop", (-330, -560), (190, 190), "icon_shop", [call("shopOpener", "ButtonManager", "Shop")]),
        button("Privacy", (330, -560), (150, 150), "icon_privacy",
               [call("menuButtons", "ButtonManager", "PrivacyPolicy")]),
        button("Settings", (-100, -100), (140, 140), "icon_settings",
               [call("menuButtons", "ButtonManager", "Settings")], amin=(1, 1)),
        label_button("Create", (0, -800), (340, 120), "Create", [call("menuButtons", "ButtonManager", "Create")]),
        # The game's version, small in the bottom right corner (filled in at run time).
        {"name": "Version", "components": [rect((-24, 16), (320, 44), (1, 0), pivot=(1, 0)),
                                           text("", 26, color="#2f3a4a99", align="LowerRight"),
                                           {"type": "VersionLabel"}]},
        # The shop opens as child 0 of this full-screen holder.
        {"name": "ShopOpener", "id": "shopOpener",
         "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)), {"type": "ButtonManager"}],
         "children": [shop_panel()]},
        {"include": "SettingsPanel", "id": "settings"},
        pause_overlay("menuButtons")]}
    logic = {"name": "MenuButtons", "id": "menuButtons",
             "components": [{"type": "ButtonManager"},
                            {"type": "BackKey", "Scene": "", "Panels": [{"ref": "settings"}, {"ref": "shopPanel"}]}]
             + screen_pause_and_music()}
    # The "More games" page opens over the menu when the promotion feed's pictures are in.
    promotion = {"include": "PromotionPage"}
    return {"name": "MainMenu", "objects": world + [canvas, logic, promotion] + dev_tools()}


# ==================================================================== level editor
def editor():
    """The level editor: its buttons along the top, the message under them; the level and the
    palette strip along the bottom are drawn by the LevelEditor component."""
    actions = [("Undo", "Undo"), ("Redo", "Redo"), ("Delete", "DeleteSelected"), ("Grid", "ToggleSnap"),
               ("Water/Dog", "ToggleDogs"), ("Test", "TestPlay"), ("Save", "SaveLevel")]
    width = 1080 / (len(actions) + 1)
    buttons = [label_button(label, (width * (i + 1.5), -80), (width - 12, 120),
                            label, [call("editor", "LevelEditor", method)], amin=(0, 1))
               for i, (label, method) in enumerate(actions)]
    home = button("Home", (width / 2, -80), (120, 120), "icon_home",
                  [call("editorButtons", "ButtonManager", "Home")], amin=(0, 1))
    message = {"name": "Message", "id": "message",
               "components": [rect((0, -200), (1000, 70), (0.5, 1)), text("", 40)]}
    canvas = {"name": "Editor UI", "components": [{"type": "Canvas", "sortingOrder": 0}],
              "children": [home] + buttons + [message]}
    logic = {"name": "EditorButtons", "id": "editorButtons",
             "components": [{"type": "ButtonManager"}, {"type": "BackKey", "Scene": "MainMenu"}]}
    editor = {"name": "Editor", "id": "editor",
              "components": [{"type": "LevelEditor", "Message": {"ref": "message", "component": "Text"}}]}
    return {"name": "Editor", "objects": [{"include": "LevelCamera"}, background(), canvas, logic, editor] + dev_tools()}


def my_level_row():
    """One of the player's levels on the My levels page (MyLevelsPage places a copy per level)."""
    actions = [("Play", "Play"), ("Edit", "Edit"), ("Name", "Rename"), ("Copy", "Copy"), ("Delete", "Delete"),
               ("Share", "Share")]
    buttons = [label_button(label, (420 + i * 112, 0), (104, 100), label, [call("self", "MyLevelRow", method)],
                            amin=(0, 0.5)) for i, (label, method) in enumerate(actions)]
    return {"name": "MyLevelRow", "id": "self",
            "components": [rect((0, 0), (1040, 140), (0.5, 1)), image("item_card", preserveAspect=False),
                           {"type": "MyLevelRow", "Title": {"ref": "title", "component": "Text"},
                            "Stars": {"ref": "stars", "component": "Text"}}],
            "children": [{"name": "Title", "id": "title", "components": [rect((200, 18), (340, 70), (0, 0.5)),
                                                                          text("", 36, align="MiddleLeft")]},
                         {"name": "Stars", "id": "stars", "components": [rect((200, -36), (340, 50), (0, 0.5)),
                                                                          text("", 40, align="MiddleLeft")]}] + buttons}


def save_shared_level():
    """The button a level opened from a link plays with (the game adds it to that level only)."""
    save = label_button("Save", (-60, -250), (480, 100), "Save to My levels",
                        [call("saveShared", "SharedLevelSave", "Save")], amin=(0.5, 1))
    save["children"][0]["id"] = "saveLabel"
    save["children"][0]["components"][1]["fontSize"] = 40
    return {"name": "SaveSharedLevel", "id": "saveShared",
            "components": [touch_canvas() | {"sortingOrder": 40},
                           {"type": "SharedLevelSave", "Label": {"ref": "saveLabel", "component": "Text"}}],
            "children": [save]}


def my_levels():
    """The player's own levels, a row each, and the way to make a new one."""
    header = {"name": "Header", "components": [rect((0, -170), (760, 170), (0.5, 1)), image("ribbon")],
              "children": [{"name": "Title", "components": [rect((0, 14), (520, 110)), text("My levels", 60, WHITE)]}]}
    rows = {"name": "List", "id": "list", "components": [rect((0, -300), (1040, 1240), (0.5, 1), pivot=(0.5, 1))]}
    canvas = {"name": "My levels UI", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
        header, rows,
        label_button("New level", (-230, 150), (420, 120), "New level",
                     [call("myButtons", "ButtonManager", "Create")], amin=(0.5, 0)),
        label_button("Paste a code", (230, 150), (420, 120), "Paste a code",
                     [call("myButtons", "MyLevelsPage", "PasteCode")], amin=(0.5, 0)),
        {"name": "Message", "id": "pageMessage",
         "components": [rect((0, 390), (1000, 60), (0.5, 0)), text("", 38)]},
        # A copy of one of the game's open levels, to start from.
        label_button("Previous level", (-420, 300), (110, 110), "<",
                     [call("myButtons", "MyLevelsPage", "PreviousLevel")], amin=(0.5, 0)),
        {"name": "Copy level", "id": "copyLabel",
         "components": [rect((-215, 300), (280, 110), (0.5, 0)), text("Level 1", 44)]},
        label_button("Next level", (-10, 300), (110, 110), ">",
                     [call("myButtons", "MyLevelsPage", "NextLevel")], amin=(0.5, 0)),
        label_button("Edit a copy", (260, 300), (380, 110), "Edit a copy",
                     [call("myButtons", "MyLevelsPage", "EditCopy")], amin=(0.5, 0)),
        button("Home", (100, -100), (140, 140), "icon_home", [call("myButtons", "ButtonManager", "Home")],
               amin=(0, 1))]}
    logic = {"name": "MyButtons", "id": "myButtons",
             "components": [{"type": "ButtonManager"}, {"type": "BackKey", "Scene": "LevelMenu"},
                            {"type": "MyLevelsPage", "RowTemplate": "MyLevelRow", "RowHeight": 150,
                             "List": {"ref": "list"}, "CopyLabel": {"ref": "copyLabel", "component": "Text"},
                             "Message": {"ref": "pageMessage", "component": "Text"}}]}
    return {"name": "MyLevels", "objects": [camera(), background(), canvas, logic] + dev_tools()}


# ==================================================================== level grid
def level_button():
    stars = [{"name": "Star%d" % (i + 1), "rotation": [-14, 0, 14][i],
              "components": [rect(((i - 1) * 52, 8 if i == 1 else 0), (58, 58)),
                             image("star_full", raycastTarget=False)]} for i in range(3)]
    return {"name": "LevelButton",
            "components": [rect((0, 0), (230, 230)), image("level_button_chapter", preserveAspect=False),
                           {"type": "Button", "clickSound": "click", "onClick": [call("self", "LockedLevels", "LevelMenu")]},
                           {"type": "LockedLevels", "Unlocked": "level_button_chapter", "Locked": "level_button_locked"}],
            "id": "self",
            "children": [
                # Drawn at 30 px by the grid; the caption's scale makes it read large.
                {"name": "Caption", "scale": [2.4, 2.4, 1],
                 "components": [rect((0, 12), (80, 50)), text("1", 30, WHITE)],
                 "children": [{"name": "Slots", "children": [
                     {"name": "Slot", "rotation": [-14, 0, 14][i],
                      "components": [rect(((i - 1) * 52 / 2.4, (-84 + (8 if i == 1 else 0)) / 2.4), (58 / 2.4, 58 / 2.4)),
                                     image("star_empty", raycastTarget=False, color="#ffffffaa")]}
                     for i in range(3)]}]},
                {"name": "Stars", "components": [rect((0, -72), (200, 70))], "children": stars}]}


# Each chapter's colour on the grid: its open tiles, paled on its locked ones, and its tag over
# the page. Mid-tones, so the white level numbers read on them. A chapter not named here takes
# the next spare colour.
CHAPTER_COLOURS = {
    "Slides": "#3b8ed8",
    "Hungry dogs": "#e4832a",
    "Ink boxes": "#8a5bd0",
    "Moving parts": "#1d9a8a",
    "Dog tricks": "#d6504f",
    "Ice, belts and zones": "#4a9e45",
    "All together": "#c2487e",
    "Two dogs": "#a8743a",
    "Last drops": "#3c5a9a",
}
SPARE_COLOURS = ["#56708a", "#c0931c", "#3f6fb5", "#7d8a2a"]


def pack_chapters():
    """The pack's chapters in play order, (name, number of levels), from the level generator."""
    levelgen = os.path.join(HERE, "..", "levelgen")
    spec = importlib.util.spec_from_file_location("levelgen_pack", os.path.join(levelgen, "gen.py"))
    pack = importlib.util.module_from_spec(spec)
    import sys
    sys.path.insert(0, levelgen)
    spec.loader.exec_module(pack)
    return pack.chapters()


def chapter_colours(names):
    spare = iter(SPARE_COLOURS * len(names))
    return [CHAPTER_COLOURS.get(name) or next(spare) for name in names]


def most_chapters_on_a_page(sizes):
    chapter_of = [c for c, size in enumerate(sizes) for _ in range(size)]
    pages = [chapter_of[i:i + PER_PAGE] for i in range(0, len(chapter_of), PER_PAGE)]
    return max([len(set(p)) for p in pages] + [1])


def level_menu():
    header = {"name": "Header", "components": [rect((0, -170), (760, 170), (0.5, 1)), image("ribbon")],
              "children": [{"name": "Title", "components": [rect((0, 14), (520, 110)), text("Levels", 68, WHITE)]}]}
    grid = {"name": "Grid", "id": "grid", "components": [rect((0, 0), (1080, 1240)), {"type": "LevelCounter"}]}
    chapters = pack_chapters()
    names = [name for name, _ in chapters]
    sizes = [size for _, size in chapters]
    viewport = {"name": "Pages", "components": [rect((0, 40), (1080, 1240)),
                                                {"type": "LevelPages", "Grid": {"ref": "grid"},
                                                 "ButtonTemplate": "LevelButton", "Columns": 3, "Rows": 4,
                                                 "Cell": [300, 300], "PageWidth": 1080,
                                                 "Previous": {"ref": "prev"}, "Next": {"ref": "next"},
                                                 "PageText": {"ref": "pageText", "component": "Text"},
                                                 "Headings": {"ref": "headings"},
                                                 "ChapterNames": names, "ChapterSizes": sizes,
                                                 "ChapterColors": chapter_colours(names)}],
                "id": "pages", "children": [grid]}
    # The chapters of the page shown, under the ribbon: one tag each, placed by LevelPages.
    tag = {"name": "Chapter", "components": [rect((0, 0), (320, 76)),
                                             image("chapter_tag", preserveAspect=False, raycastTarget=False)],
           "children": [{"name": "Name", "components": [rect((0, 3), (0, 0), (0.07, 0.12), (0.93, 0.88)),
                                                        text("", 36, WHITE)]}]}
    title = {"name": "Headings", "id": "headings", "components": [rect((0, -300), (1000, 76), (0.5, 1))],
             "children": [tag] * most_chapters_on_a_page(sizes)}
    canvas = {"name": "Grid UI", "components": [touch_canvas()], "children": [
        header, title, viewport,
        button("Previous", (-300, 150), (150, 150), "icon_prev", [call("pages", "LevelPages", "PreviousPage")],
               amin=(0.5, 0), oid="prev"),
        {"name": "PageText", "id": "pageText", "components": [rect((0, 150), (300, 80), (0.5, 0)), text("1 / 1", 44)]},
        button("Next", (300, 150), (150, 150), "icon_forward", [call("pages", "LevelPages", "NextPage")],
               amin=(0.5, 0), oid="next"),
        button("Home", (100, -100), (140, 140), "icon_home", [call("gridButtons", "ButtonManager", "Home")],
               amin=(0, 1)),
        label_button("My levels", (0, 330), (420, 110), "My levels",
                     [call("gridButtons", "ButtonManager", "MyLevels")], amin=(0.5, 0)),
        pause_overlay("gridButtons")]}
    logic = {"name": "GridButtons", "id": "gridButtons",
             "components": [{"type": "ButtonManager"}, {"type": "BackKey", "Scene": "MainMenu"}]
             + screen_pause_and_music()}
    return {"name": "LevelMenu", "objects": [camera(), background(), canvas, logic] + dev_tools()}


def biscuit():
    return {"name": "Biscuit",
            "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "useAutoMass": False, "mass": 0.3},
                           {"type": "CircleCollider2D", "radius": 0.38},
                           {"type": "SpriteRenderer", "sprite": "biscuit", "sortingOrder": 2}]}


def write(out, path, tree):
    os.makedirs(os.path.dirname(os.path.join(out, path)), exist_ok=True)
    with open(os.path.join(out, path), "w") as f:
        json.dump({"generatedBy": "tools/menugen/gen.py", **tree}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    out = args.parse_args().out
    write(out, "scenes/MainMenu.json", main_menu())
    write(out, "scenes/LevelMenu.json", level_menu())
    write(out, "scenes/Editor.json", editor())
    write(out, "scenes/MyLevels.json", my_levels())
    write(out, "templates/MyLevelRow.json", my_level_row())
    write(out, "templates/SaveSharedLevel.json", save_shared_level())
    write(out, "templates/LevelButton.json", level_button())
    write(out, "templates/Biscuit.json", biscuit())
    print("wrote MainMenu, LevelMenu, Editor, MyLevels, LevelButton, MyLevelRow, SaveSharedLevel, Biscuit")
