"""The toppings as drawn pieces: one drawing per topping, the same ones the night shop's bins and the pizzas
show (pepperoni discs, mushroom caps, olives, basil sprigs, pineapple ...). Each is a list of recipe layer lines
centred on (0, 0) at about 45 points across; place() moves and scales one into a frame.

Imported by make-kitchen-props.py; also handy for hand-written recipes (python3 -c 'import pieces; ...')."""

# The toppings as drawn pieces, one per topping, each centred on (0, 0) at the size the night shop's bins
# draw them (about 45 points across). Layer lines in recipe form; place() moves and scales them.
PIECES = {
    "ch": [
        "poly,-24.6 15.1 24.6 15.1 24.6 -7.3 -24.6 7.3,fill=cheese,to=crust,stroke=206 156 50,sw=1.7",
        "poly,-24.6 7.3 24.6 -7.3 9 -15.1,fill=255 236 150,stroke=206 156 50,sw=1.7",
        "circle,-11.2,9.5,3.4,fill=230 190 60",
        "circle,6.7,6.2,2.8,fill=230 190 60",
        "circle,16.8,0.6,2.2,fill=230 190 60",
    ],
    "pe": [
        "circle,0,0,22,fill=196 52 44,to=140 30 28,stroke=140 30 28,sw=2",
        "circle,-6,-5,4,fill=236 150 120",
    ],
    "sg": [
        "circle,0,0,22,fill=176 102 82,to=120 64 50,stroke=120 64 50,sw=2",
        "circle,-6,-5,4,fill=236 196 170",
    ],
    "mu": [
        "rrect,-6.7,0,13.4,22.4,r=4.5,fill=250 240 226,to=214 196 176,stroke=150 120 100,sw=1.7",
        "poly,-24.6 3.4 -20.2 -13.4 0 -22.4 20.2 -13.4 24.6 3.4,fill=200 70 50,to=150 40 30,stroke=110 30 20,sw=1.7",
        "circle,-11.2,-9,3.4,fill=255 250 240",
        "circle,4.5,-14.6,3.9,fill=255 250 240",
        "circle,12.3,-4.5,2.8,fill=255 250 240",
        "ellipse,-9,-15.7,6.7,2.8,fill=shine",
    ],
    "ol": [
        "ellipse,-6.1,3.3,16.8,20.2,fill=110 130 60,to=60 80 30,dir=60,stroke=40 56 20,sw=1.7",
        "ellipse,-6.1,3.3,6.2,7.3,fill=200 60 50",
        "ellipse,-11.8,-7.9,4.5,2.8,fill=shine",
        "path,6.2 -13.5 14 -23.6,stroke=110 80 40,sw=2.2",
        "ellipse,16.2,-16.9,6.7,3.4,fill=basil_light,stroke=basil_dark,sw=1.1",
    ],
    "on": [
        "circle,0,3.3,20.2,fill=230 180 220,to=170 100 160,dir=60,stroke=120 60 110,sw=1.7",
        "path,0 -15.8 -2.2 -23.6,stroke=basil_dark,sw=2.2",
        "path,0 -16.9 0 23.4,stroke=200 140 190,sw=1.1",
        "path,-11.2 -11.3 -11.2 17.8,stroke=200 140 190,sw=1.1",
        "path,11.2 -11.3 11.2 17.8,stroke=200 140 190,sw=1.1",
    ],
    "bp": [
        "path,0 -17.8 2.2 -24.6,stroke=basil_dark,sw=2.8",
        "poly,0 -16.8 13.4 -14.5 19 -1 14.6 18 4.5 24.7 -4.5 24.7 -14.6 18 -19 -1 -13.4 -14.5,fill=110 190 80,to=50 120 40,dir=60,stroke=40 90 30,sw=1.7",
        "path,0 -14.5 0 22.5,stroke=40 90 30,sw=1",
        "ellipse,-9,-4.4,3.4,6.7,fill=#FFFFFF60",
    ],
    "bn": [
        "poly,-24.6 -3.9 -11.2 -9.5 2.2 -2.8 15.7 -9.5 24.6 -3.9 24.6 8.4 15.7 2.8 2.2 9.5 -11.2 2.8 -24.6 8.4,fill=220 110 100,to=170 60 50,stroke=120 40 30,sw=1.7",
        "path,-23.5 1.7 -11.2 -3.3 2.2 3.4 15.7 -3.3 23.5 1.7,stroke=255 236 220,sw=2.8",
    ],
    "pi": [
        "poly,0 -10.6 -7.8 -25.2 -2.2 -16.2 0 -26.3 2.2 -16.2 7.8 -25.2,fill=basil_light,to=basil_dark,stroke=basil_dark,sw=1.1",
        "ellipse,0,7.3,15.7,19,fill=255 200 70,to=206 140 30,dir=60,stroke=150 90 20,sw=1.7",
        "path,-9 -5.6 -5.6 -1.6 -2.2 -5.6,stroke=150 90 20,sw=1.1",
        "path,2.2 -5.6 5.6 -1.6 9 -5.6,stroke=150 90 20,sw=1.1",
        "path,-14.6 3.4 -11.2 7.3 -7.8 3.4,stroke=150 90 20,sw=1.1",
        "path,-3.4 3.4 0 7.3 3.4 3.4,stroke=150 90 20,sw=1.1",
        "path,7.8 3.4 11.2 7.3 14.6 3.4,stroke=150 90 20,sw=1.1",
        "path,-9 12.4 -5.6 16.3 -2.2 12.4,stroke=150 90 20,sw=1.1",
        "path,2.2 12.4 5.6 16.3 9 12.4,stroke=150 90 20,sw=1.1",
        "path,-3.4 20.2 0 24.1 3.4 20.2,stroke=150 90 20,sw=1.1",
        "ellipse,-5.6,-1.6,4.5,2.8,fill=shine",
    ],
    "an": [
        "poly,12.9 0 25.2 -10.1 23 0 25.2 10.1,fill=150 170 190,to=90 110 130,stroke=60 70 90,sw=1.7",
        "ellipse,-5,0,20.2,9,fill=190 206 220,to=110 130 150,dir=60,stroke=60 70 90,sw=1.7",
        "path,-20.7 1.1 12.9 1.1,stroke=80 100 120,sw=1.1",
        "circle,-19.5,-2.2,2.2,fill=255 255 255",
        "circle,-20.1,-2.2,1.1,fill=20 20 30",
        "ellipse,-6.1,-4.5,10.1,2.2,fill=shine",
    ],
    "hm": [
        "ellipse,-5.6,0,20.2,17.9,fill=240 150 150,to=200 100 110,dir=60,stroke=150 60 70,sw=1.7",
        "ellipse,-5.6,0,14.6,12.3,fill=250 180 180",
        "rrect,9,-3.4,14.6,6.7,r=3.4,fill=250 246 236,stroke=170 160 140,sw=1.1",
        "circle,22.4,-3.4,3.4,fill=250 246 236,stroke=170 160 140,sw=1.1",
        "circle,22.4,3.4,3.4,fill=250 246 236,stroke=170 160 140,sw=1.1",
    ],
    "bl": [
        "path,0 25.2 0 -3.9,stroke=basil_dark,sw=2.2",
        "ellipse,-11.2,1.7,12.3,6.7,fill=basil_light,to=basil_dark,dir=60,stroke=basil_dark,sw=1.7",
        "ellipse,11.2,-1.7,12.3,6.7,fill=basil_light,to=basil_dark,dir=60,stroke=basil_dark,sw=1.7",
        "ellipse,0,-14,6.7,11.2,fill=basil_light,to=basil_dark,dir=60,stroke=basil_dark,sw=1.7",
        "ellipse,-7.8,14,9,5,fill=basil_light,to=basil_dark,dir=60,stroke=basil_dark,sw=1.7",
        "path,-20.2 1.7 -2.2 1.7,stroke=basil_dark,sw=1",
        "path,2.2 -1.7 20.2 -1.7,stroke=basil_dark,sw=1",
        "path,0 -22.9 0 -5,stroke=basil_dark,sw=1",
    ],
    "ep": [
        "ellipse,0,5,16.8,20.2,fill=140 80 180,to=80 30 110,dir=60,stroke=60 20 80,sw=1.7",
        "poly,-10 -15.2 9 -15.2 5.6 -8.4 0 -11.8 -6.7 -8.4,fill=basil,stroke=basil_dark,sw=1.1",
        "rect,-2.2,-25.2,3.4,11.2,fill=basil_dark",
        "ellipse,-5.6,-2.8,3.9,6.7,fill=#FFFFFF60",
    ],
    "sh": [
        "path,11.8 8.7 18.4 17.7 24 14.2,stroke=240 110 80,sw=4.5",
        "circle,11.8,6.5,6.7,fill=255 160 120,to=240 100 70,dir=60,stroke=190 70 50,sw=1.1",
        "circle,6.1,-2.5,7.8,fill=255 160 120,to=240 100 70,dir=60,stroke=190 70 50,sw=1.1",
        "circle,-2.9,-9.2,8.4,fill=255 160 120,to=240 100 70,dir=60,stroke=190 70 50,sw=1.1",
        "circle,-10.7,-6,7.8,fill=255 160 120,to=240 100 70,dir=60,stroke=190 70 50,sw=1.1",
        "circle,-15.2,3,6.7,fill=255 160 120,to=240 100 70,dir=60,stroke=190 70 50,sw=1.1",
        "circle,-12.9,0.9,1.7,fill=40 30 30",
        "path,-17.4 -1.5 -24.1 -8.1,stroke=190 70 50,sw=1.1",
    ],
    "co": [
        "poly,-11.2 22.4 -20.2 -5.6 -9 5.6,fill=basil_light,stroke=basil_dark,sw=1.1",
        "poly,11.2 22.4 20.2 -5.6 9 5.6,fill=basil_light,stroke=basil_dark,sw=1.1",
        "ellipse,0,0,10.1,23.5,fill=255 214 80,to=230 170 40,dir=60,stroke=170 120 20,sw=1.7",
        "path,-9 -17.9 9 -17.9,stroke=210 150 30,sw=1",
        "path,-9 -12.3 9 -12.3,stroke=210 150 30,sw=1",
        "path,-9 -6.7 9 -6.7,stroke=210 150 30,sw=1",
        "path,-9 -1.1 9 -1.1,stroke=210 150 30,sw=1",
        "path,-9 4.5 9 4.5,stroke=210 150 30,sw=1",
        "path,-9 10.1 9 10.1,stroke=210 150 30,sw=1",
        "path,-9 15.7 9 15.7,stroke=210 150 30,sw=1",
        "path,0 -22.4 0 22.4,stroke=210 150 30,sw=1",
    ],
    "ck": [
        "ellipse,-4.5,-5.1,17.9,15.7,fill=210 140 70,to=160 90 40,dir=60,stroke=110 60 20,sw=1.7",
        "poly,6.7 3.9 17.9 15.1 14.5 18.5 4.5 8.4,fill=250 240 220,stroke=170 150 120,sw=1.1",
        "circle,19,17.3,3.4,fill=250 240 220,stroke=170 150 120,sw=1.1",
        "ellipse,-10.1,-10.7,5.6,2.8,fill=shine",
    ],
    "ga": [
        "poly,0 -24.1 3.4 -14 0 -12.9 -3.4 -14,fill=240 236 220",
        "ellipse,0,6.1,20.2,17.9,fill=250 248 240,to=220 214 200,dir=60,stroke=160 150 130,sw=1.7",
        "path,0 -11.8 0 23,stroke=200 190 170,sw=1.1",
        "path,-10.1 -7.2 -12.3 20.8,stroke=200 190 170,sw=1.1",
        "path,10.1 -7.2 12.3 20.8,stroke=200 190 170,sw=1.1",
    ],
    "st": [
        "circle,0,0,22,fill=232 86 62,to=sauce_dark,stroke=sauce_dark,sw=2",
        "circle,-6,-5,4,fill=246 150 110",
    ],
    "ja": [
        "path,13.5 -15.7 17.9 -23.5,stroke=basil_dark,sw=2.8",
        "poly,10.1 -16.8 16.8 -11.2 12.3 5.6 -1.1 19 -17.9 23.5 -12.3 16.8 -1.1 3.4,fill=110 180 70,to=50 120 40,dir=60,stroke=40 90 30,sw=1.7",
        "path,7.9 -9 -2.2 9,stroke=#FFFFFF70,sw=1.7",
    ],
    "po": [
        "ellipse,0,0,23.5,16.8,fill=220 180 110,to=170 130 70,dir=60,stroke=120 90 40,sw=1.7",
        "circle,-7.8,-5.6,1.7,fill=150 110 60",
        "circle,6.7,2.3,1.7,fill=150 110 60",
        "circle,1.1,-6.7,1.1,fill=150 110 60",
    ],
    "pb": [
        "poly,-24.6 -3.9 -11.2 -9.5 2.2 -2.8 15.7 -9.5 24.6 -3.9 24.6 8.4 15.7 2.8 2.2 9.5 -11.2 2.8 -24.6 8.4,fill=220 110 100,to=170 60 50,stroke=120 40 30,sw=1.7",
        "path,-23.5 1.7 -11.2 -3.3 2.2 3.4 15.7 -3.3 23.5 1.7,stroke=255 236 220,sw=2.8",
    ],
    "tf": [
        "poly,-20.2 -9.5 0 -18.5 20.2 -9.5 20.2 9.5 0 18.5 -20.2 9.5,fill=250 246 230,to=220 210 180,stroke=170 160 130,sw=1.7",
        "poly,-20.2 -9.5 0 -18.5 20.2 -9.5 0 -0.5,fill=255 252 240,stroke=170 160 130,sw=1.1",
        "path,0 -0.5 0 18.5,stroke=170 160 130,sw=1.1",
    ],
    "ao": [
        "ellipse,0,0,19,22.4,fill=60 100 40,stroke=40 70 30,sw=1.7",
        "ellipse,0,1.2,15.7,19,fill=210 230 140,to=170 200 90",
        "circle,0,5.6,7.8,fill=150 90 50,stroke=110 60 30,sw=1.1",
    ],
    "tr": [
        "poly,-20.7 4.4 -17.3 -12.4 -3.9 -20.2 10.7 -16.9 20.8 -4.6 18.5 12.2 5.1 20.1 -11.7 17.8,fill=110 80 60,to=60 40 30,dir=60,stroke=40 26 20,sw=1.7",
        "circle,-6.1,-6.8,1.7,fill=150 120 90",
        "circle,5.1,2.2,1.7,fill=150 120 90",
        "circle,-2.8,7.8,1.1,fill=150 120 90",
    ],
    "fg": [
        "poly,0 -20.7 13.4 -3.9 16.8 10.7 0 25.2 -16.8 10.7 -13.4 -3.9,fill=140 70 130,to=80 30 80,dir=60,stroke=60 20 60,sw=1.7",
        "path,0 -20.7 0 -25.2,stroke=110 80 40,sw=2.2",
        "ellipse,-5.6,-1.7,3.4,5.6,fill=#FFFFFF50",
    ],
    "zu": [
        "ellipse,0.6,0,24.6,11.2,fill=110 170 80,to=50 110 40,dir=60,stroke=40 80 30,sw=1.7",
        "ellipse,0.6,0,22.4,3.4,fill=150 200 110",
        "rect,-25.2,-3.4,4.5,6.7,fill=90 70 40",
    ],
    "ae": [
        "path,0 16.8 0 23.5,stroke=basil_dark,sw=3.4",
        "poly,-19 16.8 0 6.8 19 16.8 0 20.2,fill=130 170 100,to=80 120 60,stroke=50 90 40,sw=1.1",
        "poly,-17.9 9 0 -1.2 17.9 9 0 12.3,fill=130 170 100,to=80 120 60,stroke=50 90 40,sw=1.1",
        "poly,-15.7 1.2 0 -9 15.7 1.2 0 4.5,fill=130 170 100,to=80 120 60,stroke=50 90 40,sw=1.1",
        "poly,-12.3 -6.8 0 -16.8 12.3 -6.8 0 -3.3,fill=130 170 100,to=80 120 60,stroke=50 90 40,sw=1.1",
        "poly,-7.8 -13.5 0 -23.5 7.8 -13.5 0 -10,fill=130 170 100,to=80 120 60,stroke=50 90 40,sw=1.1",
    ],
}


