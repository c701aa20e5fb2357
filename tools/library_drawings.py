"""The drawn part of the shipped templates, as distribution-network plans draw them: a pole is
a small circle (marked inside by its use), a transformer two linked circles, a switch a small
square, a guy a line from the pole with its anchor, and so on. Sizes are paper sizes in world
units (0.01 mm): a 10 kV pole 3 mm across, labels 2.5 to 3 mm high, a span 50 mm long.
"""
import math

from template_records import (BETWEEN, CENTRED_MODEL, CONNECTING, MAIN_MODEL, NUMBER, SPAN, Shape)

POLE_R_10KV, POLE_R_400V = 150, 110
HFRAME_HALF = 250                       # the two poles of an H-frame lie 5 mm apart on paper
SPAN_LENGTH = 5000
WIRE_10KV, WIRE_400V = 35, 18          # a connecting line of width 21 or more is a 10 kV line
LABEL_H, MODEL_H = 300, 200


def semicircle(cx, cy, r, start_deg, steps=10):
    pts = [(cx, cy)]
    for i in range(steps + 1):
        a = math.radians(start_deg + 180.0 * i / steps)
        pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    return pts


def pole_symbol(shape, kind, r, cx=0, cy=0):
    """The pole circle and its inner mark: "Z" straight (plain), "NJ" tension (a bar across the
    line), "J" angle (a cross), "D" terminal (the far half filled), "F" branch (bar and stub)."""
    shape.circle(cx, cy, r)
    if kind == "NJ":
        shape.line(cx, cy - r, cx, cy + r)
    elif kind == "J":
        d = round(r * 0.7071)
        shape.line(cx - d, cy - d, cx + d, cy + d)
        shape.line(cx - d, cy + d, cx + d, cy - d)
    elif kind == "D":
        shape.polygon(semicircle(cx, cy, r, -90))
    elif kind == "F":
        shape.line(cx, cy - r, cx, cy + r)
        shape.line(cx, cy, cx, cy - r - 150)


def pole_mark(s, kind, r, style="single", cx=0, cy=0, along_x=False):
    """The pole circle with its mark, and the mark of its style: a second ring for two
    circuits, an inner ring for a pole shared with 400 V, a core dot for a steel tube, the
    strut, or the second pole of an H-frame (across the line, or along x in a legend). The
    first circle drawn is the pole's."""
    if style == "hframe":
        dx, dy = (HFRAME_HALF, 0) if along_x else (0, HFRAME_HALF)
        for sign in (1, -1):
            pole_symbol(s, kind, r, cx + sign * dx, cy + sign * dy)
        ux, uy = (1, 0) if along_x else (0, 1)
        s.line(cx + ux * (dx - r), cy + uy * (dy - r), cx - ux * (dx - r), cy - uy * (dy - r), width=30)
        return
    pole_symbol(s, kind, r, cx, cy)
    if style == "double":
        s.circle(cx, cy, r + 60)
    elif style == "shared":
        s.circle(cx, cy, round(r * 0.45))
    elif style == "steel":
        s.circle(cx, cy, round(r * 0.35), filled=True)
    elif style == "strut":
        # The strut leans against the pole on the side of the line's pull, its foot on a plate.
        d = round(r * 0.7071)
        s.line(cx + d, cy - d, cx + 520, cy - 520, width=30)
        s.line(cx + 460, cy - 580, cx + 580, cy - 460, width=30)


def pole_group(name, kind, r, style="single"):
    """Members of a pole: its symbol (pole_mark), the number label (role 6) above and the model
    label (role 4, the template's own name) below. The pole centre is (0, 0)."""
    s = Shape()
    pole_mark(s, kind, r, style)
    top = HFRAME_HALF + r if style == "hframe" else r + 60 if style == "double" else r
    bottom = top + (450 if style == "strut" else 0)
    left = r + 60 if style == "double" else r
    s.text("1#", -left, top + 350, 250, role=NUMBER)
    s.text(name, -left, -bottom - 80, MODEL_H, role=MAIN_MODEL)
    return s


