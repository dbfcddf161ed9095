#!/usr/bin/env python3
"""Writes assets/art/title_intro.csv: the first play's street pan ("Intro" sheet, titlePan_01 to titlePan_12).

The pan is the title's own street (the picture titlescreen_backdrop.ccz of assets/art/title.csv) drawn at half
size, so the street the player has just looked at turns to dusk in place: the sky darkens, the windows and the
lamp light up, the shop's sign over the awning carries the shop's name, a stranger in a tall hat comes up the
pavement, lightning strikes, and the next morning comes. The fifth frame is the close look through the shop
window, shown at half the scale of the others.

Run from the repository root: tools/intro-street/make-intro-street.py. Edit this file (or the title street in
title.csv, then run it again), not the output."""
import csv
import io
import pathlib

SOURCE = pathlib.Path("assets/art/title.csv")
OUT = pathlib.Path("assets/art/title_intro.csv")
BACKDROP = "picture,titlescreen_backdrop.ccz,1366,768"
W, H = 1366, 768  # the street's size; the frames are drawn at half of it
HALF = 0.5
SHOP_NAME = "Fornalia"

# Keys of a layer line whose value is a length.
LENGTH_KEYS = ("sw", "r", "size")


def fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def scaled(line, factor):
    """The layer line with its positions and lengths times `factor`."""
    fields = next(csv.reader([line]))
    kind = fields[0]
    first, count = {"rect": (1, 4), "rrect": (1, 4), "circle": (1, 3), "ellipse": (1, 4), "poly": (1, 1),
                    "path": (1, 1), "text": (2, 4), "emoji": (2, 4)}[kind]
    out = []
    for i, field in enumerate(fields):
        if first <= i < first + count:
            if kind in ("poly", "path"):
                field = " ".join(fmt(float(v) * factor) for v in field.split())
            else:
                field = fmt(float(field) * factor)
        elif i > 0 and "=" in field:
            key, value = field.split("=", 1)
            if key in LENGTH_KEYS:
                field = f"{key}={fmt(float(value) * factor)}"
        out.append(field)
    buffer = io.StringIO()
    csv.writer(buffer, lineterminator="").writerow(out)
    return buffer.getvalue()


def read_title():
    """The colour lines of title.csv and the layer lines of its warm street."""
    colours, street = [], []
    lines = SOURCE.read_text(encoding="utf-8").splitlines()
    start = lines.index(BACKDROP)
    for line in lines[:start]:
        if line.startswith("color,"):
            colours.append(line)
    for line in lines[start + 1:]:
        if not line.strip():
            break
        if not line.startswith("#"):
            street.append(line)
    return colours, street


# ---- what the dusk adds over the street, in the street's own points (halved with the rest) ----

# Where the street stands against the sky: the overlays that darken the street keep to it, so the sky keeps its
# own colours. Pieces that do not overlap, so a translucent fill darkens each place once.
SILHOUETTE = [
    "poly,0 250 260 250 300 300 300 768 0 768",
    "rect,230,206,46,12",
    "rect,236,218,34,32",
    "rect,300,240,766,528",
    "poly,1066 280 1106 230 1366 230 1366 768 1066 768",
    "rect,1294,190,46,12",
    "rect,1300,202,34,28",
]

# The glass of the lit windows (the houses' and the shop door's), with their glazing bars drawn again on top.
WINDOWS = [(40, 340), (170, 340), (40, 470), (1106, 330), (1236, 330)]
SHOP_WINDOW = (380, 424, 420, 144)
DOOR_GLASS = (872, 444, 106, 70)
SIGN_DOOR = (1248, 484, 66, 40)
LAMP = (1056, 275)


def darken(colour, alpha):
    return [f"{shape},fill={colour} {alpha}" for shape in SILHOUETTE]


