#!/usr/bin/env python3
"""Writes the art recipes of the customer and story figures (assets/art/figures.csv).

Every look is drawn from one template, coloured by its row of palettes.csv: the body frame (head, hair,
neck and outfit), the eye pairs of every mood (open "_01" and shut "_02"), and eight mouth frames
"_Dialogue_01" to "_08" for talking. Eyes and mouths share the body's canvas and are trimmed to the part
they cover, so they sit right when placed at the body's origin. Run it again after changing the palettes:

    tools/figures/make-figures.py            # writes assets/art/figures.csv
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "art", "figures.csv")

W, H = 240, 460  # the canvas of a customer's figure, in points: head, shoulders, arms and the hands on the counter
WAIST = 350  # where a full-body figure's legs begin
FULL_H = 560  # the canvas of a full-body figure (kinds "M" and "W"): the same head and torso, legs below


# Standing figures whose scene puts their feet at the picture's lower edge: their legs are drawn this much shorter,
# the canvas keeping its size, so that their shoes stay in view.
SHORTER_LEGS = {"Octavia_Full": 48}


def canvas_height(kind):
    return FULL_H if kind in ("M", "W") else H


def base_kind(kind):
    """A full-body man or woman is drawn like "m" or "f" above the waist."""
    return {"M": "m", "W": "f"}.get(kind, kind)
HANDS_Y = 300  # where a customer's hands rest, just above the counter's top edge
EYE_BOX = (62, 96, 116, 56)  # x, y, w, h of the eye frames on the canvas
MOUTH_BOX = (92, 150, 56, 40)


def darker(colour, amount=0.72):
    return " ".join(str(int(int(c) * amount)) for c in colour.split())


def lighter(colour, amount=0.25):
    return " ".join(str(int(int(c) + (255 - int(c)) * amount)) for c in colour.split())


def geometry(kind):
    """Head centre, head radius and the top of the shoulders, by kind of figure. Heads stay narrower than the
    counter's queue spots are apart, so three customers in line show three whole faces."""
    if kind == "b":
        return 120, 150, 52, 225
    return 120, 138, 56, 212


