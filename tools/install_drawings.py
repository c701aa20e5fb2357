"""Installation drawings ("元素/Z.安装图") and template photos ("元素/T.照片") of the shipped
library. An installation drawing is an elevation of the assembly with its parts numbered as
in its bill (table CLB of Tolm.mdb); a photo is a small grey picture of the assembly.
"""
from template_records import Shape



def _pole(s, height, top=0, dia_top=190, dia_bottom=350):
    """A tapered concrete pole seen from the side at 1:100 (a metre is 1000 units of paper),
    its top at y = top; returns the y of its foot."""
    bottom = top - height * 1000
    wt, wb = dia_top / 2, dia_bottom / 2
    s.polyline([(-wt, top), (wt, top), (wb, bottom), (-wb, bottom), (-wt, top)], width=30)
    return bottom


def _ground(s, foot, depth, chuck=True):
    """The ground line depth above the pole's foot, the base plate under it and the chuck."""
    g = foot + depth
    s.line(-3000, g, 3000, g, width=20)
    for x in range(-3000, 3001, 300):
        s.line(x, g, x - 150, g - 150, width=10)
    s.rect(-400, foot - 150, 400, foot, width=30)
    if chuck:
        s.rect(-600, g - 700, -180, g - 500, width=30)
    return g


def _number(s, n, x, y, h=250):
    """Part number n in a circle centred at (x, y). Drawn, not typed as a circled digit: GBK,
    the code page of the files, holds circled digits only up to ten."""
    s.circle(x, y, round(h * 0.75), width=10)
    th = round(h * 0.8)
    s.text(str(n), x, y + (th + 100) / 2, th, anchor="centre")


def _parts_table(s, parts, x, top):
    for i, (mc, gg, dw, q) in enumerate(parts):
        y = top - 450 * i
        _number(s, i + 1, x + 190, y - 175)
        s.text("%s %s %s" % (mc, gg, ("%g" % q) + dw), x + 450, y, 250)


def _callouts(s, points):
    for i, (x, y) in enumerate(points):
        s.circle(x, y, 40, filled=True)
        s.line(x, y, x + 500, y + 300, width=10)
        _number(s, i + 1, x + 690, y + 410)


def pole_head_drawing(kind, height, parts):
    """Straight, strain, angle or terminal 10 kV pole, or a 400 V pole, with its head fittings."""
    s = Shape()
    top = 0
    foot = _pole(s, height)
    depth = 1900 if height <= 12 else 2300
    ground = _ground(s, foot, depth, chuck=not kind.startswith("400"))
    arm_y = top - 300
    marks = []
    if kind in ("Z", "400Z"):
        s.rect(-1500, arm_y - 63, 1500, arm_y, width=20)
        xs = (-1300, -600, 600, 1300) if kind == "400Z" else (-1300, 1300)
        for x in xs:
            s.rect(x - 60, arm_y, x + 60, arm_y + 250, width=15)
            s.circle(x, arm_y + 320, 70)
        if kind == "Z":
            s.rect(-60, top, 60, top + 400, width=15)
            s.circle(0, top + 470, 70)
        marks = [(1400, arm_y - 30), (0, arm_y - 120), (-300, arm_y - 30), (1300, arm_y + 320), (0, top + 200)]
    else:
        for k, y in enumerate((arm_y, arm_y - 400)):
            if k == 1 and kind == "400D":
                break
            s.rect(-1500, y - 75, 1500, y, width=20)
            for sign in ((1,) if kind in ("D", "400D") else (-1, 1)):
                x0 = sign * 1500
                for j in range(4 if not kind.startswith("400") else 1):
                    s.circle(x0 + sign * (120 + 160 * j), y - 40, 70)
                s.line(x0 + sign * 700, y - 40, x0 + sign * 1700, y - 40, width=35)
        marks = [(1400, arm_y - 40), (0, arm_y - 200), (1800, arm_y - 40), (2300, arm_y - 40), (1650, arm_y - 440)]
    _callouts(s, marks[:min(len(marks), len(parts))])
    s.text("杆高%dm  埋深%.1fm" % (height, depth / 1000), -2500, ground + 900, 300)
    _parts_table(s, parts, 3500, top + 500)
    return s


