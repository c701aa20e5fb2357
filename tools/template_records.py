"""Element records of the shipped template files, written in the element-record text.

A Shape collects records in world units (0.01 mm of paper, y up) around a local origin;
template() turns it into the records of a template file: the file head (kind 0, 30 or 40)
with the frame and the insertion point, optionally a template head (kind 10) carrying the
material list or a block head (kind 20), then the members. As the template writer does,
the whole template is moved so that its frame's left-top corner lies at (0, 122000).
"""
import math

SHEET_EXTENT = 122000

# Element kinds and roles, as the program numbers them.
LINE, CIRCLE, ARC, TEXT, CURVE, BOX = 1, 2, 3, 5, 6, 7
TEMPLATE_HEAD, BLOCK_HEAD, ANNOTATION_HEAD, POINT_HEAD = 10, 20, 30, 40
# A text that serves as a drawing-number table: laid out as a text, never painted.
DRAWING_NUMBERS = 50
ORDINARY, BETWEEN, CONNECTING, SPAN, MAIN_MODEL, CENTRED_MODEL, NUMBER = 0, 1, 2, 3, 4, 5, 6

BLACK, RED = 0, 255


def text_units(s):
    """Width of a text in half-em units: a CJK character is two, a Latin letter or digit of
    the serif face the program draws with about one and a fifth."""
    return sum(2 if ord(c) > 255 else 1.2 for c in s)


class Record:
    def __init__(self, kind, points, text="", aux="", fill=1, width=20, style=0, color=BLACK,
                 fill_color=0, role=ORDINARY, code=0, sub=0, box=None, params=()):
        self.kind, self.points, self.text, self.aux = kind, [tuple(map(int, p)) for p in points], text, aux
        self.fill, self.width, self.style, self.color = fill, width, style, color
        self.fill_color, self.role, self.code, self.sub = fill_color, role, code, sub
        self.params = list(params)   # the parameter values of a civil head
        self.box = box or self.compute_box()

    def compute_box(self):
        if self.kind in (TEXT, DRAWING_NUMBERS):
            pts = self.points[1:5]
        elif self.kind == CIRCLE or self.kind == ARC:
            pts = self.points[1:3]
        else:
            pts = self.points[1:]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs), max(ys), max(xs), min(ys))

    def moved(self, dx, dy):
        pts = list(self.points)
        last = 4 if self.kind in (TEXT, DRAWING_NUMBERS) else len(pts) - 1
        for i in range(0, min(last, len(pts) - 1) + 1):
            pts[i] = (pts[i][0] + dx, pts[i][1] + dy)
        r = Record(self.kind, pts, self.text, self.aux, self.fill, self.width, self.style, self.color,
                   self.fill_color, self.role, self.code, self.sub, params=self.params)
        l, t, rr, b = self.box
        r.box = (l + dx, t + dy, rr + dx, b + dy)
        return r

    def lines(self):
        header = [0, self.sub, self.code, self.role, len(self.params), self.kind, quote(self.text),
                  quote(self.aux) if self.aux else "", self.fill, self.width, self.style, self.color, self.fill_color,
                  len(self.points) - 1, *self.box]
        out = [",".join(str(v) for v in header)]
        flat = ["%d,%d" % p for p in self.points]
        out += [",".join(flat[i:i + 8]) for i in range(0, len(flat), 8)]
        if self.params:
            out.append(",".join(decimal(v) for v in self.params))
        return out


def decimal(v):
    """The shortest text of a parameter value: "2", "0.33"."""
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def quote(s):
    if '"' in s:
        raise ValueError("a quoted text cannot hold a double quote: " + s)
    return '"' + s + '"'