def line_group(model, y, start, end, width, style=0, span=True, label_y=None):
    """Members of a line section: the wire (role 2) from start to end at height y, the model
    label (role 5) centred above it and, unless span is False, the span label (role 3) below."""
    s = Shape()
    s.line(start, y, end, y, width=width, role=CONNECTING, style=style)
    mid = (start + end) / 2
    s.text(model, mid, (label_y if label_y is not None else y) + 80 + LABEL_H + 100, LABEL_H, role=CENTRED_MODEL,
           anchor="centre")
    if span:
        s.text("50", mid, y - 80, LABEL_H, role=SPAN, anchor="centre")
    return s


# --- equipment ------------------------------------------------------------------------

def transformer_station(label):
    """A pole-mounted station: two poles on the platform, the transformer as two linked circles."""
    s = Shape()
    for x in (-300, 300):
        s.circle(x, 0, POLE_R_400V)
    s.line(-300 + POLE_R_400V, 0, 300 - POLE_R_400V, 0, width=35)
    s.line(0, 0, 0, 240, width=20)
    s.circle(-110, 420, 180)
    s.circle(110, 420, 180)
    s.text(label, 0, -220, 250, anchor="centre")
    return s


def breaker(label, filled=True):
    s = Shape()
    s.circle(0, 0, POLE_R_10KV)
    s.line(POLE_R_10KV, 0, 350, 0, width=20)
    if filled:
        s.rect(350, -150, 650, 150, width=20, fill=0)
    else:
        s.rect(350, -150, 650, 150, width=20)
        s.line(350, -150, 650, 150)
    s.text(label, 500, -230, 250, anchor="centre")
    return s


def isolator(label):
    s = Shape()
    s.circle(0, 0, POLE_R_10KV)
    s.line(POLE_R_10KV, 0, 350, 0)
    s.line(350, 0, 600, 180, width=20)
    s.line(650, -80, 650, 80, width=20)
    s.line(650, 0, 800, 0)
    s.text(label, 500, -180, 250, anchor="centre")
    return s


def fuse(label):
    s = Shape()
    s.circle(0, 0, POLE_R_10KV)
    s.line(POLE_R_10KV, 0, 350, 0)
    s.rect(350, -70, 750, 70)
    s.line(300, 0, 800, 0)
    s.text(label, 550, -150, 250, anchor="centre")
    return s


def arrester(label):
    s = Shape()
    s.circle(0, 0, POLE_R_10KV)
    s.line(POLE_R_10KV, 0, 450, 0)
    s.rect(380, -350, 520, -50)
    s.arrow((450, -260), 90, 120, 40)
    s.line(450, -350, 450, -450)
    for i, half in enumerate((120, 80, 40)):
        s.line(450 - half, -450 - 50 * i, 450 + half, -450 - 50 * i)
    s.text(label, 650, 150, 250)
    return s


def metering_box(label, word="kWh"):
    s = Shape()
    s.circle(0, 0, POLE_R_400V)
    s.line(POLE_R_400V, 0, 300, 0)
    s.rect(300, -200, 800, 200)
    s.text(word, 550, 130, 220, anchor="centre")
    s.text(label, 550, -280, 250, anchor="centre")
    return s


def ground_mark(label):
    s = Shape()
    s.line(0, 0, 0, -300)
    for i, half in enumerate((200, 130, 60)):
        s.line(-half, -300 - 70 * i, half, -300 - 70 * i)
    s.text(label, 300, 0, 250)
    return s


def cable_head(label):
    s = Shape()
    s.circle(0, 0, POLE_R_10KV)
    s.polygon([(POLE_R_10KV, 0), (450, 120), (450, -120)])
    s.line(450, 0, 1000, 0, width=35, style=1)
    s.text(label, 550, -170, 250)
    return s


def marker_box(label, word):
    s = Shape()
    s.rect(0, -150, 500, 150)
    s.text(word, 250, 120, 220, anchor="centre")
    s.text(label, 250, -230, 250, anchor="centre")
    return s