# On a pizza and in their bins some toppings lie sliced, not whole: mushroom slices, olive and onion rings,
# pepper rings and pineapple wedges. These replace the whole drawings above.
PIECES.update({
    "mu": [
        "ellipse,0,-4,21,14,fill=196 150 110,to=150 106 70,stroke=110 78 50,sw=2",
        "ellipse,0,-1,16,9,fill=246 236 216,to=226 210 184",
        "rrect,-7,0,14,20,r=6,fill=246 236 216,to=220 202 174,stroke=150 120 90,sw=2",
        "path,-14 -1 14 -1,stroke=190 160 125,sw=1.5",
        "ellipse,-8,-12,6,2.5,fill=shine",
    ],
    "ol": [
        "circle,0,0,18,fill=120 140 64,to=62 84 32,stroke=40 56 20,sw=2",
        "circle,0,0,8,fill=214 70 56,to=170 40 34,stroke=120 30 24,sw=1.5",
        "ellipse,-8,-10,5,2.5,fill=shine",
    ],
    "on": [
        "circle,0,0,19,fill=none,stroke=170 110 170,sw=6",
        "circle,0,0,18,fill=none,stroke=236 206 236,sw=3",
        "circle,0,0,11,fill=none,stroke=236 206 236,sw=2.5",
        "ellipse,-9,-11,5,2,fill=shine",
    ],
    "bp": [
        "poly,-4 -19 8 -17 17 -8 19 4 13 15 0 19 -12 16 -18 6 -18 -7 -12 -15,fill=none,stroke=50 110 40,sw=7",
        "poly,-4 -19 8 -17 17 -8 19 4 13 15 0 19 -12 16 -18 6 -18 -7 -12 -15,fill=none,stroke=120 190 80,sw=3",
        "circle,-6,-6,1.5,fill=240 236 200",
        "circle,4,-8,1.5,fill=240 236 200",
    ],
    "pi": [
        "poly,-18 12 -10 -14 10 -14 18 12,fill=255 220 100,to=230 170 40,stroke=170 110 20,sw=2",
        "poly,-12 -10 -10 -14 10 -14 12 -10,fill=250 240 170",
        "path,-10 2 -5 6 0 2 5 6 10 2,stroke=200 140 30,sw=1.2",
        "ellipse,-6,-4,4,2,fill=shine",
    ],
})


