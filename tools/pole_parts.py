"""Part lists of pole heads, insulator strings, foundations, guys and earthing, shared by the
installation bills (gen_tolm_sql.py) and the templates (library_content.py). A part is
(name MC, size GG, unit DW, quantity).

Every list built here keeps the rules the shipped-data tests check:
  - a hoop at the pole's head is sized by the pole's top diameter (HOOPS), a chuck hoop by
    the diameter where the chuck sits (the pole's own foundation in the material library);
  - a strain string is whole: U-shackle, ball-eye, two XP-70 discs, socket-clevis and clamp;
  - insulated conductors take insulated fittings: insulated strain clamps with a cover each,
    insulation-piercing jumper clamps and, at every strain point, earthing rings for
    live-line testing;
  - a code stands once in a list (merge()).
"""
from material_catalog import FOUNDATION as FOUNDATION_PARTS, MAIN_MATERIALS, POLES, STRAND_KG_PER_M

# Hoops at the pole's head by its top diameter in mm. A concrete pole tapers 1:75, so a hoop
# half a metre down is still the top's size; an arm two metres down clamps a thicker pole.
HOOPS = {
    150: {"U形抱箍": "U16-170", "抱箍": "Φ170", "拉线抱箍": "Φ170"},
    190: {"U形抱箍": "U16-190", "抱箍": "Φ190", "拉线抱箍": "Φ190", "杆顶支座": "Φ190", "下层U形抱箍": "U18-210"},
    230: {"U形抱箍": "U18-230", "抱箍": "Φ230", "拉线抱箍": "Φ230", "下层U形抱箍": "U18-250"},
    325: {"抱箍": "Φ330"},
    377: {"抱箍": "Φ380"},
}
HOOP_UNIT = "副"

# Insulated strain clamps by conductor cross-section (mm2), and the bolted clamps of bare
# conductors; the library's strain poles carry the size of the default conductor, 120 mm2.
INSULATED_CLAMPS = [("NXJG-1", 35, 50), ("NXJG-2", 70, 95), ("NXJG-3", 120, 150), ("NXJG-4", 185, 240)]
BARE_CLAMPS = [("NLD-1", 35, 50), ("NLD-2", 70, 95), ("NLD-3", 120, 150), ("NLD-4", 185, 240)]
DEFAULT_SECTION = 120


def clamp_for(section, insulated=True):
    table = INSULATED_CLAMPS if insulated else BARE_CLAMPS
    return next(gg for gg, lo, hi in table if lo <= section <= hi)


def merge(parts):
    """One entry per part: equal parts are summed, in the order they first appear."""
    out, at = [], {}
    for mc, gg, dw, q in parts:
        if (mc, gg) in at:
            i = at[(mc, gg)]
            out[i] = (mc, gg, dw, out[i][3] + q)
        else:
            at[(mc, gg)] = len(out)
            out.append((mc, gg, dw, q))
    return out


def pole_size(template):
    """The pole size of a pole template, as its main-material row names it (a remark in
    full-width parentheses left out)."""
    name = next(name for kind, _, name, model, _ in MAIN_MATERIALS if kind == "杆塔" and model == template)
    return name.split("（")[0]


def top_of(size):
    """"Φ190×12m" -> 190."""
    return int(size[1:size.index("×")])


def hoop(name, top, qty=1):
    key = name
    if name == "下层U形抱箍":
        name = "U形抱箍"
    return (name, HOOPS[top][key], HOOP_UNIT, qty)


# --- 10 kV heads ----------------------------------------------------------------------

def straight_10kv(top=190):
    """One crossarm with two pin insulators and a third on the top bracket."""
    return [("横担", "∠63×6×1500", "根", 1), hoop("U形抱箍", top), ("M形垫铁", "∠63×6", "块", 1),
            ("针式绝缘子", "P-15T", "只", 3), hoop("杆顶支座", top)]


def strain_arms(levels=1, bolts_per_level=4, arm="∠75×8×1500", bolt="M18×300"):
    """Double crossarms bolted through the pole, one pair per level."""
    return [("横担", arm, "根", 2 * levels), ("穿心螺栓", bolt, "套", bolts_per_level * levels)]


def strings(n, insulated=True, section=DEFAULT_SECTION):
    """n strain strings of two XP-70 discs each, with their clamps (and covers)."""
    out = [("悬式绝缘子", "XP-70", "片", 2 * n), ("U形挂环", "U-7", "只", n), ("球头挂环", "QP-7", "只", n),
           ("碗头挂板", "W-7B", "只", n)]
    if insulated:
        return out + [("绝缘耐张线夹", clamp_for(section), "套", n), ("绝缘罩", "JYZ-10", "只", n)]
    return out + [("耐张线夹", clamp_for(section, False), "套", n)]


def earthing_rings(n=3):
    return [("验电接地环", "YDH-10/50-240", "只", n)]


def jumpers(n=3, insulated=True):
    return [("绝缘穿刺线夹", "JJC-10/70-240", "只", n)] if insulated else [("并沟线夹", "JBL-50-240", "只", n)]


def head_10kv(mark, top=190, insulated=True, section=DEFAULT_SECTION):
    """Z straight, NJ tension, J angle, D terminal, F branch, single circuit."""
    rings = earthing_rings() if insulated else []
    if mark == "Z":
        return straight_10kv(top)
    if mark == "NJ":
        return strain_arms() + strings(6, insulated, section) + rings
    if mark == "J":
        return strain_arms() + strings(6, insulated, section) + jumpers(3, insulated) + rings
    if mark == "D":
        return strain_arms(bolts_per_level=2) + strings(3, insulated, section) + rings
    if mark == "F":
        return (straight_10kv(top) + strain_arms(bolts_per_level=2) + strings(3, insulated, section)
                + jumpers(3, insulated) + rings)
    raise KeyError(mark)


