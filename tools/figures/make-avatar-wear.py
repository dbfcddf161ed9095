#!/usr/bin/env python3
"""Writes the art recipes of the avatar's bodies, clothes and extras (assets/art/avatar_wear.csv).

The avatar's parts share one 200x240 canvas (assets/art/avatar_components.csv holds the heads, faces and hair).
Bodies are drawn here with the shoulders and resting arms of the customers at the counter (make-figures.py),
in the lightest skin tone so the figure's tint colours them; each outfit is drawn once per body, sleeves over
the arms, so it fits the build it is worn on. Every extra (hats, glasses, earrings, neck pieces) is drawn once
as shapes: on the figure's canvas, and again scaled into its tile in the editor's grid. Run it again after
changing a shape:

    tools/figures/make-avatar-wear.py        # writes assets/art/avatar_wear.csv
"""
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "art", "avatar_wear.csv")

_spec = importlib.util.spec_from_file_location("make_figures", os.path.join(HERE, "make-figures.py"))
figures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(figures)

W, H = 200, 240
CX = 100
SKIN = "250 213 185"  # the base skin tone the figure's tint starts from
SKIN_LINE = "214 168 134"
PREVIEW = 96
PREVIEW_BOX = (12, 4, 72, 72)  # where an extra's picture sits in its tile, above its caption

# Builds: the torso (x, top, width, corner) on the canvas; the neck sits on it.
BODIES = {
    "body_round": (28, 144, 144, 44),
    "body_slim": (46, 146, 108, 34),
    "body_broad": (16, 140, 168, 30),
}


def arm_half(torso):
    x, _, width, _ = torso
    return width // 2 - 12


def hand_y(torso):
    return torso[1] + 80


def body_frames(name, torso):
    """The build's neck and torso, and on its second layer (drawn over the outfit) the bare arms with the
    hands resting in front, as the customers' do at the counter."""
    x, top, width, corner = torso
    folder = f"AvatarComponents/BODY/{name}/{name}"
    lines = [f"frame,{folder},{W},{H}",
             f"rect,84,118,32,{top - 118 + 10},fill={SKIN},stroke={SKIN_LINE},sw=2",
             f"rrect,{x},{top},{width},{H - top + 20},r={corner},fill={SKIN},stroke={SKIN_LINE},sw=3",
             f"frame,{folder}_arms,{W},{H}"]
    lines += figures.resting_arms(CX, top, arm_half(torso), hand_y(torso), SKIN, SKIN)
    return lines


def sleeves(torso, colour, length):
    """Sleeves over the resting arms: `length` 0.5 ends them above the elbow, 1.6 near the wrist."""
    lines = []
    for side in (-1, 1):
        points = figures.resting_arm(CX, torso[1], arm_half(torso), hand_y(torso), side)
        shoulder, elbow, hand = points
        if length <= 1:
            end = (shoulder[0] + (elbow[0] - shoulder[0]) * length, shoulder[1] + (elbow[1] - shoulder[1]) * length)
            path = [(shoulder[0], shoulder[1] - 16), end]
        else:
            f = length - 1
            end = (elbow[0] + (hand[0] - elbow[0]) * f, elbow[1] + (hand[1] - elbow[1]) * f)
            path = [(shoulder[0], shoulder[1] - 16), elbow, end]
        text = " ".join(f"{round(px)} {round(py)}" for px, py in path)
        lines.append(f"path,{text},stroke={figures.darker(colour, 0.72)},sw=32")
        lines.append(f"path,{text},stroke={figures.lighter(colour, 0.12)},sw=24")
    return lines