class Shape:
    """Members of one template in local coordinates."""

    def __init__(self):
        self.records = []

    def add(self, r):
        self.records.append(r)
        return r

    def polyline(self, pts, width=20, role=ORDINARY, style=0, color=BLACK):
        return self.add(Record(LINE, [pts[0]] + list(pts), width=width, role=role, style=style, color=color))

    def line(self, x1, y1, x2, y2, width=20, role=ORDINARY, style=0, color=BLACK):
        return self.polyline([(x1, y1), (x2, y2)], width, role, style, color)

    def rect(self, left, bottom, right, top, width=20, fill=None, role=ORDINARY):
        pts = [(left, top), (right, top), (right, bottom), (left, bottom), (left, top)]
        if fill is None:
            return self.polyline(pts, width, role)
        return self.add(Record(BOX, [pts[0]] + pts, fill=0, width=width, fill_color=fill, role=role))

    def polygon(self, pts, fill=BLACK, width=10):
        closed = list(pts) + [pts[0]]
        return self.add(Record(BOX, [closed[0]] + closed, fill=0, width=width, fill_color=fill))

    def circle(self, cx, cy, r, width=20, filled=False, role=ORDINARY):
        pts = [(cx, cy), (cx - r, cy + r), (cx + r, cy - r)]
        return self.add(Record(CIRCLE, pts, fill=0 if filled else 1, width=width, role=role))

    def arc(self, cx, cy, r, start_deg, end_deg, width=20):
        s, e = math.radians(start_deg), math.radians(end_deg)
        pts = [(cx, cy), (cx - r, cy + r), (cx + r, cy - r),
               (round(cx + r * math.cos(s)), round(cy + r * math.sin(s))),
               (round(cx + r * math.cos(e)), round(cy + r * math.sin(e)))]
        return self.add(Record(ARC, pts, width=width))

    def text(self, s, x, y, height=300, role=ORDINARY, anchor="left", color=BLACK, face="宋体"):
        """A one-line text; (x, y) is its left-top corner, its centre-top or its right-top."""
        w = int(round(text_units(s) * height * 0.5)) or height
        h = height + 100
        if anchor == "centre":
            x = x - w / 2
        elif anchor == "right":
            x = x - w
        x, y = int(round(x)), int(round(y))
        pts = [(x, y), (x, y), (x + w, y), (x + w, y - h), (x, y - h), (w, -h), (0, 1), (0, 0), (height, 0), (0, 0)]
        return self.add(Record(TEXT, pts, text=s, aux=face, fill=1, width=1, role=role, color=color))

    def number_table(self, rows, x, y, height=250):
        """The drawing-number table of an installation drawing: a caption line and one line
        per part, the part drawing's number after the last double blank of each line."""
        lines = ["序号  名称  图号"] + ["%d  %s  %s" % (i + 1, name, number) for i, (name, number) in enumerate(rows)]
        r = self.text(lines[0], x, y, height)
        r.kind, r.text = DRAWING_NUMBERS, "\r\n".join(lines)
        return r

    def arrow(self, tip, angle_deg, length=200, half=50):
        """A filled arrowhead whose tip is at tip and whose body lies in the direction angle."""
        a = math.radians(angle_deg)
        c, s = math.cos(a), math.sin(a)
        body = lambda dx, dy: (round(tip[0] + dx * c - dy * s), round(tip[1] + dx * s + dy * c))
        return self.polygon([tip, body(length, half), body(length, -half)])

    def extent(self):
        boxes = [r.box for r in self.records]
        return (min(b[0] for b in boxes), max(b[1] for b in boxes), max(b[2] for b in boxes), min(b[3] for b in boxes))


def group(shape, insertion, material=None, block=False, role=ORDINARY, sub=0, code=0):
    """One group in local coordinates: a template head (kind 10, material list) or a block head
    (kind 20, "块") over the shape's members, or the members alone. The head's point 3 is the
    group's reference point."""
    members = list(shape.records)
    if material is None and not block:
        return members
    l, t, r, b = shape.extent()
    corner = [(l, t), (l, t), (r, b), tuple(insertion)]
    kind, text = (TEMPLATE_HEAD, material) if material is not None else (BLOCK_HEAD, "块")
    head = Record(kind, corner, text=text, fill=1, width=1, style=len(members) + 1, role=role, sub=sub, code=code,
                  box=(l, t, r, b))
    return [head] + members


def assemble(name, groups, insertion, head_kind=0, sub=0, more_points=()):
    """The records of a template file: the file head named name over the groups, all moved so
    that the frame's left-top corner lies at (0, 122000) as the template writer leaves it.
    insertion is the head's point 3; more_points follow it as points 4 and up."""
    body = [r for g in groups for r in g]
    # The frame holds the members and the locating points, so that the insertion point the
    # preview marks lies inside it.
    boxes = [r.box for r in body] + [(p[0], p[1], p[0], p[1]) for p in [insertion, *more_points]]
    l, t = min(b[0] for b in boxes), max(b[1] for b in boxes)
    r, b = max(b[2] for b in boxes), min(b[3] for b in boxes)
    dx, dy = -l, SHEET_EXTENT - t
    frame = (l + dx, t + dy, r + dx, b + dy)
    ins = (insertion[0] + dx, insertion[1] + dy)
    corner = [(frame[0], frame[1]), (frame[0], frame[1]), (frame[2], frame[3]), ins]
    corner += [(p[0] + dx, p[1] + dy) for p in more_points]
    head = Record(head_kind, corner, text=name, fill=1, width=1, style=1 + len(body), sub=sub, box=frame)
    return [head] + [rec.moved(dx, dy) for rec in body]


def template(name, shape, insertion, head_kind=0, material=None, block=False, sub=0, role=ORDINARY, code=0,
             more_points=()):
    """A template of one group."""
    return assemble(name, [group(shape, insertion, material, block, role, sub, code)], insertion, head_kind, sub,
                    more_points)


def file_text(records):
    out = []
    for r in records:
        out += r.lines()
    return "".join(line + "\r\n" for line in out)
