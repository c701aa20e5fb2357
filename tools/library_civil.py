"""Civil works of 10 kV cable duct routes: the two catalogue files of "定额手册附录" and the
pipeline templates of "元素/6.管道自动" (manholes, hand-holes, duct trenches).

The catalogues list the structures by type, each with its quantities as the panels'
calculators give them: a manhole pit is a frustum with sloped sides over the pit bottom
(the walls plus 0.3 m of working room each side), its top area is the road to break; a
duct trench is counted per 100 m (the take-off scales it by the trench's span text), its
duct bank being MPP or PVC pipes in a C20 encasement over a 0.1 m C20 foundation.

Every template head carries its type index and the quantities of its catalogue record, and
a material list whose codes are rows of the material library. Run through
tools/gen_template_library.py.
"""
import math
from decimal import ROUND_FLOOR, Decimal
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from library_content import material_list, number  # noqa: E402
from template_records import SPAN, Shape, assemble, group  # noqa: E402

FOLDER = "元素/6.管道自动"
MANHOLE_FILE = "定额手册附录/人孔参数.txt"
TRENCH_FILE = "定额手册附录/管道沟参数.txt"

MANHOLE_CODE, TRENCH_CODE, HANDHOLE_CODE = 100, 200, 300
WORKING_ROOM = 0.3   # m beside the walls in the pit
DEFAULT_SPAN = "50"  # m of a trench template as placed

# name, template name, inner length × width × height (m), wall (m), pit depth (m), side slope,
# pipe entry depth (m), covers, kind ("brick", "brick3", "concrete", "hand").
STRUCTURES = [
    ("砖砌人孔[直线小号]", "人孔-直线小号", 1.8, 1.2, 1.8, 0.37, 2.4, 0.33, 1.0, 1, "brick"),
    ("砖砌人孔[直线中号]", "人孔-直线中号", 2.5, 1.5, 1.9, 0.37, 2.6, 0.33, 1.1, 1, "brick"),
    ("砖砌人孔[直线大号]", "人孔-直线大号", 3.0, 1.8, 2.0, 0.37, 2.8, 0.33, 1.2, 2, "brick"),
    ("砖砌人孔[三通中号]", "人孔-三通中号", 2.5, 2.5, 1.9, 0.37, 2.6, 0.33, 1.1, 1, "brick3"),
    ("砖砌人孔[四通中号]", "人孔-四通中号", 3.0, 3.0, 1.9, 0.37, 2.6, 0.33, 1.1, 2, "brick3"),
    ("钢筋混凝土人孔[转角中号]", "人孔-钢筋混凝土转角中号", 2.5, 2.0, 2.0, 0.30, 2.7, 0.33, 1.1, 1, "concrete"),
    ("砖砌手孔[600×600]", "手孔-600×600", 0.6, 0.6, 0.8, 0.24, 1.1, 0.25, 0.5, 1, "hand"),
    ("砖砌手孔[800×800]", "手孔-800×800", 0.8, 0.8, 1.0, 0.24, 1.3, 0.25, 0.6, 1, "hand"),
    ("砖砌手孔[1000×1000]", "手孔-1000×1000", 1.0, 1.0, 1.2, 0.24, 1.5, 0.25, 0.7, 1, "hand"),
    ("砖砌手孔[1200×800]", "手孔-1200×800", 1.2, 0.8, 1.2, 0.24, 1.5, 0.25, 0.7, 1, "hand"),
]

# name, template name, columns × rows of pipes, pipe (main material size, outer diameter m,
# gap m), road surface and soil the template starts with.
DUCTS = [
    ("MPP排管[2孔Φ175]", "管沟-2孔Φ175", 2, 1, ("MPP电力管", "Φ175", 0.175, 0.075)),
    ("MPP排管[4孔Φ175]", "管沟-4孔Φ175", 2, 2, ("MPP电力管", "Φ175", 0.175, 0.075)),
    ("MPP排管[6孔Φ175]", "管沟-6孔Φ175", 3, 2, ("MPP电力管", "Φ175", 0.175, 0.075)),
    ("MPP排管[9孔Φ175]", "管沟-9孔Φ175", 3, 3, ("MPP电力管", "Φ175", 0.175, 0.075)),
    ("MPP排管[12孔Φ175]", "管沟-12孔Φ175", 4, 3, ("MPP电力管", "Φ175", 0.175, 0.075)),
    ("PVC排管[2孔Φ110]", "管沟-2孔Φ110", 2, 1, ("PVC管", "Φ110", 0.110, 0.050)),
]
TRENCH_LENGTH = 100        # m: catalogue quantities are per 100 m of trench
ENCASEMENT = 0.1           # m of C20 around the pipes
FOUNDATION = 0.1           # m of C20 under the bank
COVER_DEPTH = 0.7          # m of soil over the bank
TRENCH_SLOPE = 0.25
TRENCH_ROAD, TRENCH_SOIL = "混凝土路面", "普通土"