def guy_drawing(parts, horizontal=False):
    s = Shape()
    ground = _ground(s, _pole(s, 12), 1900, chuck=False)
    s.line(3000, ground, 8500, ground, width=20)
    for x in range(3300, 8501, 300):
        s.line(x, ground, x - 150, ground - 150, width=10)
    attach = -800
    if horizontal:
        s.line(0, attach, 5000, attach, width=20)
        s.polyline([(4900, 0), (5100, 0), (5200, ground), (4800, ground), (4900, 0)], width=20)
        s.line(5000, attach, 7000, ground, width=20)
        anchor = (7000, ground)
    else:
        s.line(0, attach, 6000, ground, width=20)
        anchor = (6000, ground)
    s.line(anchor[0], anchor[1], anchor[0] + 600, anchor[1] - 1500, width=30)
    s.rect(anchor[0] + 300, anchor[1] - 1700, anchor[0] + 1100, anchor[1] - 1500, width=30)
    _callouts(s, [(3000, (attach + anchor[1]) / 2), (anchor[0] - 300, anchor[1] + 300), (anchor[0] - 200, anchor[1] + 100),
                  (anchor[0] + 300, anchor[1] - 700), (anchor[0] + 700, anchor[1] - 1600), (0, attach)])
    _parts_table(s, parts, 9000, 500)
    return s


def station_drawing(parts):
    """A two-pole platform: transformer on the channel, drop-out fuses and arresters above it,
    the low-voltage cabinet below."""
    s = Shape()
    for x in (-1250, 1250):
        s.polyline([(x - 95, 0), (x + 95, 0), (x + 175, -12000), (x - 175, -12000), (x - 95, 0)], width=30)
    g = -12000 + 1900
    s.line(-3500, g, 3500, g, width=20)
    for x in (-1250, 1250):
        s.rect(x - 400, -12150, x + 400, -12000, width=30)
    s.rect(-1500, -7100, 1500, -7000, width=30)          # platform channel
    s.rect(-800, -7000, 800, -5600, width=30)            # transformer tank
    for x in (-450, 0, 450):
        s.rect(x - 40, -5600, x + 40, -5250, width=15)   # bushings
    s.rect(-1500, -3600, 1500, -3500, width=20)          # fuse arm
    for x in (-900, 0, 900):
        s.rect(x - 60, -3500, x + 60, -3000, width=15)   # drop-out fuses
        s.rect(x - 40, -4300, x + 40, -3900, width=15)   # arresters
    s.rect(-1000, -9300, 1000, -8000, width=30)          # low-voltage cabinet
    s.line(0, -7100, 0, -8000, width=20)
    _callouts(s, [(1400, -7050), (1250, -6500), (900, -3200), (600, -9000), (0, -7500), (400, -5400), (-900, -4100)])
    _parts_table(s, parts, 4000, 0)
    return s


def breaker_drawing(parts):
    s = Shape()
    _ground(s, _pole(s, 12), 1900, chuck=False)
    s.rect(-1500, -2100, 1500, -2000, width=30)
    s.rect(-700, -1900, 700, -1100, width=30)
    for x in (-400, 0, 400):
        s.rect(x - 40, -1100, x + 40, -800, width=15)
    _callouts(s, [(600, -1500), (1400, -2050), (-400, -900), (0, -700)])
    _parts_table(s, parts, 3500, 500)
    return s


def ground_drawing(parts):
    s = Shape()
    s.rect(-2500, -2500, 2500, 2500, width=30)
    for x, y in ((-2500, -2500), (2500, -2500), (2500, 2500), (-2500, 2500)):
        s.circle(x, y, 150, filled=True)
    s.circle(0, 0, 200)
    s.line(0, -200, 0, -2500, width=30)
    s.text("5000", -300, -2700, 250)
    _callouts(s, [(2500, 2500), (0, 2500), (0, -1200), (0, 0)])
    _parts_table(s, parts, 4000, 2500)
    return s


def cable_head_drawing(parts):
    s = Shape()
    g = _ground(s, _pole(s, 12), 1900, chuck=False)
    s.line(300, -400, 300, g - 800, width=40)
    s.polyline([(300, -400), (500, -200), (100, -200), (300, -400)], width=20)
    s.rect(200, g, 400, g + 2500, width=20)
    for y in (-3000, -6000):
        s.rect(-300, y - 50, 400, y + 50, width=15)
    _callouts(s, [(300, -300), (300, g + 1500), (400, -3000), (-300, -200)])
    _parts_table(s, parts, 3500, 500)
    return s


# --- part drawings ----------------------------------------------------------------------

# The parts of the pole heads and foundations that have a drawing of their own in
# "元素/Z.部件图", named by name and size as the bills name them. The drawings are at 1:10
# (a millimetre of the part is ten units of paper).
PARTS = [("横担", "∠63×6×1500"), ("横担", "∠75×8×1500"), ("U形抱箍", "U16-170"), ("U形抱箍", "U16-190"),
         ("卡盘", "KP-10"), ("卡盘", "KP-12"), ("底盘", "DP-6"), ("底盘", "DP-8"),
         ("卡盘抱箍", "U18-330"), ("卡盘抱箍", "U20-370"), ("杆顶支座", "Φ190"), ("M形垫铁", "∠63×6")]