def lit_windows(strength):
    """Warm light in every window; `strength` 0..1."""
    a = fmt(strength)
    out = []
    for x, y in WINDOWS:
        out.append(f"rrect,{x + 4},{y + 4},82,82,r=6,fill=tt_window_glow,to=255 236 170,opacity={a}")
        out.append(f"rect,{x + 43},{y + 4},4,82,fill=wood_dark")
        out.append(f"rect,{x + 4},{y + 43},82,4,fill=wood_dark")
    x, y, w, h = SHOP_WINDOW
    out.append(f"rrect,{x + 8},{y + 8},{w - 16},{h - 16},r=8,fill=255 220 140,opacity={fmt(0.45 * strength)}")
    for x, y, w, h in (DOOR_GLASS, SIGN_DOOR):
        out.append(f"rrect,{x + 3},{y + 3},{w - 6},{h - 6},r=5,fill=tt_window_glow,opacity={a}")
    return out


def lamp_light(strength):
    """The lantern lit, its glow round it: above the awning and the sign, never over them."""
    x, y = LAMP
    a = fmt(strength)
    return [
        f"circle,{x},{y},44,fill=255 226 150 {int(70 * strength)}",
        f"circle,{x},{y},28,fill=255 236 170 {int(90 * strength)}",
        f"rrect,{x - 11},{y - 13},22,26,r=4,fill=255 246 200,opacity={a}",
        f"poly,{x - 40} 586 {x + 40} 586 {x + 28} 600 {x - 28} 600,fill=255 230 150 {int(60 * strength)}",
    ]


def shop_sign():
    """The sign board over the awning, where the title's banner hangs: the shop's name between two pizzas."""
    x, y = W / 2 - 210, H / 2 - 40
    out = [
        f"rrect,{fmt(x + 4)},{fmt(y + 8)},420,80,r=18,fill=shadow",
        f"rrect,{fmt(x)},{fmt(y)},420,80,r=18,fill=tt_sign,to=72 40 24,stroke=wood_dark,sw=5",
        f"rrect,{fmt(x + 10)},{fmt(y + 10)},400,60,r=12,stroke=tt_gold,sw=3",
        f"rrect,{fmt(x + 14)},{fmt(y + 12)},392,12,r=6,fill=#FFFFFF18",
    ]
    for cx in (x + 46, x + 374):
        out += [
            f"circle,{fmt(cx)},{fmt(y + 40)},24,fill=crust,to=baked,dir=60,stroke=150 100 60,sw=2",
            f"circle,{fmt(cx)},{fmt(y + 40)},19,fill=sauce,to=sauce_dark",
            f"circle,{fmt(cx)},{fmt(y + 40)},17,fill=cheese,to=236 196 80",
            f"circle,{fmt(cx - 8)},{fmt(y + 33)},4,fill=sauce_dark",
            f"circle,{fmt(cx + 7)},{fmt(y + 34)},4,fill=sauce_dark",
            f"circle,{fmt(cx - 2)},{fmt(y + 48)},4,fill=sauce_dark",
            f"circle,{fmt(cx + 9)},{fmt(y + 46)},4,fill=sauce_dark",
        ]
    out.append(f'text,{SHOP_NAME},{fmt(x + 78)},{fmt(y + 12)},264,56,color=cheese,font=bold,size=44')
    return out