def outfit_frames(outfit, body, torso):
    """An outfit cut for one build: the torso, and on its second layer the sleeves over the arms."""
    x, top, width, corner = torso
    top += 1
    cut = f"AvatarComponents/CLOTHE/{outfit}/{outfit}"
    suffix = "" if body is None else f"_{body}"
    box = f"{x},{top},{width},{H - top + 20},r={corner}"
    mid_w = width * 0.53
    lines = [f"frame,{cut}{suffix},{W},{H}"]
    if outfit == "clothe_tee":
        lines.append(f"rrect,{box},fill=basil_light,to=basil,stroke=basil_dark,sw=3")
        lines.append(f"path,{CX - 20} {top + 1} {CX} {top + 12} {CX + 20} {top + 1},stroke=basil_dark,sw=3")
        sleeve = ("122 170 108", 0.9)
    elif outfit == "clothe_apron":
        lines.append(f"rrect,{box},fill=240 229 238,stroke=190 160 120,sw=3")
        lines.append(f"rrect,{CX - mid_w / 2:.0f},{top + 24},{mid_w:.0f},{H - top},r=14,fill=sauce,stroke=sauce_dark,sw=3")
        lines.append(f"rrect,{CX - mid_w / 4:.0f},{top + 52},{mid_w / 2:.0f},18,r=5,fill=sauce_dark")
        lines.append(f"path,{CX - mid_w / 2 + 8:.0f} {top + 26} {CX - 16} {top},stroke=sauce_dark,sw=4")
        lines.append(f"path,{CX + mid_w / 2 - 8:.0f} {top + 26} {CX + 16} {top},stroke=sauce_dark,sw=4")
        sleeve = ("240 229 238", 0.9)
    elif outfit == "clothe_stripes":
        lines.append(f"rrect,{box},fill=link,stroke=38 18 73,sw=3")
        for k, y in enumerate((top + 24, top + 48, top + 72)):
            inset = max(4, corner // 3 - k * 4)
            lines.append(f"rect,{x + inset},{y},{width - 2 * inset},10,fill=240 229 238")
        sleeve = ("47 127 203", 1.62)
    else:  # clothe_hoodie
        lines.append(f"rrect,{x - 4},{top - 4},{width + 8},{H - top + 24},r={corner + 4},fill=lilac,to=lilac_dark,"
                     f"stroke=deep_purple,sw=3")
        lines.append(f"ellipse,{CX},{top + 2},36,14,fill=lilac_dark,stroke=deep_purple,sw=2")
        lines.append(f"path,{CX - 10} {top + 12} {CX - 12} {top + 42},stroke=240 229 238,sw=3")
        lines.append(f"path,{CX + 10} {top + 12} {CX + 12} {top + 42},stroke=240 229 238,sw=3")
        lines.append(f"rrect,{CX - mid_w / 2:.0f},{top + 56},{mid_w:.0f},30,r=10,fill=none,stroke=deep_purple,sw=2")
        sleeve = ("160 127 177", 1.62)
    lines.append(f"frame,{cut}_sleeves{suffix},{W},{H}")
    lines += sleeves(torso, *sleeve)
    return lines


# The extras, as shapes on the figure's canvas: (layer line without its kind's numbers scaled, ...).
# Each shape is (kind, numbers, options); numbers are canvas points, options may hold r= and sw=.
def star(cx, cy, outer, inner):
    import math
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points += [round(cx + radius * math.cos(angle), 1), round(cy + radius * math.sin(angle), 1)]
    return points


def dome(cx, base, rx, ry):
    """The upper half of an ellipse standing on `base`: a hat's crown that leaves the eyes free."""
    import math
    points = []
    for k in range(17):
        angle = math.pi + k * math.pi / 16
        points += [round(cx + rx * math.cos(angle), 1), round(base + ry * math.sin(angle), 1)]
    return points


def heart(cx, cy, s):
    shape = [(0, 12), (-14, -1), (-14, -7), (-9, -12), (-3, -11), (0, -6), (3, -11), (9, -12), (14, -7), (14, -1)]
    return [v for dx, dy in shape for v in (round(cx + dx * s, 1), round(cy + dy * s, 1))]


WHITE_LINE = "140 144 156"
EARS = {"normal": ((52, 100), (148, 100)), "head_elf": ((44, 92), (156, 92))}


def hats():
    straw, straw_dark = "236 200 120", "170 130 60"
    tomato, stem = "sauce", "basil"
    return {
        "hat_chef": [
            ("circle", [76, 24, 20], "fill=255 255 255,to=226 230 236,stroke=140 144 156,sw=3"),
            ("circle", [124, 24, 20], "fill=255 255 255,to=226 230 236,stroke=140 144 156,sw=3"),
            ("circle", [100, 16, 24], "fill=255 255 255,to=226 230 236,stroke=140 144 156,sw=3"),
            ("rrect", [60, 26, 80, 34], "r=8,fill=250 250 252,to=224 228 234,stroke=140 144 156,sw=3"),
            ("path", [80, 30, 80, 56], "stroke=#8C90A060,sw=2"),
            ("path", [100, 30, 100, 56], "stroke=#8C90A060,sw=2"),
            ("path", [120, 30, 120, 56], "stroke=#8C90A060,sw=2")],
        "hat_cap": [
            ("poly", dome(100, 62, 52, 40), "fill=sauce,stroke=sauce_dark,sw=3"),
            ("rrect", [96, 50, 76, 14], "r=7,fill=sauce_dark")],
        "hat_beanie": [
            ("poly", dome(100, 60, 54, 46), "fill=lilac,stroke=deep_purple,sw=3"),
            ("rrect", [44, 50, 112, 16], "r=7,fill=lilac_dark,stroke=deep_purple,sw=2"),
            ("circle", [100, 14, 10], "fill=240 229 238")],
        "hat_straw": [
            ("ellipse", [100, 52, 86, 14], f"fill={straw},to={straw_dark},stroke={straw_dark},sw=3"),
            ("rrect", [62, 12, 76, 42], f"r=18,fill=244 214 140,to={straw},stroke={straw_dark},sw=3"),
            ("rect", [63, 38, 74, 10], "fill=sauce"),
            ("path", [70, 20, 130, 20], f"stroke={straw_dark},sw=1"),
            ("path", [66, 30, 134, 30], f"stroke={straw_dark},sw=1")],
        "hat_bandana": [
            ("poly", [48, 64, 52, 40, 70, 24, 100, 18, 130, 24, 148, 40, 152, 64, 100, 56],
             "fill=sauce,to=sauce_dark,stroke=sauce_dark,sw=3"),
            ("circle", [78, 38, 3], "fill=240 229 238"), ("circle", [100, 30, 3], "fill=240 229 238"),
            ("circle", [122, 38, 3], "fill=240 229 238"), ("circle", [90, 48, 3], "fill=240 229 238"),
            ("circle", [112, 48, 3], "fill=240 229 238"), ("circle", [136, 50, 3], "fill=240 229 238"),
            ("poly", [150, 54, 170, 44, 166, 62], "fill=sauce,stroke=sauce_dark,sw=2"),
            ("poly", [150, 58, 166, 74, 152, 76], "fill=sauce,stroke=sauce_dark,sw=2")],
        "hat_beret": [
            ("rect", [97, 8, 6, 12], "fill=120 40 50"),
            ("ellipse", [94, 38, 60, 22], "fill=150 50 62,to=120 40 50,stroke=90 28 36,sw=3"),
            ("rrect", [52, 46, 96, 12], "r=6,fill=120 40 50,stroke=90 28 36,sw=2")],
        "hat_party": [
            ("poly", [64, 56, 100, 6, 136, 56], "fill=cheese,to=crust,stroke=wood,sw=3"),
            ("path", [80, 34, 110, 56], "stroke=sauce,sw=5"),
            ("path", [92, 18, 126, 42], "stroke=link,sw=5"),
            ("circle", [100, 8, 8], "fill=sauce,stroke=sauce_dark,sw=2")],
        "hat_paper": [
            ("poly", [56, 56, 62, 26, 138, 26, 144, 56], "fill=255 255 255,to=226 230 236,stroke=140 144 156,sw=3"),
            ("rect", [57, 44, 86, 12], "fill=sauce"),
            ("path", [100, 28, 100, 42], "stroke=#8C90A060,sw=2")],
        "hat_tomato": [
            ("poly", dome(100, 60, 54, 46), f"fill={tomato},to=sauce_dark,stroke=sauce_dark,sw=3"),
            ("rrect", [44, 50, 112, 16], "r=7,fill=sauce_dark,stroke=150 32 26,sw=2"),
            ("poly", [100, 20, 86, 10, 96, 16, 100, 4, 104, 16, 114, 10], f"fill={stem},stroke=basil_dark,sw=2"),
            ("ellipse", [84, 32, 8, 4], "fill=#FFFFFF50")],
        "hat_flat": [
            ("ellipse", [98, 44, 54, 20], "fill=132 110 90,to=104 84 66,stroke=78 60 46,sw=3"),
            ("rrect", [96, 46, 64, 12], "r=6,fill=104 84 66,stroke=78 60 46,sw=2"),
            ("path", [60, 40, 132, 34], "stroke=#00000030,sw=2")],
    }


def glasses():
    return {
        "glasses_round": [
            ("circle", [82, 78, 14], "fill=255 255 255 60,stroke=deep_purple,sw=3"),
            ("circle", [118, 78, 14], "fill=255 255 255 60,stroke=deep_purple,sw=3"),
            ("path", [96, 78, 104, 78], "stroke=deep_purple,sw=3")],
        "glasses_sun": [
            ("ellipse", [82, 78, 16, 11], "fill=30 30 40"),
            ("ellipse", [118, 78, 16, 11], "fill=30 30 40"),
            ("path", [98, 76, 102, 76], "stroke=30 30 40,sw=3")],
        "glasses_square": [
            ("rrect", [66, 67, 32, 23], "r=5,fill=255 255 255 60,stroke=wood,sw=4"),
            ("rrect", [102, 67, 32, 23], "r=5,fill=255 255 255 60,stroke=wood,sw=4"),
            ("path", [98, 76, 102, 76], "stroke=wood,sw=3")],
        "glasses_heart": [
            ("poly", heart(82, 78, 1.1), "fill=240 90 120 200,stroke=sauce_dark,sw=3"),
            ("poly", heart(118, 78, 1.1), "fill=240 90 120 200,stroke=sauce_dark,sw=3"),
            ("path", [97, 72, 103, 72], "stroke=sauce_dark,sw=3")],
        "glasses_star": [
            ("poly", star(82, 78, 17, 8), "fill=252 220 99 210,stroke=wood,sw=3"),
            ("poly", star(118, 78, 17, 8), "fill=252 220 99 210,stroke=wood,sw=3"),
            ("path", [94, 76, 106, 76], "stroke=wood,sw=3")],
        "glasses_cat": [
            ("poly", [66, 72, 62, 62, 80, 68, 98, 70, 96, 84, 84, 90, 70, 86], "fill=255 255 255 60,stroke=lilac_dark,sw=4"),
            ("poly", [134, 72, 138, 62, 120, 68, 102, 70, 104, 84, 116, 90, 130, 86], "fill=255 255 255 60,stroke=lilac_dark,sw=4"),
            ("path", [98, 74, 102, 74], "stroke=lilac_dark,sw=3")],
        "glasses_monocle": [
            ("circle", [118, 78, 15], "fill=255 255 255 60,stroke=crust,sw=4"),
            ("path", [126, 91, 132, 110, 128, 128, 136, 146], "stroke=crust,sw=2")],
        "glasses_aviator": [
            ("poly", [64, 70, 98, 70, 96, 84, 84, 92, 72, 90, 64, 80], "fill=110 140 170 170,stroke=crust,sw=3"),
            ("poly", [136, 70, 102, 70, 104, 84, 116, 92, 128, 90, 136, 80], "fill=110 140 170 170,stroke=crust,sw=3"),
            ("path", [96, 71, 104, 71], "stroke=crust,sw=3")],
        "glasses_half": [
            ("poly", [66, 78, 98, 78, 94, 88, 82, 92, 70, 88], "fill=255 255 255 60,stroke=wood,sw=3"),
            ("poly", [102, 78, 134, 78, 130, 88, 118, 92, 106, 88], "fill=255 255 255 60,stroke=wood,sw=3"),
            ("path", [98, 79, 102, 79], "stroke=wood,sw=3")],
        "glasses_goggles": [
            ("path", [50, 78, 64, 78], "stroke=deep_purple,sw=6"),
            ("path", [136, 78, 150, 78], "stroke=deep_purple,sw=6"),
            ("rrect", [62, 64, 76, 28], "r=14,fill=150 200 230 150,stroke=deep_purple,sw=4"),
            ("path", [72, 70, 86, 70], "stroke=#FFFFFF90,sw=3")],
        "glasses_tiny": [
            ("circle", [84, 78, 9], "fill=255 255 255 60,stroke=wood,sw=2.5"),
            ("circle", [116, 78, 9], "fill=255 255 255 60,stroke=wood,sw=2.5"),
            ("path", [93, 77, 107, 77], "stroke=wood,sw=2")],
    }


def earrings(spots):
    """The earrings hanging at each of `spots` (one ear's spot gives the picture of the editor's tile)."""
    items = {name: [] for name in ("earrings_gold", "earrings_hoop", "earrings_pearl", "earrings_tomato",
                                   "earrings_star", "earrings_mushroom", "earrings_bighoop", "earrings_heart",
                                   "earrings_olive", "earrings_feather")}
    for x, y in spots:
        items["earrings_gold"] += [("circle", [x, y, 5], "fill=crust,stroke=wood,sw=2")]
        items["earrings_hoop"] += [("circle", [x, y + 6, 8], "fill=none,stroke=150 154 166,sw=3")]
        items["earrings_pearl"] += [("path", [x, y - 2, x, y + 6], "stroke=crust,sw=2"),
                                    ("circle", [x, y + 10, 5], "fill=250 246 238,to=220 214 206,stroke=170 160 150,sw=1.5")]
        items["earrings_tomato"] += [("circle", [x, y + 6, 6], "fill=sauce,stroke=sauce_dark,sw=2"),
                                     ("poly", [x - 4, y, x, y - 3, x + 4, y, x, y + 2], "fill=basil,stroke=basil_dark,sw=1")]
        items["earrings_star"] += [("poly", star(x, y + 2, 7, 3), "fill=cheese,stroke=wood,sw=1.5")]
        items["earrings_mushroom"] += [("rect", [x - 2, y + 6, 4, 10], "fill=240 229 238,stroke=190 160 120,sw=1"),
                                       ("ellipse", [x, y + 4, 7, 5], "fill=sauce,stroke=sauce_dark,sw=1.5"),
                                       ("circle", [x - 3, y + 3, 1.5], "fill=240 229 238"),
                                       ("circle", [x + 3, y + 2, 1.5], "fill=240 229 238")]
        items["earrings_bighoop"] += [("circle", [x, y + 10, 11], "fill=none,stroke=crust,sw=3")]
        items["earrings_heart"] += [("poly", heart(x, y + 3, 0.45), "fill=sauce,stroke=sauce_dark,sw=1.5")]
        items["earrings_olive"] += [("ellipse", [x, y + 4, 4.5, 6], "fill=70 80 46,stroke=44 52 28,sw=1.5"),
                                    ("circle", [x, y + 2, 1.8], "fill=200 80 60")]
        items["earrings_feather"] += [("path", [x, y, x, y + 6], "stroke=crust,sw=1.5"),
                                      ("poly", [x, y + 5, x + 4, y + 10, x + 3, y + 20, x, y + 24, x - 3, y + 20, x - 4, y + 10],
                                       "fill=60 160 150,stroke=30 100 96,sw=1.5")]
    return items


def neck_pieces():
    pearls = []
    for k in range(9):
        t = k / 8
        x = 80 + 40 * t
        y = 140 + 16 * (1 - (2 * t - 1) ** 2)
        pearls.append(("circle", [round(x, 1), round(y, 1), 4], "fill=250 246 238,stroke=170 160 150,sw=1.5"))
    return {
        "scarf_red": [
            ("rrect", [62, 126, 76, 24], "r=10,fill=sauce,stroke=sauce_dark,sw=3"),
            ("rrect", [112, 138, 20, 44], "r=8,fill=sauce,stroke=sauce_dark,sw=3")],
        "scarf_striped": [
            ("rrect", [62, 126, 76, 24], "r=10,fill=cheese,stroke=wood,sw=3"),
            ("rect", [80, 128, 8, 20], "fill=basil"), ("rect", [104, 128, 8, 20], "fill=basil"),
            ("rrect", [112, 138, 20, 44], "r=8,fill=cheese,stroke=wood,sw=3"),
            ("rect", [114, 154, 16, 6], "fill=basil"), ("rect", [114, 168, 16, 6], "fill=basil")],
        "bow_tie": [
            ("poly", [100, 146, 78, 134, 78, 160], "fill=sauce,to=sauce_dark,stroke=sauce_dark,sw=2"),
            ("poly", [100, 146, 122, 134, 122, 160], "fill=sauce,to=sauce_dark,stroke=sauce_dark,sw=2"),
            ("rrect", [93, 139, 14, 14], "r=4,fill=sauce_dark")],
        "pearl_necklace": pearls,
        "neckerchief": [
            ("poly", [74, 140, 126, 140, 100, 176], "fill=basil_light,to=basil,stroke=basil_dark,sw=3"),
            ("circle", [100, 142, 7], "fill=basil,stroke=basil_dark,sw=2"),
            ("circle", [92, 154, 2.5], "fill=240 229 238"), ("circle", [108, 154, 2.5], "fill=240 229 238"),
            ("circle", [100, 166, 2.5], "fill=240 229 238")],
        "pizza_pendant": [
            ("path", [84, 132, 92, 154, 100, 160, 108, 154, 116, 132], "stroke=wood,sw=2"),
            ("poly", [88, 160, 112, 160, 100, 188], "fill=cheese,stroke=crust,sw=2"),
            ("rrect", [86, 156, 28, 7], "r=3,fill=crust,stroke=wood,sw=1.5"),
            ("circle", [98, 170, 3], "fill=sauce"), ("circle", [104, 176, 2.5], "fill=sauce")],
        "gold_chain": [
            ("path", [82, 132, 88, 150, 100, 156, 112, 150, 118, 132], "stroke=wood,sw=5"),
            ("path", [82, 132, 88, 150, 100, 156, 112, 150, 118, 132], "stroke=crust,sw=3")],
        "scarf_dotted": [
            ("rrect", [62, 126, 76, 24], "r=10,fill=link,stroke=38 18 73,sw=3"),
            ("rrect", [112, 138, 20, 44], "r=8,fill=link,stroke=38 18 73,sw=3"),
            ("circle", [76, 134, 3], "fill=240 229 238"), ("circle", [94, 142, 3], "fill=240 229 238"),
            ("circle", [104, 132, 3], "fill=240 229 238"), ("circle", [122, 158, 3], "fill=240 229 238"),
            ("circle", [120, 172, 3], "fill=240 229 238")],
        "cowl": [
            ("rrect", [58, 122, 84, 32], "r=14,fill=lilac,to=lilac_dark,stroke=deep_purple,sw=3"),
            ("path", [72, 126, 72, 150], "stroke=deep_purple,sw=1.5"), ("path", [86, 126, 86, 150], "stroke=deep_purple,sw=1.5"),
            ("path", [100, 126, 100, 150], "stroke=deep_purple,sw=1.5"), ("path", [114, 126, 114, 150], "stroke=deep_purple,sw=1.5"),
            ("path", [128, 126, 128, 150], "stroke=deep_purple,sw=1.5")],
        "necktie": [
            ("poly", [94, 144, 106, 144, 110, 184, 100, 194, 90, 184], "fill=basil_light,to=basil,stroke=basil_dark,sw=2"),
            ("poly", [92, 136, 108, 136, 105, 148, 95, 148], "fill=basil,stroke=basil_dark,sw=2"),
            ("path", [96, 160, 106, 170], "stroke=#FFFFFF50,sw=2")],
    }


def layer(kind, numbers, options, scale=1.0, dx=0.0, dy=0.0):
    def num(v):
        v = round(v, 1)
        return str(int(v)) if v == int(v) else str(v)
    if kind in ("poly", "path"):
        pts = [num(dx + v * scale) if k % 2 == 0 else num(dy + v * scale) for k, v in enumerate(numbers)]
        text = " ".join(pts)
    elif kind in ("circle",):
        text = ",".join([num(dx + numbers[0] * scale), num(dy + numbers[1] * scale), num(numbers[2] * scale)])
    elif kind == "ellipse":
        text = ",".join([num(dx + numbers[0] * scale), num(dy + numbers[1] * scale), num(numbers[2] * scale),
                         num(numbers[3] * scale)])
    else:  # rect, rrect
        text = ",".join([num(dx + numbers[0] * scale), num(dy + numbers[1] * scale), num(numbers[2] * scale),
                         num(numbers[3] * scale)])
    options = re.sub(r"\b(sw|r)=([0-9.]+)", lambda m: f"{m.group(1)}={num(float(m.group(2)) * max(scale, 0.5))}", options)
    return f"{kind},{text},{options}"


def bounds(shapes):
    xs, ys = [], []
    for kind, numbers, _ in shapes:
        if kind in ("poly", "path"):
            xs += numbers[0::2]
            ys += numbers[1::2]
        elif kind == "circle":
            x, y, r = numbers
            xs += [x - r, x + r]
            ys += [y - r, y + r]
        elif kind == "ellipse":
            x, y, rx, ry = numbers
            xs += [x - rx, x + rx]
            ys += [y - ry, y + ry]
        else:
            x, y, w, h = numbers
            xs += [x, x + w]
            ys += [y, y + h]
    return min(xs), min(ys), max(xs), max(ys)


def preview(name, shapes, caption):
    x0, y0, x1, y1 = bounds(shapes)
    bx, by, bw, bh = PREVIEW_BOX
    scale = min(bw / (x1 - x0), bh / (y1 - y0), 4.0)
    dx = bx + (bw - (x1 - x0) * scale) / 2 - x0 * scale
    dy = by + (bh - (y1 - y0) * scale) / 2 - y0 * scale
    lines = [f"frame,avatar_menu/item_preview/{name}_preview,{PREVIEW},{PREVIEW}"]
    lines += [layer(kind, numbers, options, scale, dx, dy) for kind, numbers, options in shapes]
    lines.append(f"text,{caption},4,78,88,16,size=12")
    return lines


CAPTIONS = {
    "hat_chef": "chef", "hat_cap": "cap", "hat_beanie": "beanie", "hat_straw": "straw", "hat_bandana": "bandana",
    "hat_beret": "beret", "hat_party": "party", "hat_paper": "paper", "hat_tomato": "tomato",
    "glasses_round": "round", "glasses_sun": "sun", "glasses_square": "square", "glasses_heart": "heart",
    "glasses_star": "star", "glasses_cat": "cat eye", "glasses_monocle": "monocle",
    "earrings_gold": "gold", "earrings_hoop": "hoops", "earrings_pearl": "pearl", "earrings_tomato": "tomato",
    "earrings_star": "star",
    "scarf_red": "red", "scarf_striped": "striped", "bow_tie": "bow tie", "pearl_necklace": "pearls",
    "neckerchief": "kerchief", "pizza_pendant": "pendant", "hat_flat": "flat cap", "glasses_aviator": "aviator",
    "glasses_half": "half-moon", "glasses_goggles": "goggles", "glasses_tiny": "tiny",
    "earrings_mushroom": "mushroom", "earrings_bighoop": "big hoops", "earrings_heart": "heart",
    "earrings_olive": "olive", "earrings_feather": "feather", "gold_chain": "chain", "scarf_dotted": "dotted",
    "cowl": "cowl", "necktie": "tie",
}


def main():
    out = ["# Made by tools/figures/make-avatar-wear.py; edit that, not this file.",
           "# The avatar's bodies with their arms, the outfits drawn for each build, and the extras on the figure",
           "# and in their tiles of the editor.", "", "sheet,AvatarComponents"]
    for name, torso in BODIES.items():
        out += body_frames(name, torso)
    for outfit in ("clothe_tee", "clothe_apron", "clothe_stripes", "clothe_hoodie"):
        # The plain cut stands in when a figure wears no body.
        out += outfit_frames(outfit, None, BODIES["body_round"])
        for body, torso in BODIES.items():
            out += outfit_frames(outfit, body, torso)
    # Hats carry a hair crop flag, so their pictures sit in a folder of their own; glasses and neck pieces
    # have no flag and sit straight in their slot's folder; earrings follow the ears they hang from.
    for name, shapes in hats().items():
        out.append(f"frame,AvatarComponents/HEAD_WEAR/{name}/{name},{W},{H}")
        out += [layer(*shape) for shape in shapes]
    for name, shapes in glasses().items():
        out.append(f"frame,AvatarComponents/EYE_WEAR/{name},{W},{H}")
        out += [layer(*shape) for shape in shapes]
    for ears, spot in EARS.items():
        for name, shapes in earrings(spot).items():
            out.append(f"frame,AvatarComponents/EAR_WEAR/{name}/{name}_{ears},{W},{H}")
            out += [layer(*shape) for shape in shapes]
    for name, shapes in neck_pieces().items():
        out.append(f"frame,AvatarComponents/NECK_PIECE/{name},{W},{H}")
        out += [layer(*shape) for shape in shapes]

    out += ["", "sheet,Avatar Menu Sprites"]
    extras = {**hats(), **glasses(), **earrings([(100, 100)]), **neck_pieces()}
    for name, shapes in extras.items():
        out += preview(name, shapes, CAPTIONS[name])
    with open(OUT, "w") as target:
        target.write("\n".join(out) + "\n")
    print(f"wrote {os.path.relpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