def part_name(mc, gg):
    return mc + gg


def _dimension(s, x1, x2, y, label):
    s.line(x1, y, x2, y, width=10)
    for x in (x1, x2):
        s.line(x, y - 150, x, y + 150, width=10)
    s.text(label, (x1 + x2) / 2, y + 450, 250, anchor="centre")


def _size(gg, default):
    digits = "".join(c if c.isdigit() else " " for c in gg).split()
    return [int(d) for d in digits] or default


def part_drawing(mc, gg):
    s = Shape()
    if mc == "横担" or mc == "M形垫铁":
        w, _thick, mm = (_size(gg, [63, 6]) + [300])[:3]
        length = mm * 10
        s.rect(0, 0, length, w * 10, width=20)
        s.line(0, w * 10 - 60, length, w * 10 - 60, width=10)
        holes = (length * 0.1, length * 0.5, length * 0.9) if mc == "横担" else (length * 0.25, length * 0.75)
        for x in holes:
            s.circle(round(x), w * 5, 90, width=15)
        _dimension(s, 0, length, -600, str(length // 10))
    elif mc in ("U形抱箍", "卡盘抱箍"):
        d = _size(gg, [16, 190])[-1] * 10
        r = d // 2
        s.arc(0, 0, r, 180, 360, width=30)
        for x in (-r, r):
            s.line(x, 0, x, r + 800, width=30)
            for k in range(4):
                s.line(x - 120, r + 500 + 80 * k, x + 120, r + 540 + 80 * k, width=10)
        _dimension(s, -r, r, -r - 700, "Φ%d" % (d // 10))
    elif mc in ("卡盘", "底盘"):
        size = _size(gg, [10])[-1] * 100 * 10
        h = 3000 if mc == "卡盘" else size
        s.rect(-size // 2, -h // 2, size // 2, h // 2, width=30)
        if mc == "底盘":
            s.circle(0, 0, 1000, width=20)
        else:
            for x in (-size // 4, size // 4):
                s.circle(x, 0, 120, width=15)
        _dimension(s, -size // 2, size // 2, -h // 2 - 700, str(size // 10))
    else:
        s.rect(-950, 0, 950, 1500, width=30)
        s.rect(-200, 1500, 200, 4500, width=30)
        s.circle(0, 4700, 200, width=20)
        _dimension(s, -950, 950, -700, "190")
    top = s.extent()[1]
    s.text("%s %s 部件图" % (mc, gg), (s.extent()[0] + s.extent()[2]) / 2, top + 1200, 400, anchor="centre")
    return s


def number_rows(parts):
    """(name, drawing number) of every part of a bill that has a part drawing, once each."""
    rows = []
    for mc, gg, _dw, _q in parts:
        if (mc, gg) in PARTS and (mc, part_name(mc, gg)) not in rows:
            rows.append((mc, part_name(mc, gg)))
    return rows


# --- photos ---------------------------------------------------------------------------

def _canvas(w, h, sky=225):
    return [[sky - (y * 30 // h) for _ in range(w)] for y in range(h)]


def _fill(img, x0, y0, x1, y1, v):
    for y in range(max(0, y0), min(len(img), y1)):
        row = img[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = v


def photo(kind, w=160, h=120):
    """A grey picture of a pole with its head, or of a pole-mounted station."""
    img = _canvas(w, h)
    _fill(img, 0, h - 18, w, h, 120)                      # ground
    poles = (w // 2,) if kind != "station" else (w // 3, 2 * w // 3)
    for cx in poles:
        for y in range(8, h - 18):
            half = 2 + (y - 8) // 30
            _fill(img, cx - half, y, cx + half, y + 1, 95)
    if kind == "station":
        _fill(img, w // 3 - 6, 62, 2 * w // 3 + 6, 66, 60)
        _fill(img, w // 2 - 18, 36, w // 2 + 18, 62, 80)
        for x in range(w // 2 - 15, w // 2 + 16, 6):
            _fill(img, x, 38, x + 2, 60, 140)
        return img
    cx = w // 2
    arms = (14,) if kind in ("straight", "low") else (14, 24)
    for y in arms:
        _fill(img, cx - 40, y, cx + 40, y + 3, 55)
    if kind in ("straight", "low"):
        xs = (cx - 34, cx - 12, cx + 12, cx + 34) if kind == "low" else (cx - 34, cx, cx + 34)
        for x in xs:
            _fill(img, x - 2, 6, x + 2, 14, 165)
    else:
        for y in arms:
            for x0 in (cx - 58, cx + 40):
                _fill(img, x0, y + 1, x0 + 18, y + 3, 170)
    return img
