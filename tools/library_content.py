"""What the shipped element templates hold: the material list of every pole, line, equipment,
guy and other template, built from the material library's own rows so that every code exists
there with the unit the list counts in. Pole templates that have an installation bill in
Tolm.mdb carry exactly the parts of that bill; the other poles are composed from the same
part lists.

A part is (name MC, size GG, unit DW, quantity); a quantity is a number or an expression in
L (the span in metres) and gets the class letter of its template: "G" counted with labour,
"K" 10 kV, "V" 400 V, "T" transformer district.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_material_data import zck_rows  # noqa: E402
from gen_tolm_sql import (BILLS, CROSSARM_10KV_STRAIGHT, CROSSARM_10KV_STRAIN, CROSSARM_400V, GROUNDING,  # noqa: E402
                          GUY, foundation)
from material_catalog import JKLYJ1, JKLYJ10, LGJ, MAIN_MATERIALS, STRAND_KG_PER_M  # noqa: E402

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
    return str(int(v)) if float(v).is_integer() else ("%.2f" % v).rstrip("0").rstrip(".")


def quantity(q, cls):
    return (number(q) if isinstance(q, (int, float)) else q) + cls


def material_list(name, main, main_qty, parts, cls="G", soil="普通土"):
    """name,soil,,main code,main quantity,0,code[quantity,..."""
    fields = [name, soil, "", code(*main), quantity(main_qty, cls), "0"]
    fields += ["%s[%s" % (code(mc, gg, dw), quantity(q, cls)) for mc, gg, dw, q in parts]
    return ",".join(fields)


# --- poles ------------------------------------------------------------------------------

def pole_size(template_name):
    return next(size for kind, _, size, model, _ in MAIN_MATERIALS if kind == "杆塔" and model == template_name)


BRANCH_10KV = [
    ("横担", "∠75×8×1500", "根", 2), ("穿心螺栓", "M18×300", "套", 2), ("悬式绝缘子", "XP-70", "片", 6),
    ("耐张线夹", "NLD-2", "套", 3), ("U形挂环", "U-7", "只", 3), ("并沟线夹", "JBL-50-240", "只", 3),
]
TERMINAL_10KV = [p for p in BILL["10kV终端杆D-12"] if p[0] not in ("底盘", "卡盘", "卡盘抱箍")]
ANGLE_10KV = [p for p in BILL["10kV转角杆J1-12"] if p[0] not in ("底盘", "卡盘", "卡盘抱箍")]
STRAIN_400V = [p for p in BILL["400V耐张杆NJ4-10"] if p[0] != "底盘"]
TERMINAL_400V = [("横担", "∠63×6×1500", "根", 2), ("穿心螺栓", "M16×300", "套", 2), ("低压蝶式绝缘子", "ED-1", "只", 4),
                 ("拉板", "-40×4×200", "块", 4)]
ANGLE_400V = STRAIN_400V + [("并沟线夹", "JB-2", "只", 4)]
BRANCH_400V = CROSSARM_400V + TERMINAL_400V[:1] + [("低压蝶式绝缘子", "ED-1", "只", 4), ("拉板", "-40×4×200", "块", 4),
                                                   ("并沟线夹", "JB-2", "只", 4)]

# (template name, pole mark, parts without foundation or None for the bill's parts)
POLES = [
    ("10kV直线杆Z-12", "Z", None), ("10kV直线杆Z-15", "Z", None),
    ("10kV耐张杆NJ-12", "NJ", None), ("10kV耐张杆NJ-15", "NJ", None),
    ("10kV转角杆J1-12", "J", None), ("10kV转角杆J1-15", "J", ANGLE_10KV),
    ("10kV终端杆D-12", "D", None), ("10kV终端杆D-15", "D", TERMINAL_10KV),
    ("10kV分支杆F-12", "F", CROSSARM_10KV_STRAIGHT + BRANCH_10KV),
    ("10kV分支杆F-15", "F", CROSSARM_10KV_STRAIGHT + BRANCH_10KV),
    ("400V直线杆Z4-10", "Z", None), ("400V耐张杆NJ4-10", "NJ", None),
    ("400V转角杆J4-10", "J", ANGLE_400V), ("400V终端杆D4-10", "D", TERMINAL_400V),
    ("400V分支杆F4-10", "F", BRANCH_400V),
    ("400V直线杆Z4-12", "Z", CROSSARM_400V), ("400V耐张杆NJ4-12", "NJ", STRAIN_400V),
]


def is_400v(name):
    return name.startswith("400V")


def pole_parts(name, parts):
    if parts is None:
        return list(BILL[name])
    # Low-voltage poles stand on a base plate alone, as their bills have it.
    return list(parts) + foundation(name, ("底盘",) if is_400v(name) else ("底盘", "卡盘", "卡盘抱箍"))


def pole_list(name, parts):
    return material_list(name, ("水泥杆", pole_size(name), "根"), 1, pole_parts(name, parts))


# --- lines ------------------------------------------------------------------------------

# (model, name MC, unit, phases or cores counted, 10 kV)
LINES = (
    [("JKLYJ-10/" + s, "架空绝缘导线", "千米", 3, True) for s, _ in JKLYJ10]
    + [(gg, "钢芯铝绞线", "吨", 3, True) for gg, _ in LGJ[1:]]
    + [("YJV22-8.7/15-3×" + s, "电力电缆", "千米", 1, True) for s in ("70", "120", "240")]
    + [("JKLYJ-1/" + s, "低压架空绝缘导线", "km", 4, False) for s, _ in JKLYJ1[2:]]
    + [("JKLYJ-1/4×" + s, "集束绝缘导线", "km", 1, False) for s in ("50", "70", "120")]
    + [("YJV22-0.6/1-4×" + s, "低压电力电缆", "千米", 1, False) for s in ("70", "120", "240")]
)


def line_list(model, mc, dw, count, kv10):
    qty = "%d*L" % count if count > 1 else "L"
    return material_list(model, (mc, model, dw), qty, [], "K" if kv10 else "V")


# --- equipment --------------------------------------------------------------------------

def _fuse_for(kva):
    return "10A" if kva <= 100 else "20A" if kva <= 200 else "30A"


def _jp_for(kva):
    return "JP-100" if kva <= 100 else "JP-200" if kva <= 200 else "JP-400"


def station_list(name, transformer, kva):
    parts = [("水泥杆", "Φ190×12m", "根", 2)]
    parts += [(mc, gg, dw, 2 * q) for mc, gg, dw, q in foundation("10kV直线杆Z-12")]
    parts += [
        ("变压器台架槽钢", "[10×2700", "根", 2),
        ("变台抱箍", "Φ310", "副", 4),
        ("跌落式熔断器", "HRW11-12/100" if kva <= 200 else "HRW11-12/200", "只", 3),
        ("熔丝", _fuse_for(kva), "根", 3),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 3),
        ("低压综合配电箱", _jp_for(kva), "台", 1),
        ("电缆", "YJV22-1kV-4×120", "m", 15),
        ("铜铝设备线夹", "SYG-120" if kva <= 200 else "SYG-240", "只", 8),
    ] + GROUNDING
    return material_list(name, ("变压器", transformer, "台"), 1, parts, "T")


STATIONS = [("S11-M-%d/10" % k, k) for k in (50, 100, 160, 200, 315, 400)] + [("S13-M-200/10", 200), ("S13-M-400/10", 400)]

SWITCH_PARTS = [("断路器支架", "∠75×8", "副", 1), ("氧化锌避雷器", "HY5WS-17/50", "只", 6),
                ("绝缘穿刺线夹", "JJC-10/70-240", "只", 6)] + GROUNDING

# (template name, drawing, main part, parts, class, 400 V)
EQUIPMENT = [
    ("柱上断路器ZW32-12", "breaker", ("柱上断路器", "ZW32-12/630", "台"), 1, SWITCH_PARTS, False),
    ("柱上断路器ZW20-12", "breaker", ("柱上断路器", "ZW20-12/630", "台"), 1, SWITCH_PARTS, False),
    ("柱上负荷开关FZW32-12", "load_switch", ("柱上负荷开关", "FZW32-12/630", "台"), 1, SWITCH_PARTS, False),
    ("隔离开关GW9-12", "isolator", ("隔离开关", "GW9-12/630", "组"), 1,
     [("绝缘穿刺线夹", "JJC-10/70-240", "只", 3), ("横担", "∠63×6×1500", "根", 1), ("U形抱箍", "U16-190", "副", 1)], False),
    ("跌落式熔断器HRW11-12", "fuse", ("跌落式熔断器", "HRW11-12/100", "只"), 3,
     [("熔断器支架", "∠63×6×1500", "副", 1), ("熔丝", "20A", "根", 3), ("绝缘穿刺线夹", "JJC-10/70-240", "只", 3)], False),
    ("氧化锌避雷器HY5WS-17", "arrester", ("氧化锌避雷器", "HY5WS-17/50", "只"), 3,
     [("避雷器支架", "∠63×6×1500", "副", 1), ("绝缘穿刺线夹", "JJC-10/70-240", "只", 3)] + GROUNDING, False),
    ("低压避雷器HY1.5W", "arrester", ("低压避雷器", "HY1.5W-0.28/1.3", "只"), 4,
     [("绝缘穿刺线夹", "JJC-1/16-120", "只", 4), ("接地引下线", "BV-35", "m", 8)], True),
    ("高压计量箱JLSZV-10", "metering10", ("高压计量箱", "JLSZV-10", "台"), 1,
     [("横担", "∠75×8×1500", "根", 2), ("U形抱箍", "U18-210", "副", 2), ("跌落式熔断器", "HRW11-12/100", "只", 3)]
     + GROUNDING, False),
    ("低压计量箱JLX-200", "metering", ("低压计量箱", "JLX-200", "台"), 1,
     [("电流互感器", "LMZ-0.66 300/5", "只", 3), ("抱箍", "Φ190", "副", 2), ("电缆", "YJV22-1kV-4×120", "m", 5)], True),
    ("低压计量箱JLX-400", "metering", ("低压计量箱", "JLX-400", "台"), 1,
     [("电流互感器", "LMZ-0.66 600/5", "只", 3), ("抱箍", "Φ190", "副", 2), ("电缆", "YJV22-1kV-4×120", "m", 5)], True),
    ("四表位电能表箱", "meter_box", ("电能表箱", "四表位 SMC", "只"), 1,
     [("膨胀螺栓", "M12×120", "套", 4), ("进户线管", "PVC Φ32", "m", 5), ("接户线", "JKLYJ-1/25", "m", 20)], True),
]


def equipment_list(name, main, main_qty, parts, low):
    return material_list(name, main, main_qty, parts, "G")


# --- guy wires --------------------------------------------------------------------------

def _strand_parts(gg, metres, clamps=1):
    small = gg == "GJ-35"
    return [
        ("楔形线夹", "NX-1" if small else "NX-2", "套", clamps), ("UT型线夹", "NUT-1" if small else "NUT-2", "套", clamps),
        ("拉线棒", "Φ18×2500" if small else "Φ22×2500", "根", 1), ("拉线盘", "LP-6" if small else "LP-8", "块", 1),
        ("拉线抱箍", "Φ190", "副", clamps), ("拉线绝缘子", "J-4.5", "只", clamps),
    ]


def _kg(gg, metres):
    return round(metres * STRAND_KG_PER_M[gg], 1)


# (template name, drawing kind, strand, metres of strand, clamps, extra parts, bill name)
GUYS = [
    ("普通拉线", "普通拉线", "GJ-50", 16.5, 1, []),
    ("普通拉线GJ-35", "普通拉线", "GJ-35", 16.5, 1, []),
    ("普通拉线GJ-50", "普通拉线", "GJ-50", 16.5, 1, []),
    ("V型拉线", "V型拉线", "GJ-50", 26.0, 2, []),
    ("V型拉线GJ-50", "V型拉线", "GJ-50", 26.0, 2, []),
    ("弓型拉线", "弓型拉线", "GJ-50", 12.0, 1, [("拉线保护管", "Φ50×2000", "根", 1)]),
    ("水平拉线", "水平拉线", "GJ-50", 16.5, 1, [("拉桩杆", "Φ150×7m", "根", 1)]),
    ("水平拉线GJ-50", "水平拉线", "GJ-50", 16.5, 1, [("拉桩杆", "Φ150×7m", "根", 1)]),
]


def guy_list(name, gg, metres, clamps, extra):
    if name in BILL:
        bill = BILL[name]
        strand = next(p for p in bill if p[0] == "钢绞线")
        parts = [p for p in bill if p[0] != "钢绞线"]
        return material_list(name, strand[:3], strand[3], parts)
    return material_list(name, ("钢绞线", gg, "kg"), _kg(gg, metres), _strand_parts(gg, metres, clamps) + extra)


# --- others and modules -----------------------------------------------------------------

OTHERS = [
    ("接地装置E-4", "ground", None),
    ("电缆终端头YJV22-10", "cable_head", None),
    ("电缆分支箱DFW-12", "marker:分", (("电缆分支箱", "DFW-12/630", "台"), 1,
                                    [("电缆终端头", "NLS-10/3×240", "套", 3)] + GROUNDING)),
    ("低压电缆分支箱DFX-1", "marker:分", (("低压电缆分支箱", "DFX-1/400", "台"), 1,
                                       [("低压电缆终端头", "1kV-4×120", "套", 4), ("接地引下线", "BV-35", "m", 6)])),
    ("杆号牌及警示牌", "marker:牌", (("杆号牌", "搪瓷 320×260", "块"), 1,
                                 [("警示牌", "禁止攀登 高压危险", "块", 1), ("相位牌", "黄绿红", "套", 1)])),
    ("杆塔防撞墩", "marker:墩", (("杆塔防撞墩", "C25 Φ600×1200", "个"), 1,
                             [("反光警示贴", "红白 1000×200", "张", 2), ("防撞警示带", "黄黑 50mm", "卷", 1)])),
    ("线路标志桩", "marker:桩", (("线路标志桩", "C20 120×120×1000", "个"), 1, [])),
    ("防鸟装置", "marker:鸟", (("驱鸟器", "QN-1", "只"), 1, [("防鸟刺", "FNC-1", "只", 6)])),
]


def bill_list(name):
    """A template whose bill names its main part first."""
    bill = BILL[name]
    return material_list(name, bill[0][:3], bill[0][3], bill[1:])


MODULES = [
    ("M-1接地装置", "接地", GROUNDING[0][:3], 4, GROUNDING[1:]),
    ("M-2杆号牌", "标牌", ("杆号牌", "搪瓷 320×260", "块"), 1, [("警示牌", "禁止攀登 高压危险", "块", 1)]),
    ("M-3驱鸟装置", "防鸟", ("驱鸟器", "QN-1", "只"), 1, [("防鸟刺", "FNC-1", "只", 6)]),
    ("M-4电缆保护管", "护管", ("电缆保护管", "Φ150钢管×3m", "根"), 1, [("电缆抱箍", "Φ190", "副", 2)]),
]


# --- quota models -----------------------------------------------------------------------

# (sub-folder, template name, main quota and quantity, entries)
QUOTA_MODELS = [
    ("1.杆塔工程", "直线杆组立12m", ("YX2-13", "1"), [("YX1-1", 1), ("YX1-8", 2.9), ("YX2-1", 1), ("YX2-5", 1), ("YX3-1", 1)]),
    ("1.杆塔工程", "直线杆组立15m", ("YX2-14", "1"), [("YX1-1", 1), ("YX1-8", 3.8), ("YX2-2", 1), ("YX2-5", 1), ("YX3-1", 1)]),
    ("1.杆塔工程", "耐张杆组立12m", ("YX2-13", "1"), [("YX1-2", 1), ("YX1-8", 3.5), ("YX2-1", 1), ("YX2-5", 1), ("YX3-2", 1)]),
    ("1.杆塔工程", "低压直线杆组立10m", ("YX2-12", "1"), [("YX1-1", 1), ("YX1-8", 2.2), ("YX2-1", 1), ("YX3-6", 1)]),
    ("2.架线工程", "10kV绝缘线架设", ("YX5-2", "0.001*L"), []),
    ("2.架线工程", "钢芯铝绞线架设", ("YX5-5", "0.001*L"), []),
    ("2.架线工程", "低压绝缘线架设", ("YX5-10", "0.001*L"), []),
    ("2.架线工程", "跨越公路", ("YX5-20", "1"), []),
    ("3.设备安装", "杆上变台200kVA", ("YX6-2", "1"), [("YX6-11", 1), ("YX6-12", 1), ("YX6-15", 1), ("YX9-1", 1),
                                                     ("YX7-1", 4), ("YX7-5", 1)]),
    ("3.设备安装", "柱上断路器安装", ("YX6-8", "1"), [("YX6-12", 2), ("YX9-2", 1), ("YX7-1", 4)]),
    ("4.拉线接地", "普通拉线", ("YX4-1", "1"), [("YX1-20", 1.2), ("YX2-8", 1)]),
    ("4.拉线接地", "接地装置", ("YX7-1", "4"), [("YX7-2", 3), ("YX7-5", 1)]),
]


def quota_list(name, main, entries):
    fields = [name, "普通土", "", main[0], "D" + main[1], "0"]
    fields += ["%s[D%s" % (bh, number(q)) for bh, q in entries]
    return ",".join(fields)
