"""What the shipped element templates hold: the material list of every pole, line, equipment,
guy and other template, built from the material library's own rows so that every code exists
there with the unit the list counts in. Pole templates are composed from the part lists of
tools/pole_parts.py, as their installation bills in Tolm.mdb are; templates that share a name
with a bill carry its parts.

A part is (name MC, size GG, unit DW, quantity); a quantity is a number or an expression in
L (the span in metres) and gets the class letter of its template: "G" counted with labour,
"K" 10 kV, "V" 400 V, "T" transformer district. Quota items of the quota database follow
the materials ("D" before the amount).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_material_data import zck_rows  # noqa: E402
from gen_tolm_sql import BILLS  # noqa: E402
from material_catalog import BURIAL_DEPTH_M, JKLYJ10, LGJ, STRAND_KG_PER_M  # noqa: E402
from pole_parts import (DEFAULT_SECTION, GROUNDING, HOOPS, STRAIN_400V, earthing_rings, foundation,  # noqa: E402
                        guy_parts, head_10kv, head_400v, head_bundled, head_double_circuit, hoop, merge, pole_size,
                        straight_400v, strings, top_of)

ROWS = {(r["MC"], r["GG"]): r for r in zck_rows()}
BILL = dict(BILLS)


def code(mc, gg, dw):
    """The library code of a material; its unit must be the one the list counts in."""
    row = ROWS.get((mc, gg))
    if row is None:
        raise KeyError("not in the material library: %s %s" % (mc, gg))
    if row["DW"] != dw:
        raise ValueError("%s %s is counted in %s in the library, not %s" % (mc, gg, row["DW"], dw))
    return row["BM"]


def number(v):
    return str(int(v)) if float(v).is_integer() else ("%.4f" % v).rstrip("0").rstrip(".")


def quantity(q, cls):
    return (number(q) if isinstance(q, (int, float)) else q) + cls


def material_list(name, main, main_qty, parts, cls="G", soil="普通土", quotas=()):
    """name,soil,,main code,main quantity,0,code[quantity,...,quota code[Dquantity,..."""
    fields = [name, soil, "", code(*main), quantity(main_qty, cls), "0"]
    fields += ["%s[%s" % (code(mc, gg, dw), quantity(q, cls)) for mc, gg, dw, q in merge(parts)]
    fields += ["%s[D%s" % (bh, quantity(q, cls)) for bh, q in quotas]
    return ",".join(fields)


def is_400v(name):
    return name.startswith("400V")


# --- poles ------------------------------------------------------------------------------

# (template name, pole mark, style). The mark draws the pole (Z straight, NJ tension, J angle,
# D terminal, F branch); the style says how it is built: "single" circuit, "double" circuit,
# "shared" by 10 kV and 400 V, "hframe" two poles, "strut" with a strut pole, "steel" tube,
# "bundled" conductor, "low" a 400 V pole with crossarms.
POLES = [
    ("10kV直线杆Z-12", "Z", "single"), ("10kV直线杆Z-15", "Z", "single"),
    ("10kV耐张杆NJ-12", "NJ", "single"), ("10kV耐张杆NJ-15", "NJ", "single"),
    ("10kV转角杆J1-12", "J", "single"), ("10kV转角杆J1-15", "J", "single"),
    ("10kV终端杆D-12", "D", "single"), ("10kV终端杆D-15", "D", "single"),
    ("10kV分支杆F-12", "F", "single"), ("10kV分支杆F-15", "F", "single"),
    ("10kV直线杆Z-18", "Z", "single"), ("10kV耐张杆NJ-18", "NJ", "single"), ("10kV终端杆D-18", "D", "single"),
    ("10kV双回直线杆SZ-15", "Z", "double"), ("10kV双回直线杆SZ-18", "Z", "double"),
    ("10kV双回耐张杆SNJ-18", "NJ", "double"), ("10kV双回终端杆SD-18", "D", "double"),
    ("10kV/0.4kV同杆直线杆TZ-15", "Z", "shared"), ("10kV/0.4kV同杆耐张杆TNJ-15", "NJ", "shared"),
    ("10kV双杆直线杆HZ-15", "Z", "hframe"), ("10kV双杆耐张杆HNJ-15", "NJ", "hframe"),
    ("10kV撑杆终端杆DC-12", "D", "strut"), ("10kV撑杆转角杆JC-12", "J", "strut"),
    ("10kV钢管耐张杆GNJ-13", "NJ", "steel"), ("10kV钢管终端杆GD-15", "D", "steel"),
    ("400V直线杆Z4-10", "Z", "low"), ("400V耐张杆NJ4-10", "NJ", "low"),
    ("400V转角杆J4-10", "J", "low"), ("400V终端杆D4-10", "D", "low"),
    ("400V分支杆F4-10", "F", "low"),
    ("400V直线杆Z4-12", "Z", "low"), ("400V耐张杆NJ4-12", "NJ", "low"),
    ("400V集束直线杆JZ4-10", "Z", "bundled"), ("400V集束耐张杆JNJ4-10", "NJ", "bundled"),
]
POLE_STYLE = {name: (mark, style) for name, mark, style in POLES}

STRUT = [("水泥杆", "Φ190×10m", "根", 1), ("撑杆抱箍", "Φ230", "副", 1), ("穿心螺栓", "M18×400", "套", 2),
         ("底盘", "DP-6", "块", 1)]
# Steel tube poles stand on a cast foundation: anchor bolts, concrete and reinforcement.
STEEL_FOUNDATION = {
    325: [("地脚螺栓", "M36×1600", "根", 8), ("商品混凝土", "C30", "立方米", 6.5), ("钢筋", "Φ12", "吨", 0.35)],
    377: [("地脚螺栓", "M42×1800", "根", 12), ("商品混凝土", "C30", "立方米", 9.5), ("钢筋", "Φ12", "吨", 0.5)],
}
STEEL_PIT_M3 = {325: 14.9, 377: 22.5}


def hframe_head(mark, top):
    """Two poles under long double crossarms, braced by a cross beam."""
    arms = [("横担", "∠75×8×3000", "根", 2), hoop("抱箍", top, 4)]
    brace = [("叉梁", "∠63×6×4500", "根", 2), ("叉梁抱箍", "Φ270", "副", 4)]
    if mark == "Z":
        return arms + [("柱式绝缘子", "R5ET105L", "只", 3)] + brace
    return arms + strings(6) + earthing_rings() + brace


def pole_main(name, style):
    size = pole_size(name)
    if style == "steel":
        return ("钢管杆", size, "基"), 1
    return ("水泥杆", size, "根"), 2 if style == "hframe" else 1


def pole_parts(name, insulated=True, section=DEFAULT_SECTION):
    """The parts of a pole template besides the pole itself."""
    mark, style = POLE_STYLE[name]
    top = top_of(pole_size(name))
    if style == "bundled":
        return merge(head_bundled(mark, top) + foundation(name, ("底盘",)))
    if style == "low":
        return merge(head_400v(mark, top) + foundation(name, ("底盘",)))
    if style == "steel":
        return merge([("横担", "∠75×8×1500", "根", 2), hoop("抱箍", top, 2)] + strings(6 if mark == "NJ" else 3)
                     + earthing_rings() + STEEL_FOUNDATION[top])
    if style == "double":
        return merge(head_double_circuit(mark, top) + foundation(name))
    if style == "hframe":
        return merge(hframe_head(mark, top) + foundation(name) + foundation(name))
    head = head_10kv(mark, top, insulated, section)
    if style == "shared":
        low = straight_400v(HOOPS[top]["下层U形抱箍"]) if mark == "Z" else STRAIN_400V
        return merge(head + low + foundation(name))
    if style == "strut":
        return merge(head + STRUT + foundation(name))
    return merge(head + foundation(name))


def _plate_side(parts):
    plates = [gg for mc, gg, _, _ in parts if mc == "底盘"]
    return int(plates[0].split("-")[1]) / 10 if plates else 0.6


def pole_quotas(name, parts):
    """Survey, pit, foundation, erection and head quota items of a pole template."""
    mark, style = POLE_STYLE[name]
    size = pole_size(name)
    length = int(size.split("×")[1].rstrip("m"))
    count = {mc: sum(q for m, _, _, q in parts if m == mc) for mc, _, _, _ in parts}
    out = [("YX1-1" if mark == "Z" else "YX1-2", 1)]
    if style == "steel":
        top = top_of(size)
        return out + [("YX1-16", STEEL_PIT_M3[top]), ("YX2-21", STEEL_FOUNDATION[top][1][3]), ("YX2-20", 1),
                      ("YX3-2", 1), ("YX3-12", count.get("绝缘罩", 0)), ("YX3-13", count.get("验电接地环", 0))]
    depth = BURIAL_DEPTH_M[length]
    poles = 2 if style == "hframe" else 1
    pit = round((_plate_side(parts) + 0.6) ** 2 * depth * poles, 1)
    out.append(("YX1-8" if depth <= 2.0 else "YX1-16", pit))
    heavy = any(gg == "DP-10" for mc, gg, _, _ in parts if mc == "底盘")
    out.append(("YX2-2" if heavy else "YX2-1", count.get("底盘", 0)))
    if count.get("卡盘"):
        out.append(("YX2-5", count["卡盘"]))
    out.append(("YX2-16", 1) if style == "hframe" else
               ("YX2-12" if length <= 10 else "YX2-13" if length <= 12 else "YX2-14" if length <= 15 else "YX2-15", 1))
    if style == "strut":
        out.append(("YX2-18", 1))
    out += _head_quotas(name, mark, style, count)
    return [(bh, q) for bh, q in out if q]


def _head_quotas(name, mark, style, count):
    if style == "bundled":
        return [("YX3-8", count.get("集束导线悬挂线夹", 0) + count.get("集束导线耐张线夹", 0))]
    if style == "low":
        return [("YX3-6" if mark == "Z" else "YX3-7", 1)]
    if style == "double":
        out = [("YX3-4" if mark == "Z" else "YX3-5", 3)]
    elif mark == "Z":
        out = [("YX3-1", 1)]
    else:
        out = [("YX3-3" if mark == "J" else "YX3-2", 1)]
        if mark == "F":
            out.insert(0, ("YX3-1", 1))
    if style == "shared":
        out.append(("YX3-6" if mark == "Z" else "YX3-7", 1))
    if style == "hframe":
        out.append(("YX3-14", 1))
    return out + [("YX3-12", count.get("绝缘罩", 0)), ("YX3-13", count.get("验电接地环", 0))]


def pole_list(name, insulated=True, section=DEFAULT_SECTION):
    """The material list of a pole template; a pole of a bare or larger conductor (in the quick
    templates) takes the fittings of that conductor."""
    _, style = POLE_STYLE[name]
    parts = pole_parts(name, insulated, section)
    main, qty = pole_main(name, style)
    return material_list(name, main, qty, parts, quotas=pole_quotas(name, parts))


# --- lines ------------------------------------------------------------------------------

# (model, name MC, unit, phases or cores counted, 10 kV)
LINES = (
    [("JKLYJ-10/" + s, "架空绝缘导线", "千米", 3, True) for s, _ in JKLYJ10]
    + [(gg, "钢芯铝绞线", "吨", 3, True) for gg, _ in LGJ[1:]]
    + [("YJV22-8.7/15-3×" + s, "电力电缆", "千米", 1, True) for s in ("70", "95", "120", "150", "185", "240")]
    + [("JKLYJ-1/" + s, "低压架空绝缘导线", "千米", 4, False) for s in
       ("35", "50", "70", "95", "120", "150", "185", "240")]
    + [("JKLYJ-1/4×" + s, "集束绝缘导线", "千米", 1, False) for s in ("50", "70", "120")]
    + [("YJV22-0.6/1-4×" + s, "低压电力电缆", "千米", 1, False) for s in ("70", "120", "240")]
)


def section_of(model):
    """The cross-section of one conductor or core in mm2: "JKLYJ-10/120" and "YJV22-8.7/15-3×120"
    give 120, "LGJ-120/20" gives 120."""
    if model.startswith("LGJ-"):
        return int(model[4:].split("/")[0])
    return int(model.split("×")[-1] if "×" in model else model.split("/")[-1])


def line_quota(model):
    """The stringing or laying quota item of a line template, per kilometre of line or per
    hundred metres of cable."""
    s = section_of(model)
    if model.startswith("JKLYJ-10/"):
        return ("YX5-1" if s <= 70 else "YX5-2" if s <= 120 else "YX5-3"), "0.001*L"
    if model.startswith("LGJ-"):
        return ("YX5-5" if s <= 95 else "YX5-6"), "0.001*L"
    if model.startswith("JKLYJ-1/4×") or model.startswith("JKLYJ-1/2×"):
        return "YX5-15", "0.001*L"
    if model.startswith("JKLYJ-1/"):
        return ("YX5-10" if s <= 70 else "YX5-11" if s <= 120 else "YX5-12"), "0.001*L"
    return ("YX8-1" if s <= 120 else "YX8-2"), "0.01*L"


def line_list(model, mc, dw, count, kv10, name=None, parts=(), quotas=(), stringing=True):
    """The list of a line template: the conductor for the span ("3*L": three conductors), the
    parts of one section and the stringing or laying quota item unless told otherwise."""
    qty = "%d*L" % count if count > 1 else "L"
    return material_list(name or model, (mc, model, dw), qty, list(parts), "K" if kv10 else "V",
                         quotas=([line_quota(model)] if stringing else []) + list(quotas))


# --- stations ---------------------------------------------------------------------------

# Low-voltage cable of a station (transformer to JP cabinet) by transformer size: the core
# size and the number of cables in parallel, enough for the rated current kVA / (√3 × 0.4 kV).
STATION_LV_CABLE = {50: ("35", 1), 100: ("70", 1), 160: ("120", 1), 200: ("150", 1), 315: ("150", 2),
                    400: ("185", 2)}
STATION_CABLE_M = 15


def _fuse_for(kva):
    return "10A" if kva <= 100 else "20A" if kva <= 200 else "30A"


def _jp_for(kva):
    return "JP-100" if kva <= 100 else "JP-200" if kva <= 200 else "JP-400"


def _lug_for(core):
    return "SYG-70" if int(core) <= 70 else "SYG-120" if int(core) <= 120 else "SYG-240"


def station_list(name, transformer, kva):
    core, runs = STATION_LV_CABLE[kva]
    parts = [("水泥杆", "Φ190×12m", "根", 2)]
    parts += [(mc, gg, dw, 2 * q) for mc, gg, dw, q in foundation("10kV直线杆Z-12")]
    parts += [
        ("变压器台架槽钢", "[10×2700", "根", 2),
        ("变台抱箍", "Φ310", "副", 4),
        ("跌落式熔断器", "HRW11-12/100" if kva <= 200 else "HRW11-12/200", "只", 3),
        ("熔丝", _fuse_for(kva), "根", 3),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 3),
        ("低压综合配电箱", _jp_for(kva), "台", 1),
        ("低压电力电缆", "YJV22-0.6/1-4×" + core, "千米", STATION_CABLE_M * runs / 1000),
        ("低压电缆终端头", "1kV-4×" + core, "套", 2 * runs),
        ("铜铝设备线夹", _lug_for(core), "只", 8 * runs),
        ("绝缘罩", "JYZ-10", "只", 9),
    ] + GROUNDING
    quotas = [("YX6-1" if kva <= 100 else "YX6-2" if kva <= 200 else "YX6-3", 1), ("YX2-13", 2), ("YX6-11", 1),
              ("YX6-12", 1), ("YX6-15", 1), ("YX8-8", 2 * runs), ("YX7-1", 4), ("YX7-5", 1), ("YX9-1", 1)]
    return material_list(name, ("变压器", transformer, "台"), 1, parts, "T", quotas=quotas)


STATIONS = [("S11-M-%d/10" % k, k) for k in (50, 100, 160, 200, 315, 400)] + [("S13-M-200/10", 200), ("S13-M-400/10", 400)]

SWITCH_PARTS = [("断路器支架", "∠75×8", "副", 1), ("氧化锌避雷器", "HY5WS-17/50", "只", 6),
                ("绝缘穿刺线夹", "JJC-10/70-240", "只", 6), ("绝缘罩", "JYZ-10", "只", 6)] + GROUNDING
SWITCH_QUOTAS = [("YX6-12", 2), ("YX9-2", 1), ("YX3-12", 6), ("YX7-1", 4), ("YX7-5", 1)]

# (template name, drawing, main part, quantity, parts, 400 V, quota items)
EQUIPMENT = [
    ("柱上断路器ZW32-12", "breaker", ("柱上断路器", "ZW32-12/630", "台"), 1, SWITCH_PARTS, False,
     [("YX6-8", 1)] + SWITCH_QUOTAS),
    ("柱上断路器ZW20-12", "breaker", ("柱上断路器", "ZW20-12/630", "台"), 1, SWITCH_PARTS, False,
     [("YX6-8", 1)] + SWITCH_QUOTAS),
    ("柱上负荷开关FZW32-12", "load_switch", ("柱上负荷开关", "FZW32-12/630", "台"), 1, SWITCH_PARTS, False,
     [("YX6-9", 1)] + SWITCH_QUOTAS),
    ("隔离开关GW9-12", "isolator", ("隔离开关", "GW9-12/630", "组"), 1,
     [("绝缘穿刺线夹", "JJC-10/70-240", "只", 3), ("横担", "∠63×6×1500", "根", 1), ("U形抱箍", "U16-190", "副", 1),
      ("绝缘罩", "JYZ-10", "只", 6)], False, [("YX6-10", 1), ("YX3-12", 6)]),
    ("跌落式熔断器HRW11-12", "fuse", ("跌落式熔断器", "HRW11-12/100", "只"), 3,
     [("熔断器支架", "∠63×6×1500", "副", 1), ("熔丝", "20A", "根", 3), ("绝缘穿刺线夹", "JJC-10/70-240", "只", 3),
      ("绝缘罩", "JYZ-10", "只", 6)], False, [("YX6-11", 1), ("YX3-12", 6)]),
    ("氧化锌避雷器HY5WS-17", "arrester", ("氧化锌避雷器", "HY5WS-17/50", "只"), 3,
     [("避雷器支架", "∠63×6×1500", "副", 1), ("绝缘穿刺线夹", "JJC-10/70-240", "只", 3), ("绝缘罩", "JYZ-10", "只", 3)]
     + GROUNDING, False, [("YX6-12", 1), ("YX3-12", 3), ("YX7-1", 4), ("YX7-5", 1)]),
    ("低压避雷器HY1.5W", "arrester", ("低压避雷器", "HY1.5W-0.28/1.3", "只"), 4,
     [("绝缘穿刺线夹", "JJC-1/16-120", "只", 4), ("接地引下线", "BV-35", "m", 8)], True, [("YX6-13", 1)]),
    ("高压计量箱JLSZV-10", "metering10", ("高压计量箱", "JLSZV-10", "台"), 1,
     [("横担", "∠75×8×1500", "根", 2), ("U形抱箍", "U18-210", "副", 2), ("跌落式熔断器", "HRW11-12/100", "只", 3),
      ("绝缘罩", "JYZ-10", "只", 6)] + GROUNDING, False, [("YX6-11", 1), ("YX9-2", 1), ("YX7-1", 4), ("YX7-5", 1)]),
    ("低压计量箱JLX-200", "metering", ("低压计量箱", "JLX-200", "台"), 1,
     [("电流互感器", "LMZ-0.66 300/5", "只", 3), ("抱箍", "Φ190", "副", 2),
      ("低压电力电缆", "YJV22-0.6/1-4×120", "千米", 0.005), ("低压电缆终端头", "1kV-4×120", "套", 2)], True,
     [("YX8-8", 2), ("YX9-3", 1)]),
    ("低压计量箱JLX-400", "metering", ("低压计量箱", "JLX-400", "台"), 1,
     [("电流互感器", "LMZ-0.66 600/5", "只", 3), ("抱箍", "Φ190", "副", 2),
      ("低压电力电缆", "YJV22-0.6/1-4×240", "千米", 0.005), ("低压电缆终端头", "1kV-4×240", "套", 2)], True,
     [("YX8-8", 2), ("YX9-3", 1)]),
    ("四表位电能表箱", "meter_box", ("电能表箱", "四表位 SMC", "只"), 1,
     [("膨胀螺栓", "M12×120", "套", 4), ("进户线管", "PVC Φ32", "m", 5)], True, []),
]


def equipment_list(name, main, main_qty, parts, quotas=()):
    return material_list(name, main, main_qty, parts, "G", quotas=quotas)


# --- guy wires --------------------------------------------------------------------------

def _kg(gg, metres):
    return round(metres * STRAND_KG_PER_M[gg], 1)


# (template name, drawing kind, strand, metres of strand, clamps, extra parts)
GUYS = [
    ("普通拉线", "普通拉线", "GJ-50", 16.5, 1, []),
    ("普通拉线GJ-35", "普通拉线", "GJ-35", 16.5, 1, []),
    ("普通拉线GJ-50", "普通拉线", "GJ-50", 16.5, 1, []),
    ("普通拉线GJ-70", "普通拉线", "GJ-70", 18.0, 1, []),
    ("V型拉线", "V型拉线", "GJ-50", 26.0, 2, []),
    ("V型拉线GJ-50", "V型拉线", "GJ-50", 26.0, 2, []),
    ("V型拉线GJ-70", "V型拉线", "GJ-70", 28.0, 2, []),
    ("弓型拉线", "弓型拉线", "GJ-50", 12.0, 1, [("拉线保护管", "Φ50×2000", "根", 1)]),
    ("水平拉线", "水平拉线", "GJ-50", 16.5, 1, [("拉桩杆", "Φ150×7m", "根", 1)]),
    ("水平拉线GJ-50", "水平拉线", "GJ-50", 16.5, 1, [("拉桩杆", "Φ150×7m", "根", 1)]),
    ("水平拉线GJ-70", "水平拉线", "GJ-70", 18.0, 1, [("拉桩杆", "Φ150×7m", "根", 1)]),
]


def guy_quotas(kind, gg):
    heavy = gg == "GJ-70"
    if kind == "V型拉线":
        item = "YX4-8" if heavy else "YX4-6"
    elif kind == "水平拉线":
        item = "YX4-9" if heavy else "YX4-5"
    elif kind == "弓型拉线":
        item = "YX4-7"
    else:
        item = "YX4-2" if heavy else "YX4-1"
    return [(item, 1), ("YX1-20", 1.5 if heavy else 1.2), ("YX2-8", 1)]


def guy_list(name, kind, gg, metres, clamps, extra):
    quotas = guy_quotas(kind, gg)
    if name in BILL:
        bill = BILL[name]
        strand = next(p for p in bill if p[0] == "钢绞线")
        parts = [p for p in bill if p[0] != "钢绞线"]
        return material_list(name, strand[:3], strand[3], parts, quotas=quotas)
    return material_list(name, ("钢绞线", gg, "kg"), _kg(gg, metres), guy_parts(gg, clamps) + extra, quotas=quotas)


def bill_list(name, quotas=()):
    """A template whose bill names its main part first."""
    bill = BILL[name]
    return material_list(name, bill[0][:3], bill[0][3], bill[1:], quotas=quotas)