def body_frame(name, kind, skin, hair, outfit, style, extra):
    full = kind in ("M", "W")
    height = canvas_height(kind)
    kind = base_kind(kind)
    cx, cy, r, shoulders = geometry(kind)
    lines = [f"frame,{name},{W},{height}"]
    # A full figure stands on two legs with shoes, drawn first so the coat falls over them.
    if full:
        floor = height - SHORTER_LEGS.get(name, 0)
        for side in (-1, 1):
            lx = cx + side * 26
            lines.append(f"rrect,{lx - 20},{WAIST - 30},40,{floor - WAIST + 10},r=14,fill=82 72 94,to=64 54 76,dir=right,"
                         f"stroke=46 38 54,sw=3")
            lines.append(f"path,{lx + side * 4} {WAIST + 20} {lx + side * 4} {floor - 36},stroke=#00000030,sw=2")
            lines.append(f"ellipse,{lx + side * 6},{floor - 16},30,14,fill=60 40 34,stroke=38 24 20,sw=3")
            lines.append(f"ellipse,{lx + side * 6 - 8},{floor - 22},12,4,fill=#FFFFFF40")
        lines.append(f"rrect,{cx - 46},{WAIST - 30},92,70,r=18,fill=82 72 94,to=70 60 80,stroke=46 38 54,sw=3")
        lines.append(f"path,{cx} {WAIST + 14} {cx} {WAIST + 40},stroke=46 38 54,sw=3")
    hair_dark = darker(hair)
    # Long hair falls behind the shoulders.
    if style == 1:
        lines.append(f"rrect,{cx - r - 8},{cy - 20},{2 * r + 16},{r + 110},r=40,fill={hair},stroke={hair_dark},sw=3")
    # Outfit: a rounded body, narrower for women, with a stripe for seasonal outfits.
    inset = 42 if kind == "f" else (34 if kind == "m" else 50)
    bottom = WAIST if full else height
    lines.append(f"rrect,{inset},{shoulders},{W - 2 * inset},{bottom - shoulders + 30},r=48,fill={lighter(outfit, 0.12)},"
                 f"to={outfit},stroke={darker(outfit)},sw=3")
    if extra:
        lines.append(f"rect,{inset + 4},{shoulders + 60},{W - 2 * inset - 8},22,fill={extra},opacity=0.9")
    lines.append(f"rrect,{cx - 16},{cy + r - 14},32,{shoulders - cy - r + 26},r=8,fill={skin},stroke={darker(skin)},sw=2")
    # A standing figure wears a collar and a belt, and its arms hang at its sides with the light from the left.
    if full:
        lines.append(f"poly,{cx - 24} {shoulders + 2} {cx} {shoulders + 34} {cx + 24} {shoulders + 2} {cx + 12} {shoulders - 2} "
                     f"{cx} {shoulders + 14} {cx - 12} {shoulders - 2},fill={lighter(outfit, 0.45)},stroke={darker(outfit)},sw=2")
        lines.append(f"rect,{inset + 6},{WAIST - 2},{W - 2 * inset - 12},14,fill={darker(outfit, 0.55)}")
        lines.append(f"rrect,{cx - 12},{WAIST - 4},24,18,r=4,fill=226 190 90,stroke=150 120 50,sw=2")
        for side in (-1, 1):
            sx = cx + side * (W // 2 - inset - 6)
            ex = cx + side * (W // 2 - inset + 4)
            lines.append(f"path,{sx} {shoulders + 26} {ex} {WAIST - 40} {ex - side * 2} {WAIST + 6},"
                         f"stroke={darker(outfit, 0.8)},sw=34")
            lines.append(f"path,{sx} {shoulders + 26} {ex} {WAIST - 40} {ex - side * 2} {WAIST + 6},"
                         f"stroke={lighter(outfit, 0.18 if side < 0 else 0.02)},sw=26")
            lines.append(f"circle,{ex - side * 2},{WAIST + 22},14,fill={skin},stroke={darker(skin)},sw=2")
    # A customer waits with both hands on the counter: sleeves down the sides, forearms turned in.
    if not full and name != "Iris":
        lines += resting_arms(cx, shoulders, W // 2 - inset - 12, HANDS_Y + (shoulders - 212), outfit, skin)
    # Ears, head, nose and a resting smile.
    lines.append(f"circle,{cx - r + 6},{cy + 6},12,fill={skin},stroke={darker(skin)},sw=2")
    lines.append(f"circle,{cx + r - 6},{cy + 6},12,fill={skin},stroke={darker(skin)},sw=2")
    lines.append(f"circle,{cx},{cy},{r},fill={lighter(skin, 0.08)},to={skin},stroke={darker(skin)},sw=3")
    lines.append(f"ellipse,{cx - 34},{cy + 28},11,7,fill=240 120 110,opacity=0.35")
    lines.append(f"ellipse,{cx + 34},{cy + 28},11,7,fill=240 120 110,opacity=0.35")
    lines.append(f"ellipse,{cx},{cy + 14},7,9,fill={darker(skin, 0.85)}")
    lines.append(f"path,{cx - 14} {cy + 38} {cx} {cy + 44} {cx + 14} {cy + 38},stroke={darker(skin, 0.45)},sw=3")
    # Hair on top.
    top = cy - r
    if style == 0:
        lines.append(f"poly,{cx - r + 2} {cy - 4} {cx - r + 8} {top + 14} {cx - 20} {top - 6} {cx + 26} {top - 4} "
                     f"{cx + r - 6} {top + 16} {cx + r - 2} {cy - 6} {cx + 30} {top + 26} {cx - 28} {top + 22},"
                     f"fill={hair},stroke={hair_dark},sw=3")
    elif style == 1:
        lines.append(f"poly,{cx - r - 2} {cy + 20} {cx - r + 4} {top + 10} {cx} {top - 8} {cx + r - 4} {top + 10} "
                     f"{cx + r + 2} {cy + 20} {cx + r - 14} {cy - 10} {cx + 10} {top + 26} {cx - r + 14} {cy - 10},"
                     f"fill={hair},stroke={hair_dark},sw=3")
    elif style == 2:
        lines.append(f"circle,{cx},{top - 10},26,fill={hair},stroke={hair_dark},sw=3")
        lines.append(f"poly,{cx - r + 2} {cy - 2} {cx - r + 10} {top + 12} {cx} {top - 2} {cx + r - 10} {top + 12} "
                     f"{cx + r - 2} {cy - 2} {cx + 20} {top + 22} {cx - 20} {top + 22},fill={hair},stroke={hair_dark},sw=3")
    elif style == 3:
        for dx, dy in ((-48, 12), (-26, -4), (0, -10), (26, -4), (48, 12), (-58, 40), (58, 40)):
            lines.append(f"circle,{cx + dx * r // 76},{top + dy + 10},20,fill={hair},stroke={hair_dark},sw=2")
    elif style == 5:
        # A garden gnome: a full beard over the chin and a tall pointed hat.
        lines.append(f"ellipse,{cx},{cy + r - 8},{r - 10},{r - 6},fill={hair},stroke={hair_dark},sw=3")
        hat = extra or outfit
        lines.append(f"poly,{cx - r - 6} {cy - 14} {cx - 14} {top - 60} {cx + 8} {top - 80} {cx + r + 6} {cy - 14},"
                     f"fill={hat},to={darker(hat, 0.8)},stroke={darker(hat)},sw=3")
        lines.append(f"rrect,{cx - r - 10},{cy - 24},{2 * r + 20},16,r=8,fill={darker(hat, 0.85)},stroke={darker(hat)},sw=2")
    else:
        cap = extra or outfit
        lines.append(f"poly,{cx - r + 2} {cy - 26} {cx - r + 8} {top + 10} {cx} {top - 4} {cx + r - 8} {top + 10} "
                     f"{cx + r - 2} {cy - 26},fill={cap},stroke={darker(cap)},sw=3")
        lines.append(f"rrect,{cx - 10},{cy - 36},{r + 34},12,r=6,fill={darker(cap, 0.85)},stroke={darker(cap)},sw=2")
    return lines


def resting_arm(cx, shoulders, half, hand_y, side):
    """The points of one arm resting on the counter: from the shoulder down the side, the forearm turned in
    to the hand. `half` is how far the shoulder joint stands from the middle, `side` -1 for left, 1 for right."""
    sx = cx + side * half
    return [(sx, shoulders + 34), (sx + side * 4, hand_y - 36), (cx + side * 34, hand_y)]


def resting_arms(cx, shoulders, half, hand_y, sleeve, skin):
    """Both arms of a figure at the counter, sleeved in `sleeve`, with its hands in `skin`."""
    lines = []
    for side in (-1, 1):
        points = " ".join(f"{x} {y}" for x, y in resting_arm(cx, shoulders, half, hand_y, side))
        lines.append(f"path,{points},stroke={darker(sleeve, 0.88)},sw=30")
        lines.append(f"path,{points},stroke={lighter(sleeve, 0.12)},sw=22")
        lines.append(f"circle,{cx + side * 28},{hand_y + 2},13,fill={skin},stroke={darker(skin)},sw=2")
    return lines


# Mood eye pairs: suffix -> brow shape (inner and outer heights, relative) and how much of the eye shows.
MOODS = {
    "_BlinkNormal": (0, 0, 1.0),
    "_BlinkIrritated": (4, 4, 0.55),
    "_BlinkMad": (10, -6, 0.8),
    "_BlinkRegret": (-8, 2, 0.7),
    "_BlinkConcerned": (-6, -2, 1.0),
    "_BlinkSad": (-10, 4, 0.6),
}


def eye_frames(name, kind, skin, hair):
    height = canvas_height(kind)
    kind = base_kind(kind)
    cx, cy, r, _ = geometry(kind)
    ey = cy - 6
    x, y, w, h = EYE_BOX
    y += cy - 128
    frames = []
    for suffix, (inner, outer, open_part) in MOODS.items():
        for shut in (False, True):
            lines = [f"frame,{name}{suffix}_0{2 if shut else 1},{W},{height},trim={x} {y} {w} {h}"]
            for side in (-1, 1):
                ex = cx + side * 28
                if shut:
                    lines.append(f"path,{ex - 12} {ey + 2} {ex} {ey + 8} {ex + 12} {ey + 2},stroke=38 18 40,sw=3")
                else:
                    ry = max(4, int(13 * open_part))
                    lines.append(f"ellipse,{ex},{ey},10,{ry},fill=250 250 250,stroke=60 40 40,sw=2")
                    lines.append(f"circle,{ex + side * 1},{ey + 2},{min(6, ry)},fill=40 28 30")
                    lines.append(f"circle,{ex + side * 1 + 2},{ey - 1},2,fill=255 255 255")
                    if open_part < 1.0:
                        lid = int(13 - ry) + 2
                        lines.append(f"rect,{ex - 11},{ey - 14},22,{lid + 2},fill={skin}")
                # The brow: inner end next to the nose.
                bi, bo = ey - 20 + inner, ey - 20 + outer
                lines.append(f"path,{ex - side * 12} {bi} {ex + side * 12} {bo},stroke={darker(hair, 0.8)},sw=4")
            frames.append(lines)
    return frames


def mouth_frames(name, kind, skin):
    height = canvas_height(kind)
    kind = base_kind(kind)
    cx, cy, _, _ = geometry(kind)
    my = cy + 40
    x, y, w, h = MOUTH_BOX
    y += cy - 128
    frames = []
    # Eight shapes of a talking mouth: open, half, wide, round, ...
    shapes = [(12, 8), (9, 4), (14, 10), (8, 9), (13, 6), (10, 11), (15, 7), (7, 5)]
    for number, (rx, ry) in enumerate(shapes, start=1):
        lines = [f"frame,{name}_Dialogue_0{number},{W},{height},trim={x} {y} {w} {h}"]
        lines.append(f"ellipse,{cx},{my + 2},{rx + 5},{ry + 4},fill={skin}")
        lines.append(f"ellipse,{cx},{my + 2},{rx},{ry},fill=120 30 40,stroke=70 20 28,sw=2")
        lines.append(f"ellipse,{cx},{my + 2 + ry // 2},{max(3, rx - 5)},{max(2, ry // 2)},fill=220 90 100")
        frames.append(lines)
    return frames


def arm_frames(name, kind, skin, outfit):
    """Iris talks with her hands: her arm frame rests in front of the body until she signs."""
    if name != "Iris":
        return []
    cx, _, _, shoulders = geometry(kind)
    lines = [f"frame,{name}_arm_base,{W},{canvas_height(kind)}"]
    for side in (-1, 1):
        sx = cx + side * 70
        lines.append(f"path,{sx} {shoulders + 20} {sx + side * 6} {shoulders + 80} {cx + side * 14} {shoulders + 104},"
                     f"stroke={darker(outfit, 0.9)},sw=24")
        lines.append(f"circle,{cx + side * 14},{shoulders + 104},13,fill={skin},stroke={darker(skin)},sw=2")
    return [lines]


def main():
    out = ["# Made by tools/figures/make-figures.py from tools/figures/palettes.csv; edit those, not this file.",
           "# One sheet per customer look and story figure: body, mood eye pairs and talking mouths.", ""]
    with open(os.path.join(HERE, "palettes.csv")) as table:
        for row in table:
            row = row.strip()
            if not row or row.startswith("#"):
                continue
            name, kind, skin, hair, outfit, style, extra = (row.split(",") + [""] * 7)[:7]
            out.append(f"sheet,{name}")
            out += body_frame(name, kind, skin, hair, outfit, int(style), extra)
            for frame in (eye_frames(name, kind, skin, hair) + mouth_frames(name, kind, skin) +
                          arm_frames(name, kind, skin, outfit)):
                out += frame
            out.append("")
    with open(OUT, "w") as target:
        target.write("\n".join(out))
    print(f"wrote {os.path.relpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