# Manhole and its leaving duct placed as one template, as a route is drawn.
COMBINED = [("人孔-直线中号带4孔排管", "人孔-直线中号", "管沟-4孔Φ175"),
            ("手孔-800×800带2孔排管", "手孔-800×800", "管沟-2孔Φ110")]


def down2(v):
    """⌊100 v⌋ / 100 in decimal, as the panels' calculators cut their results: the binary
    product of decimal sizes may fall a hair below its decimal value (155.16999… for
    155.17), so the value is written out to nine places before the hundredths are cut."""
    return float(Decimal(format(v, ".9f")).quantize(Decimal("0.01"), rounding=ROUND_FLOOR))


def r2(v):
    return round(v + 0.0, 2)


# --- catalogue records ---------------------------------------------------------------------

def structure_record(s):
    name, _, length, width, height, wall, d, k, entry, _, kind = s
    a = r2(width + 2 * wall + 2 * WORKING_ROOM)    # pit bottom, short side
    b = r2(length + 2 * wall + 2 * WORKING_ROOM)   # long side
    top = (a + 2 * k * d) * (b + 2 * k * d)
    bottom = a * b
    volume = d / 3 * (top + bottom + math.sqrt(top * bottom))
    body = r2((width + 2 * wall) * (length + 2 * wall) * d)
    return [down2(top), down2(volume), body, d, a, b, k, entry, entry]


def duct_bank(s):
    _, _, cols, rows, (_, _, dia, gap) = s
    w = cols * dia + (cols - 1) * gap + 2 * ENCASEMENT
    h = rows * dia + (rows - 1) * gap + 2 * ENCASEMENT
    return r2(w), r2(h)


def duct_record(s):
    cols, rows, (_, _, dia, _) = s[2], s[3], s[4]
    bank_w, bank_h = duct_bank(s)
    w = r2(bank_w + 0.4)                 # trench bottom: the bank and 0.2 m each side
    d = r2(COVER_DEPTH + bank_h + FOUNDATION)
    k, length = TRENCH_SLOPE, TRENCH_LENGTH
    road = down2(length * (w + 2 * k * d))
    volume = down2(d * length * (w + k * d))
    bank = r2(bank_w * bank_h * length)
    foundation = math.floor(100 * w * FOUNDATION * length + 0.001) / 100
    holes = cols * rows * math.pi * (dia / 2) ** 2
    concrete = r2((bank_w * bank_h - holes) * length)
    return [road, volume, bank, d, w, length, k, w, FOUNDATION, foundation, ENCASEMENT, bank_w, bank_h, concrete]


def catalogue_text(records):
    lines = []
    for i, (name, values) in enumerate(records):
        lines.append(",".join([str(i + 1), '"%s"' % name] + [number(v) for v in values] + ["0", "0"]))
    return "".join(line + "\r\n" for line in lines)


def manhole_catalogue():
    return catalogue_text([(s[0], structure_record(s)) for s in STRUCTURES])


def trench_catalogue():
    return catalogue_text([(s[0], duct_record(s)) for s in DUCTS])


def label_of(name):
    return name[name.index("[") + 1:].replace("]", "") if "[" in name else name


# --- material lists ------------------------------------------------------------------------

def structure_list(s):
    name, template_name, length, width, height, wall, d, k, entry, covers, kind = s
    top_area, volume, body = structure_record(s)[:3]
    outer = (width + 2 * wall) * (length + 2 * wall)
    walls = (outer - width * length) * height
    cushion = r2((width + 2 * wall + 0.2) * (length + 2 * wall + 0.2) * 0.1)
    base = r2(outer * 0.2)
    hand = kind == "hand"
    parts = []
    if kind == "concrete":
        concrete = r2(walls + 2 * base)
        parts += [("商品混凝土", "C30", "立方米", concrete), ("钢筋", "Φ12", "吨", r2(concrete * 0.1))]
    else:
        parts += [("标准砖", "MU10", "千块", r2(walls * 0.512)), ("水泥", "P.O42.5", "吨", r2(walls * 0.09)),
                  ("中砂", "", "立方米", r2(walls * 0.28)), ("商品混凝土", "C20", "立方米", base)]
        if not hand:
            parts += [("商品混凝土", "C30", "立方米", base), ("钢筋", "Φ8", "吨", r2(base * 0.08))]
    parts.append(("碎石", "20～40", "立方米", cushion))
    if not hand:
        parts += [("电缆支架", "∠50×5×600 热镀锌", "副", 2 * int(length / 0.8)),
                  ("接地扁钢", "-40×4", "kg", r2(2 * (length + width) * 1.26))]
    build = {"brick": "YX10-1", "brick3": "YX10-3", "concrete": "YX10-4", "hand": "YX10-2"}[kind]
    quotas = [("YX1-25", volume), ("YX1-30", r2(volume - body)), ("YX1-31", body), ("YX10-8", cushion),
              (build, 1), ("YX10-11", top_area), ("YX10-12", top_area)]
    cover = ("手孔井盖", "600×600 复合材料", "套") if hand else ("人孔井盖", "Φ700 球墨铸铁", "套")
    return material_list(template_name, cover, covers, parts, quotas=quotas)