def head_double_circuit(mark, top):
    """Two circuits, vertical: three arm levels carrying a phase of each circuit."""
    if mark == "Z":
        return [("横担", "∠75×8×2200", "根", 3), hoop("U形抱箍", top), hoop("下层U形抱箍", top, 2),
                ("M形垫铁", "∠75×8", "块", 3), ("柱式绝缘子", "R5ET105L", "只", 6)]
    arms = strain_arms(3, 4 if mark == "NJ" else 2, "∠75×8×2200", "M18×400")
    n = 12 if mark == "NJ" else 6
    return arms + strings(n) + earthing_rings(6)


# --- 400 V heads ----------------------------------------------------------------------

def straight_400v(u_hoop):
    return [("横担", "∠63×6×1500", "根", 1), ("U形抱箍", u_hoop, HOOP_UNIT, 1), ("低压蝶式绝缘子", "ED-2", "只", 4),
            ("穿心螺栓", "M16×60", "套", 4)]


STRAIN_400V = [("横担", "∠63×6×1500", "根", 2), ("穿心螺栓", "M16×300", "套", 4), ("低压蝶式绝缘子", "ED-1", "只", 8),
               ("拉板", "-40×4×200", "块", 8)]
TERMINAL_400V = [("横担", "∠63×6×1500", "根", 2), ("穿心螺栓", "M16×300", "套", 2), ("低压蝶式绝缘子", "ED-1", "只", 4),
                 ("拉板", "-40×4×200", "块", 4)]
# Jumpers and taps of insulated low-voltage conductors pierce the insulation.
JUMPERS_400V = [("绝缘穿刺线夹", "JJC-1/16-120", "只", 4)]


def head_400v(mark, top):
    if mark == "Z":
        return straight_400v(HOOPS[top]["U形抱箍"])
    if mark == "NJ":
        return list(STRAIN_400V)
    if mark == "J":
        return STRAIN_400V + JUMPERS_400V
    if mark == "D":
        return list(TERMINAL_400V)
    if mark == "F":
        return merge(straight_400v(HOOPS[top]["U形抱箍"]) + TERMINAL_400V + JUMPERS_400V)
    raise KeyError(mark)


def head_bundled(mark, top):
    """A bundled conductor hangs from a hook on a pole hoop: a suspension clamp on straight
    poles, a strain clamp on each side of a tension pole."""
    if mark == "Z":
        return [hoop("抱箍", top), ("集束导线悬挂线夹", "ES-1500", "套", 1)]
    return [hoop("抱箍", top, 2), ("集束导线耐张线夹", "PA-1500", "套", 2)]


# --- foundations, guys, earthing --------------------------------------------------------

def foundation(template, parts=("底盘", "卡盘", "卡盘抱箍"), size=None):
    """The foundation parts of the pole a pole template stands for, as its material library
    row lists them under "[附属材料]"."""
    size = size or pole_size(template)
    ini = next(item[4]["ini"] for item in POLES if item[1] == size)
    out = []
    for line in ini.splitlines():
        if line.startswith("FSCL"):
            mc, gg, qty = line.split("=", 1)[1].split(",")
            if mc in parts:
                unit = next(item[2] for item in FOUNDATION_PARTS if item and item[:2] == (mc, gg))
                out.append((mc, gg, unit, float(qty)))
    return out


# One guy: 16.5 m of strand, counted in kilograms as the material library counts it. The
# strand decides the pole it serves: GJ-35 the 400 V poles of Φ150 tops, GJ-50 and GJ-70 the
# 10 kV poles of Φ190 tops.
GUY_STRAND_M = 16.5
GUY_POLE_TOP = {"GJ-35": 150, "GJ-50": 190, "GJ-70": 190}
GUY_HARDWARE = {
    "GJ-35": [("楔形线夹", "NX-1"), ("UT型线夹", "NUT-1"), ("拉线棒", "Φ18×2500"), ("拉线盘", "LP-6"), ("拉线绝缘子", "J-4.5")],
    "GJ-50": [("楔形线夹", "NX-2"), ("UT型线夹", "NUT-2"), ("拉线棒", "Φ22×2500"), ("拉线盘", "LP-8"), ("拉线绝缘子", "J-4.5")],
    "GJ-70": [("楔形线夹", "NX-3"), ("UT型线夹", "NUT-3"), ("拉线棒", "Φ22×3000"), ("拉线盘", "LP-10"), ("拉线绝缘子", "J-9")],
}
GUY_UNITS = {"楔形线夹": "套", "UT型线夹": "套", "拉线棒": "根", "拉线盘": "块", "拉线绝缘子": "只"}


def guy_parts(gg, clamps=1):
    """The parts of a guy besides its strand: the clamps at both ends and the insulator once
    per leg, one rod and one anchor plate."""
    out = []
    for mc, size in GUY_HARDWARE[gg]:
        qty = 1 if mc in ("拉线棒", "拉线盘") else clamps
        out.append((mc, size, GUY_UNITS[mc], qty))
        if mc == "拉线盘":
            out.append(hoop("拉线抱箍", GUY_POLE_TOP[gg], clamps))
    return out


def strand(gg, metres=GUY_STRAND_M):
    return ("钢绞线", gg, "kg", round(metres * STRAND_KG_PER_M[gg], 1))


GUY = [strand("GJ-50")] + guy_parts("GJ-50")

GROUNDING = [
    ("接地角钢", "∠50×5×2500", "根", 4),
    ("接地扁钢", "-40×4", "kg", 45),
    ("接地引下线", "BV-35", "m", 12),
    ("接地线夹", "JDL-50-240", "只", 2),
]