def rival(cx, feet, height, opacity=1.0, eye=True):
    """The stranger's shadow: tall hat, long coat, the glint of one eye. `height` from the feet to the hat's top."""
    u = height / 300.0
    a = fmt(opacity)

    def p(*pairs):
        return " ".join(f"{fmt(cx + dx * u)} {fmt(feet - dy * u)}" for dx, dy in pairs)

    out = [
        f"ellipse,{fmt(cx)},{fmt(feet)},{fmt(52 * u)},{fmt(8 * u)},fill=shadow,opacity={a}",
        # legs and shoes
        f"poly,{p((-20, 0), (-6, 0), (-4, 60), (-16, 60))},fill=tt_rival,opacity={a}",
        f"poly,{p((6, 0), (22, 0), (16, 60), (4, 60))},fill=tt_rival,opacity={a}",
        # the long coat, wider at the hem, with its shoulders
        f"poly,{p((-40, 40), (40, 40), (30, 150), (38, 186), (24, 196), (-24, 196), (-38, 186), (-30, 150))},"
        f"fill=tt_rival,opacity={a}",
        # arms hanging close
        f"poly,{p((-38, 186), (-48, 120), (-42, 86), (-32, 90), (-34, 150))},fill=tt_rival,opacity={a}",
        f"poly,{p((38, 186), (48, 120), (42, 86), (32, 90), (34, 150))},fill=tt_rival,opacity={a}",
        # collar, head, hat brim and crown
        f"poly,{p((-18, 196), (18, 196), (12, 214), (-12, 214))},fill=tt_rival,opacity={a}",
        f"ellipse,{fmt(cx)},{fmt(feet - 226 * u)},{fmt(19 * u)},{fmt(22 * u)},fill=tt_rival,opacity={a}",
        f"ellipse,{fmt(cx)},{fmt(feet - 246 * u)},{fmt(36 * u)},{fmt(6 * u)},fill=tt_rival,opacity={a}",
        f"poly,{p((-20, 246), (20, 246), (18, 300), (-18, 300))},fill=tt_rival,opacity={a}",
        f"poly,{p((-20, 252), (20, 252), (20, 258), (-20, 258))},fill=70 30 60,opacity={a}",
        # the light of the lamp catches one side
        f"path,{p((40, 42), (30, 150), (38, 186))},stroke=120 90 150,sw={fmt(max(1.5, 3 * u))},opacity={fmt(0.6 * opacity)}",
    ]
    if eye:
        out.append(f"ellipse,{fmt(cx + 8 * u)},{fmt(feet - 228 * u)},{fmt(5 * u)},{fmt(2 * u)},fill=sauce,opacity={a}")
    return out


def bolt(dx, opacity):
    pts = [(600, 0), (540, 220), (610, 220), (520, 480), (680, 180), (610, 180), (670, 0)]
    shape = " ".join(f"{x + dx} {y}" for x, y in pts)
    return [
        f"poly,{shape},fill=255 250 200,stroke=255 230 120,sw=6,opacity={fmt(opacity)}",
    ]


def sky(top, low):
    return [f"rect,0,0,{W},{H},fill={top},to={low}"]


def stars():
    spots = [(80, 60), (210, 130), (330, 40), (470, 110), (620, 70), (760, 150), (880, 50), (1010, 120),
             (1150, 60), (1280, 140), (540, 190), (140, 200)]
    return [f"circle,{x},{y},2.5,fill=255 250 220 200" for x, y in spots]


def moon():
    return ["circle,1180,110,34,fill=250 244 220,stroke=230 220 190,sw=3",
            "circle,1196,100,30,fill=60 44 104 235"]


def window_close_up():
    """Frame 5: the shop window seen close, the stranger's outline against its light."""
    out = [
        "rect,0,0,1366,768,fill=tt_brick,to=tt_brick_dark,dir=60",
    ]
    for row, y in enumerate(range(0, 768, 44)):
        out.append(f"path,0 {y} 1366 {y},stroke=tt_brick_dark,sw=2,opacity=0.6")
        off = 0 if row % 2 == 0 else 44
        for x in range(off, 1366, 88):
            out.append(f"path,{x} {y + 3} {x} {y + 41},stroke=tt_brick_dark,sw=2,opacity=0.6")
    out += [
        "rect,0,0,1366,768,fill=40 24 70 120",
        "rrect,112,72,1142,604,r=30,fill=72 44 28,stroke=40 24 14,sw=8",
        "rrect,136,96,1094,556,r=20,fill=255 220 140,to=240 170 90,dir=60,stroke=wood_dark,sw=16",
        # the display inside: a pizza on its stand, the shelf
        "rect,152,560,1062,20,fill=150 95 55,to=wood_dark",
        "ellipse,420,548,150,16,fill=shadow",
        "path,420 548 420 480,stroke=metal_t,sw=10",
        "ellipse,420,476,140,38,fill=crust,to=baked,stroke=150 100 60,sw=4",
        "ellipse,420,470,120,28,fill=sauce,to=sauce_dark",
        "ellipse,420,468,112,24,fill=cheese,to=236 196 80",
        "ellipse,380,462,14,7,fill=sauce_dark",
        "ellipse,450,458,14,7,fill=sauce_dark",
        "ellipse,420,476,14,7,fill=sauce_dark",
        "ellipse,480,472,14,7,fill=sauce_dark",
        "rrect,940,470,160,90,r=10,fill=beige,to=beige_dark,stroke=wood_dark,sw=4",
        "rect,683,96,16,556,fill=wood_dark",
        "poly,170 110 330 110 220 630 170 630,fill=shine",
        "rrect,96,664,1174,30,r=10,fill=150 95 55,to=wood_dark,stroke=60 36 20,sw=4",
        "rect,0,0,1366,768,fill=20 10 40 50",
    ]
    out += rival(683, 768, 740, eye=False)
    out.append("ellipse,709,208,12,5,fill=sauce")
    out.append("rrect,4,4,1358,760,r=24,stroke=30 18 50,sw=8")
    return out