def ring_main_unit(label, bays, indoor=False):
    """A ring-main unit seen from above: one cell per bay, the incoming pair marked."""
    s = Shape()
    w = 160 * bays
    s.rect(-w // 2, -220, w // 2, 220, width=30)
    for i in range(1, bays):
        x = -w // 2 + 160 * i
        s.line(x, -220, x, 220, width=10 if i != 2 else 25)
    s.text("环网柜" if indoor else "环网箱", 0, 520, 200, anchor="centre")
    s.text(label, 0, -300, 250, anchor="centre")
    return s


def box_substation(label):
    """A box-type substation: its enclosure with the transformer's two linked circles inside."""
    s = Shape()
    s.rect(-500, -300, 500, 300, width=30)
    s.line(-500, -150, 500, -150, width=10)
    s.circle(-90, 60, 140)
    s.circle(90, 60, 140)
    s.text(label, 0, -380, 250, anchor="centre")
    return s


def fault_indicator(label):
    """A flag hanging on the conductor."""
    s = Shape()
    s.line(-400, 0, 400, 0, width=35)
    s.line(0, 0, 0, -120, width=15)
    s.polygon([(0, -120), (-110, -320), (110, -320)], fill=255)
    s.text(label, 0, -380, 250, anchor="centre")
    return s


def cable_end(label, outdoor):
    """A cable termination: outdoor on a pole (the pole circle), indoor in a cabinet (a bar);
    the reference point is the pole centre or the bar."""
    s = Shape()
    if outdoor:
        s.circle(0, 0, POLE_R_10KV)
        s.polygon([(POLE_R_10KV, 0), (450, 120), (450, -120)])
        s.line(450, 0, 1000, 0, width=35, style=1)
        s.text(label, -POLE_R_10KV, -POLE_R_10KV - 100, 250)
        return s
    s.line(0, -180, 0, 180, width=40)
    s.polygon([(0, 0), (300, 120), (300, -120)])
    s.line(300, 0, 850, 0, width=35, style=1)
    s.text(label, 400, -170, 250)
    return s


def cable_joint(label):
    """A joint in the middle of a cable: the joint box between the two cable ends."""
    s = Shape()
    s.line(-600, 0, -150, 0, width=35, style=1)
    s.line(150, 0, 600, 0, width=35, style=1)
    s.rect(-150, -90, 150, 90, width=20, fill=0)
    # Below the span label a cable shows under its middle, where a joint usually lies.
    s.text(label, 0, -520, 250, anchor="centre")
    return s


def earth_ring(label):
    """Earthing rings: a ring on the conductor with its earth mark."""
    s = Shape()
    s.line(-400, 0, 400, 0, width=35)
    s.circle(0, 0, 90)
    s.line(0, -90, 0, -300)
    for i, half in enumerate((120, 80, 40)):
        s.line(-half, -300 - 50 * i, half, -300 - 50 * i)
    s.text(label, 0, -460, 250, anchor="centre")
    return s


# --- guy wires ------------------------------------------------------------------------

def _anchor(s, x, y=0):
    s.line(x, y - 120, x, y + 120, width=20)
    s.arrow((x + 200, y), 180, 150, 60)


def guy(kind, label):
    """A guy from the pole's edge (0, 0) outwards along +x."""
    s = Shape()
    if kind == "V型拉线":
        s.polyline([(0, 80), (1000, 0), (0, -80)], width=15)   # the legs, the first record
        _anchor(s, 1000)
    elif kind == "水平拉线":
        s.line(0, 0, 700, 0, width=15)
        s.circle(780, 0, 80)
        s.line(860, 0, 1250, 0, width=15)
        _anchor(s, 1250)
    elif kind == "弓型拉线":
        s.line(0, 0, 1000, 0, width=15)
        s.line(350, 0, 350, 220, width=20)
        s.line(250, 220, 450, 220, width=20)
        _anchor(s, 1000)
    else:
        s.line(0, 0, 1000, 0, width=15)
        _anchor(s, 1000)
    s.text(label, 400, -60, 200, anchor="centre")
    return s


# --- point symbols, annotations, legend ----------------------------------------------

def point_symbol(kind):
    s = Shape()
    if kind == "控制点":
        s.polyline([(0, 180), (160, -100), (-160, -100), (0, 180)])
        s.circle(0, 0, 25, filled=True)
    elif kind == "水准点":
        s.circle(0, 0, 150)
        s.line(-150, 0, 150, 0)
        s.line(0, -150, 0, 150)
    elif kind == "高程点":
        s.circle(0, 0, 30, filled=True)
        s.text("0.00", 60, 120, 200)
    elif kind == "树木":
        s.circle(0, 60, 110)
        s.line(0, -50, 0, -200)
    elif kind == "水井":
        s.circle(0, 0, 150)
        s.text("井", 0, 120, 200, anchor="centre")
    elif kind == "路灯":
        s.circle(0, 0, 70)
        for a in range(0, 360, 45):
            c, d = math.cos(math.radians(a)), math.sin(math.radians(a))
            s.line(round(100 * c), round(100 * d), round(170 * c), round(170 * d))
    elif kind == "房屋":
        s.rect(-200, -150, 200, 150)
        s.line(-200, -150, 200, 150)
    elif kind == "坟墓":
        s.arc(0, -60, 140, 0, 180)
        s.line(-140, -60, 140, -60)
    elif kind == "通信杆":
        s.circle(0, 0, 100)
        s.text("T", 0, 90, 160, anchor="centre")
    elif kind == "变电站":
        s.rect(-250, -180, 250, 180)
        s.circle(-70, 0, 110)
        s.circle(70, 0, 110)
    elif kind == "配电室":
        s.rect(-220, -160, 220, 160)
        s.text("配", 0, 130, 220, anchor="centre")
    elif kind == "箱式变电站":
        s.rect(-220, -160, 220, 160)
        s.line(-220, -160, 220, 160)
        s.line(-220, 160, 220, -160)
    elif kind == "开闭所":
        s.rect(-220, -160, 220, 160)
        s.text("K", 0, 130, 220, anchor="centre")
    elif kind == "电缆井":
        s.rect(-160, -160, 160, 160)
        s.line(-160, -160, 160, 160)
    return s


def annotation(kind):
    s = Shape()
    if kind == "交叉跨越":
        s.line(-600, -300, 600, 300, width=20)
        s.line(-600, 300, 600, -300, width=35)
        s.text("跨越", 0, -250, 250, anchor="centre")
    elif kind == "拆除标记":
        s.line(-200, -200, 200, 200, width=30)
        s.line(-200, 200, 200, -200, width=30)
    elif kind == "指北针":
        s.circle(0, 0, 500)
        s.polygon([(0, 600), (150, -300), (0, -150), (-150, -300)])
        s.text("北", 0, 1000, 350, anchor="centre")
    elif kind == "高程标注":
        s.polyline([(-150, 150), (150, 150), (0, 0), (-150, 150)])
        s.line(-300, 150, 800, 150)
        s.text("±0.00", 200, 550, 250)
    elif kind == "引出说明":
        s.line(0, 0, 600, 600)
        s.line(600, 600, 1800, 600)
        s.arrow((0, 0), 45, 200, 50)
        s.text("说明", 700, 1000, 300)
    elif kind == "图名":
        s.text("XX线路路径图", 0, 500, 500, anchor="centre")
        s.line(-1800, -50, 1800, -50, width=50)
        s.line(-1800, -150, 1800, -150, width=20)
    elif kind == "剖切符号":
        s.line(0, 0, 0, 600, width=50)
        s.line(0, 600, 300, 600, width=50)
        s.text("1", 350, 900, 300)
    return s


def dimension(kind, short):
    """A linear dimension template 10 mm long: the ends of the nominal dimension line are the
    head's points 3 and 4; the text "a" takes the value, any other text follows it. The points
    at the level of point 3 are where the measured feature is; the dimension line lies 2 mm
    above it. The short variant ("c") puts the arrows outside the extension lines."""
    s = Shape()
    L, y = 1000, 200
    s.line(0, 0 + 20, 0, y + 150)
    s.line(L, 0 + 20, L, y + 150)
    if short:
        s.line(-400, y, L + 400, y)
    else:
        s.line(0, y, L, y)
    if kind == "斜线":
        for x in (0, L):
            s.line(x - 100, y - 100, x + 100, y + 100, width=30)
    elif short:
        s.arrow((0, y), 180, 200, 50)
        s.arrow((L, y), 0, 200, 50)
    else:
        s.arrow((0, y), 0, 200, 50)
        s.arrow((L, y), 180, 200, 50)
    s.text("a", L / 2, y + 450, 300, anchor="centre")
    if kind == "档距":
        s.text("m", L / 2 + 300, y + 450, 300)
    return s


def legend(kind):
    s = Shape()
    if kind == "图例-杆塔":
        rows = [("Z", "single", "直线杆"), ("NJ", "single", "耐张杆"), ("J", "single", "转角杆"),
                ("D", "single", "终端杆"), ("F", "single", "分支杆"), ("Z", "double", "双回路杆"),
                ("Z", "shared", "同杆架设杆"), ("NJ", "hframe", "双杆"), ("NJ", "steel", "钢管杆"),
                ("D", "strut", "带撑杆终端杆")]   # the strut reaches below its row: last
        s.rect(0, -600 * len(rows) - 950, 4000, 0)
        s.text("图  例", 2000, -100, 350, anchor="centre")
        for i, (kind_, style, caption) in enumerate(rows):
            y = -900 - 600 * i
            pole_mark(s, kind_, POLE_R_10KV, style, 600, y + (120 if style == "strut" else 0), along_x=True)
            s.text("新建" + caption, 1400, y + 200, 300)
    elif kind == "图例-线路":
        rows = [(WIRE_10KV, 0, "新建10kV线路"), (WIRE_400V, 0, "新建0.4kV线路"), (WIRE_10KV, 1, "新建10kV电缆"),
                (20, 2, "原有线路")]
        s.rect(0, -600 * len(rows) - 600, 4000, 0)
        s.text("图  例", 2000, -100, 350, anchor="centre")
        for i, (w, style, caption) in enumerate(rows):
            y = -900 - 600 * i
            s.line(300, y, 1300, y, width=w, style=style)
            s.text(caption, 1600, y + 200, 300)
    elif kind == "图例-设备":
        rows = ["柱上变压器", "柱上断路器", "跌落式熔断器", "箱式变电站", "环网箱", "故障指示器", "电缆终端头",
                "电缆中间接头"]
        s.rect(0, -650 * len(rows) - 700, 4200, 0)
        s.text("图  例", 2100, -100, 350, anchor="centre")
        for i, caption in enumerate(rows):
            y = -1000 - 650 * i
            _legend_device(s, caption, 600, y)
            s.text(caption, 1600, y + 200, 300)
    return s


def _legend_device(s, caption, x, y):
    if caption == "柱上变压器":
        s.circle(x - 110, y, 180)
        s.circle(x + 110, y, 180)
    elif caption == "柱上断路器":
        s.rect(x - 150, y - 150, x + 150, y + 150, width=20, fill=0)
    elif caption == "跌落式熔断器":
        s.rect(x - 200, y - 70, x + 200, y + 70)
        s.line(x - 300, y, x + 300, y)
    elif caption == "箱式变电站":
        s.rect(x - 300, y - 200, x + 300, y + 200, width=30)
        s.circle(x - 60, y + 20, 100)
        s.circle(x + 60, y + 20, 100)
    elif caption == "环网箱":
        s.rect(x - 320, y - 150, x + 320, y + 150, width=30)
        for k in (-160, 0, 160):
            s.line(x + k, y - 150, x + k, y + 150, width=10)
    elif caption == "故障指示器":
        s.line(x - 300, y + 120, x + 300, y + 120, width=35)
        s.polygon([(x, y + 120), (x - 110, y - 100), (x + 110, y - 100)], fill=255)
    elif caption == "电缆终端头":
        s.polygon([(x - 250, y), (x + 50, y + 120), (x + 50, y - 120)])
        s.line(x + 50, y, x + 400, y, width=35, style=1)
    else:
        s.line(x - 400, y, x - 120, y, width=35, style=1)
        s.line(x + 120, y, x + 400, y, width=35, style=1)
        s.rect(x - 120, y - 80, x + 120, y + 80, width=20, fill=0)
