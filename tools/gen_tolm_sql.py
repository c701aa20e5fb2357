#!/usr/bin/env python3
"""Writes data/Tolm.mdb.sql, the SQL source of the companion database "Tolm.mdb".

The six tables are created empty except CLB, the installation-drawing bills that the
template forms show: one bill per installation drawing of the shipped library, each a
numbered list of the parts the drawing needs. Run from anywhere:
    python3 tools/gen_tolm_sql.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from material_catalog import FOUNDATION as FOUNDATION_PARTS, MAIN_MATERIALS, POLES, STRAND_KG_PER_M  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Tolm.mdb.sql")

SCHEMA = """\
-- The companion database: scratch store and report source of Qivo and Tolm.
-- Each companion empties and refills its own tables at every build; CLB ships filled.
CREATE TABLE CLMX (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ZLID TEXT, FLID TEXT, GTXH TEXT, ZT TEXT, DH TEXT,
  SL REAL, ZH INTEGER, GCLX INTEGER, CLLX INTEGER, GH TEXT, BM TEXT,
  MC TEXT, GG TEXT, DW TEXT, ERP TEXT, SCJG REAL
);
CREATE TABLE CLHZ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  BM TEXT, DH TEXT, MC TEXT, GG TEXT, DW TEXT, SL REAL,
  GCLX INTEGER, CLLX INTEGER, ZT TEXT, ERP TEXT, SCJG REAL, JE REAL, PX REAL
);
CREATE TABLE GXXX (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ZLID TEXT, FLID TEXT, GTXH TEXT, ZT TEXT, DH TEXT, SL REAL,
  ZH INTEGER, fzZH INTEGER, XLCD TEXT, GH TEXT, GX TEXT,
  MC TEXT, GG TEXT, DW TEXT, Ini TEXT, DGMS REAL
);
CREATE TABLE KY (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GH1 TEXT, GH2 TEXT, KY TEXT
);
CREATE TABLE ZC (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ZL TEXT, DL TEXT, LX TEXT, DH TEXT
);
CREATE TABLE CLB (
  BH TEXT, XH INTEGER, MC TEXT, GG TEXT, DW TEXT, SL REAL
);
CREATE INDEX CLB_BH ON CLB(BH);
"""

# Shared part lists, combined into the bills below.
CROSSARM_10KV_STRAIGHT = [
    ("横担", "∠63×6×1500", "根", 1),
    ("U形抱箍", "U16-190", "副", 1),
    ("M形垫铁", "∠63×6", "块", 1),
    ("针式绝缘子", "P-15T", "只", 3),
    ("杆顶支座", "Φ190", "副", 1),
]
CROSSARM_10KV_STRAIN = [
    ("横担", "∠75×8×1500", "根", 2),
    ("穿心螺栓", "M18×300", "套", 4),
    ("悬式绝缘子", "XP-70", "片", 12),
    ("耐张线夹", "NLD-2", "套", 6),
    ("U形挂环", "U-7", "只", 6),
    ("球头挂环", "QP-7", "只", 6),
    ("碗头挂板", "W-7B", "只", 6),
]
CROSSARM_400V = [
    ("横担", "∠63×6×1500", "根", 1),
    ("U形抱箍", "U16-190", "副", 1),
    ("低压蝶式绝缘子", "ED-2", "只", 4),
    ("穿心螺栓", "M16×60", "套", 4),
]


def foundation(template, parts=("底盘", "卡盘", "卡盘抱箍")):
    """The foundation parts of the pole a pole template stands for, as its material library
    row lists them: the pole is the main-material row of the template, the parts its
    "[附属材料]" entries."""
    size = next(name for kind, _, name, model, _ in MAIN_MATERIALS if kind == "杆塔" and model == template)
    ini = next(item[4]["ini"] for item in POLES if item[1] == size)
    out = []
    for line in ini.splitlines():
        if line.startswith("FSCL"):
            mc, gg, qty = line.split("=", 1)[1].split(",")
            if mc in parts:
                unit = next(item[2] for item in FOUNDATION_PARTS if item[:2] == (mc, gg))
                out.append((mc, gg, unit, float(qty)))
    return out


# One guy: 16.5 m of strand, counted in kilograms as the material library counts it.
GUY_STRAND_M = 16.5
GUY = [
    ("钢绞线", "GJ-50", "kg", round(GUY_STRAND_M * STRAND_KG_PER_M["GJ-50"], 1)),
    ("楔形线夹", "NX-2", "套", 1),
    ("UT型线夹", "NUT-2", "套", 1),
    ("拉线棒", "Φ22×2500", "根", 1),
    ("拉线盘", "LP-8", "块", 1),
    ("拉线抱箍", "Φ190", "副", 1),
    ("拉线绝缘子", "J-4.5", "只", 1),
]
GROUNDING = [
    ("接地角钢", "∠50×5×2500", "根", 4),
    ("接地扁钢", "-40×4", "kg", 45),
    ("接地引下线", "BV-35", "m", 12),
    ("并沟线夹", "JBL-50-240", "只", 2),
]

BILLS = [
    ("10kV直线杆Z-12", CROSSARM_10KV_STRAIGHT + foundation("10kV直线杆Z-12")),
    ("10kV直线杆Z-15", CROSSARM_10KV_STRAIGHT + foundation("10kV直线杆Z-15")),
    ("10kV耐张杆NJ-12", CROSSARM_10KV_STRAIN + foundation("10kV耐张杆NJ-12")),
    ("10kV耐张杆NJ-15", CROSSARM_10KV_STRAIN + foundation("10kV耐张杆NJ-15")),
    ("10kV转角杆J1-12", CROSSARM_10KV_STRAIN + [("并沟线夹", "JBL-50-240", "只", 3)]
     + foundation("10kV转角杆J1-12")),
    ("10kV终端杆D-12", CROSSARM_10KV_STRAIN[:1] + [
        ("穿心螺栓", "M18×300", "套", 2),
        ("悬式绝缘子", "XP-70", "片", 6),
        ("耐张线夹", "NLD-2", "套", 3),
        ("U形挂环", "U-7", "只", 3),
    ] + foundation("10kV终端杆D-12")),
    # Low-voltage straight and strain poles stand on a base plate alone.
    ("400V直线杆Z4-10", CROSSARM_400V + foundation("400V直线杆Z4-10", ("底盘",))),
    ("400V耐张杆NJ4-10", [
        ("横担", "∠63×6×1500", "根", 2),
        ("穿心螺栓", "M16×300", "套", 4),
        ("低压蝶式绝缘子", "ED-1", "只", 8),
        ("拉板", "-40×4×200", "块", 8),
    ] + foundation("400V耐张杆NJ4-10", ("底盘",))),
    ("普通拉线GJ-50", GUY),
    ("水平拉线GJ-50", GUY + [("拉桩杆", "Φ150×7m", "根", 1)]),
    ("杆上变压器台架S11-M-200", [
        ("变压器台架槽钢", "[10×2700", "根", 2),
        ("变台抱箍", "Φ310", "副", 4),
        ("跌落式熔断器", "HRW11-12/100", "只", 3),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 3),
        ("低压综合配电箱", "JP-200", "台", 1),
        ("电缆", "YJV22-1kV-4×120", "m", 15),
        ("铜铝设备线夹", "SYG-120", "只", 8),
    ] + GROUNDING),
    ("柱上断路器ZW32-12", [
        ("柱上断路器", "ZW32-12/630", "台", 1),
        ("断路器支架", "∠75×8", "副", 1),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 6),
        ("绝缘穿刺线夹", "JJC-10/70-240", "只", 6),
    ] + GROUNDING),
    ("接地装置E-4", GROUNDING),
    ("电缆终端头YJV22-10", [
        ("电缆终端头", "WLS-10/3×95", "套", 1),
        ("电缆保护管", "Φ150钢管×3m", "根", 1),
        ("电缆抱箍", "Φ190", "副", 2),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 3),
    ]),
]


def quote(text):
    return "'" + text.replace("'", "''") + "'"


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def main():
    lines = [SCHEMA]
    for name, parts in BILLS:
        for index, (mc, gg, dw, sl) in enumerate(parts, start=1):
            lines.append("INSERT INTO CLB(BH,XH,MC,GG,DW,SL) VALUES(%s,%d,%s,%s,%s,%s);"
                         % (quote(name), index, quote(mc), quote(gg), quote(dw), number(sl)))
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