def street_frame(sky_top, sky_low, dusk, lights, lamp, extra_over=(), extra_under=(), night=None, flash=False,
                 sun=False, starry=False):
    """A frame of the street: its sky, the street, the sign, the dusk over it, then lights and figures."""
    layers = sky(sky_top, sky_low)
    if starry:
        layers += stars() + moon()
    if sun:
        layers.append("circle,180,120,72,fill=cheese,to=250 200 80,stroke=crust,sw=8")
    layers += STREET + shop_sign()
    if flash:
        layers += darken("255 255 240", 90)
    elif dusk:
        layers += darken("60 36 110", dusk)
    layers += list(extra_under)
    if lights:
        layers += lit_windows(lights)
    if lamp:
        layers += lamp_light(lamp)
    layers += list(extra_over)
    if night:
        layers.append(f"rect,0,0,{W},{H},fill=20 10 40 {night}")
    return layers


def frames():
    feet = 740
    return {
        # evening falls over the street
        1: street_frame("250 190 120", "252 226 170", 40, 0.0, 0),
        2: street_frame("240 150 90", "250 200 140", 70, 0.3, 0),
        3: street_frame("150 90 130", "235 140 100", 100, 0.7, 0.8),
        # night: the stranger waits at the corner
        4: street_frame("50 36 100", "130 80 130", 120, 1.0, 1.0, rival(1250, feet, 300), starry=True),
        5: window_close_up(),
        # lightning: the stranger close by the shop
        6: street_frame("250 250 240", "230 230 250", 0, 0.0, 1.0, rival(860, feet, 420) + bolt(0, 1.0), flash=True),
        7: street_frame("40 28 90", "28 18 64", 130, 1.0, 1.0, rival(880, feet, 440) + bolt(20, 0.8), night=50,
                        starry=True),
        8: street_frame("36 26 84", "28 18 64", 130, 1.0, 1.0, rival(900, feet, 460) + bolt(40, 0.35), night=80,
                        starry=True),
        9: street_frame("34 24 80", "28 18 64", 130, 1.0, 1.0, rival(960, feet, 460), night=90, starry=True),
        10: street_frame("34 24 80", "28 18 64", 130, 1.0, 1.0, rival(1190, feet, 360), night=90, starry=True),
        11: street_frame("34 24 80", "28 18 64", 130, 1.0, 1.0, night=100, starry=True),
        # the first morning
        12: street_frame("150 210 250", "214 255 246", 0, 0.0, 0, sun=True),
    }


def main():
    global STREET
    colours, STREET = read_title()
    lines = [
        "# Generated by tools/intro-street/make-intro-street.py from the title's street in title.csv: edit the",
        "# script or the street there and run it again, not this file.",
        "# The first play's street pan at half size (its first frame sets the title picture's size on the first",
        "# play): the title's street at dusk, the shop's sign with its name, a stranger's shadow at the corner and",
        "# at the shop window, a flash of lightning, and the morning of the first day.",
    ]
    lines += colours
    lines += ["color,tt_rival,28 16 40", "", "sheet,Intro"]
    for number, layers in frames().items():
        lines.append(f"frame,titlePan_{number:02d},{W // 2},{H // 2}")
        lines += [scaled(layer, HALF) for layer in layers]
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