def _num(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def place(code, cx, cy, scale):
    """The layer lines of one piece of `code`, centred on (cx, cy) and scaled by `scale`."""
    out = []
    for line in PIECES[code]:
        f = line.split(",")
        kind = f[0]
        if kind in ("circle", "ellipse", "rect", "rrect"):
            n = {"circle": 1, "ellipse": 2, "rect": 2, "rrect": 2}[kind]
            f[1] = _num(cx + float(f[1]) * scale)
            f[2] = _num(cy + float(f[2]) * scale)
            for i in range(3, 3 + n):
                f[i] = _num(float(f[i]) * scale)
        else:
            pts = [float(v) for v in f[1].split()]
            f[1] = " ".join(_num((cx if i % 2 == 0 else cy) + v * scale) for i, v in enumerate(pts))
        for i in range(2, len(f)):
            if f[i].startswith("sw="):
                f[i] = "sw=" + _num(max(1.0, float(f[i][3:]) * scale))
            elif f[i].startswith("r=") and kind == "rrect":
                f[i] = "r=" + _num(float(f[i][2:]) * scale)
        out.append(",".join(f))
    return out


def _extent(code):
    xs, ys = [], []
    for line in PIECES[code]:
        f = line.split(",")
        kind = f[0]
        if kind == "circle":
            cx, cy, r = map(float, f[1:4])
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
        elif kind == "ellipse":
            cx, cy, rx, ry = map(float, f[1:5])
            xs += [cx - rx, cx + rx]
            ys += [cy - ry, cy + ry]
        elif kind in ("rect", "rrect"):
            x, y, w, h = map(float, f[1:5])
            xs += [x, x + w]
            ys += [y, y + h]
        else:
            pts = [float(v) for v in f[1].split()]
            xs += pts[0::2]
            ys += pts[1::2]
    return max(max(xs) - min(xs), max(ys) - min(ys))


def fit(code, cx, cy, size):
    """One piece of `code` centred on (cx, cy), scaled to fill a square of `size` points."""
    return place(code, cx, cy, size / _extent(code))