def per_metre(total):
    """A quantity per 100 m of trench as an expression in the span L (m)."""
    return "%s*L" % number(round(total / TRENCH_LENGTH, 6))


def duct_list(s):
    name, template_name, cols, rows, (pipe, size, _, _) = s
    road, volume, bank, _, _, _, _, _, _, foundation, _, _, _, _ = duct_record(s)
    holes = cols * rows
    quotas = [("YX1-25", per_metre(volume)), ("YX1-30", per_metre(volume - bank - foundation)),
              ("YX1-31", per_metre(bank + foundation)), ("YX10-8", per_metre(foundation)), ("YX10-5", "L/10"),
              ("YX10-13", "%d*L/100" % holes), ("YX10-11", per_metre(road)), ("YX10-12", per_metre(road))]
    return material_list(template_name, (pipe, size, "m"), "%d*L" % holes, [], quotas=quotas)


# --- drawings ------------------------------------------------------------------------------

UNITS_PER_M = 350   # plan symbols are drawn 3.5 mm a metre of structure


def structure_shape(s, number_text="1#"):
    """The plan symbol around (0, 0): outer and inner walls, the cover, then the label and the
    number texts (the label first: "更新" writes the type's label into the first text)."""
    name, _, length, width, _, wall, _, _, _, covers, kind = s
    shape = Shape()
    hw = round((length + 2 * wall) * UNITS_PER_M / 2)
    hh = round((width + 2 * wall) * UNITS_PER_M / 2)
    inset = max(40, round(wall * UNITS_PER_M))
    shape.rect(-hw, -hh, hw, hh, width=30)
    shape.rect(-hw + inset, -hh + inset, hw - inset, hh - inset, width=15)
    if kind == "hand":
        shape.line(-hw + inset, -hh + inset, hw - inset, hh - inset, width=10)
        shape.line(-hw + inset, hh - inset, hw - inset, -hh + inset, width=10)
    else:
        step = (2 * (hw - inset)) / (covers + 1)
        for c in range(covers):
            shape.circle(round(-hw + inset + step * (c + 1)), 0, 90, width=15)
    if kind == "brick3":
        # The branch openings of a three- or four-way manhole.
        shape.line(-60, -hh, -60, -hh - 150, width=20)
        shape.line(60, -hh, 60, -hh - 150, width=20)
    shape.text(label_of(name), 0, hh + 350, 250, anchor="centre")
    shape.text(number_text, -hw - 80, hh + 300, 300, anchor="right")
    return shape


def duct_shape(s, length=3000):
    """The duct from (0, 0) to the right: two walls and the centre line, the label under it and
    the span text (metres) above it."""
    bank_w = duct_bank(s)[0]
    half = max(50, round(bank_w * UNITS_PER_M / 2))
    shape = Shape()
    shape.line(0, half, length, half, width=20)
    shape.line(0, -half, length, -half, width=20)
    shape.line(0, 0, length, 0, width=10, style=1)
    shape.text(label_of(s[0]), length / 2, -half - 60, 250, anchor="centre")
    shape.text(DEFAULT_SPAN, length / 2, half + 320, 250, role=SPAN, anchor="centre")
    return shape


def civil_head(group_records, code, type_index, values, count, suffix=""):
    head = group_records[0]
    head.code = code
    head.params = [float(type_index), 0.0] + [float(v) for v in values] + [0.0] * (count - 2 - len(values))
    head.text += suffix
    return group_records


def structure_group(s, at=(0, 0), number_text="1#"):
    index = STRUCTURES.index(s)
    code = HANDHOLE_CODE if s[-1] == "hand" else MANHOLE_CODE
    shape = structure_shape(s, number_text)
    moved = Shape()
    for r in shape.records:
        moved.add(r.moved(*at))
    # The six design elevations are the site's: empty until the panel stores them.
    return civil_head(group(moved, at, structure_list(s)), code, index, structure_record(s), 13, "??????")


def duct_group(s, start=(0, 0)):
    index = DUCTS.index(s)
    shape = duct_shape(s)
    moved = Shape()
    for r in shape.records:
        moved.add(r.moved(*start))
    suffix = "?%s?%s?%s" % (TRENCH_ROAD, TRENCH_SOIL, number(duct_bank(s)[1]))
    return civil_head(group(moved, start, duct_list(s)), TRENCH_CODE, index, duct_record(s), 18, suffix)


def by_template(items, template_name):
    return next(s for s in items if s[1] == template_name)


def templates():
    """(folder, records) of every pipeline template."""
    out = []
    for s in STRUCTURES:
        out.append(assemble(s[1], [structure_group(s)], (0, 0)))
    for s in DUCTS:
        out.append(assemble(s[1], [duct_group(s)], (0, 0)))
    for name, structure, duct in COMBINED:
        s = by_template(STRUCTURES, structure)
        hw = round((s[2] + 2 * s[5]) * UNITS_PER_M / 2)
        out.append(assemble(name, [structure_group(s), duct_group(by_template(DUCTS, duct), (hw, 0))], (0, 0)))
    return out
