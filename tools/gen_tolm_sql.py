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
from pole_parts import GROUNDING, GUY, foundation, head_10kv, head_400v, merge, pole_size, top_of  # noqa: E402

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

# The bills of the installation drawings. Pole bills list the head and the foundation; the
# 10 kV poles are drawn for insulated conductors of the default size.
def _pole_bill(template, mark, low=False):
    top = top_of(pole_size(template))
    head = head_400v(mark, top) if low else head_10kv(mark, top)
    return merge(head + foundation(template, ("底盘",) if low else ("底盘", "卡盘", "卡盘抱箍")))


STATION_200 = [
    ("变压器台架槽钢", "[10×2700", "根", 2),
    ("变台抱箍", "Φ310", "副", 4),
    ("跌落式熔断器", "HRW11-12/100", "只", 3),
    ("氧化锌避雷器", "HY5WS-17/50", "只", 3),
    ("低压综合配电箱", "JP-200", "台", 1),
    ("低压电力电缆", "YJV22-0.6/1-4×150", "千米", 0.015),
    ("低压电缆终端头", "1kV-4×150", "套", 2),
    ("铜铝设备线夹", "SYG-240", "只", 8),
    ("绝缘罩", "JYZ-10", "只", 9),
] + GROUNDING

BILLS = [
    ("10kV直线杆Z-12", _pole_bill("10kV直线杆Z-12", "Z")),
    ("10kV直线杆Z-15", _pole_bill("10kV直线杆Z-15", "Z")),
    ("10kV耐张杆NJ-12", _pole_bill("10kV耐张杆NJ-12", "NJ")),
    ("10kV耐张杆NJ-15", _pole_bill("10kV耐张杆NJ-15", "NJ")),
    ("10kV转角杆J1-12", _pole_bill("10kV转角杆J1-12", "J")),
    ("10kV终端杆D-12", _pole_bill("10kV终端杆D-12", "D")),
    # Low-voltage straight and strain poles stand on a base plate alone.
    ("400V直线杆Z4-10", _pole_bill("400V直线杆Z4-10", "Z", True)),
    ("400V耐张杆NJ4-10", _pole_bill("400V耐张杆NJ4-10", "NJ", True)),
    ("普通拉线GJ-50", GUY),
    ("水平拉线GJ-50", GUY + [("拉桩杆", "Φ150×7m", "根", 1)]),
    ("杆上变压器台架S11-M-200", STATION_200),
    ("柱上断路器ZW32-12", [
        ("柱上断路器", "ZW32-12/630", "台", 1),
        ("断路器支架", "∠75×8", "副", 1),
        ("氧化锌避雷器", "HY5WS-17/50", "只", 6),
        ("绝缘穿刺线夹", "JJC-10/70-240", "只", 6),
        ("绝缘罩", "JYZ-10", "只", 6),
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
