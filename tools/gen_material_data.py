#!/usr/bin/env python3
"""Writes the shipped material data of 10 kV / 400 V rural-network work:

  data/常用材料库/通用.pck.sql              material library, table ZCK (UTF-8 SQL)
  data/DEK/国家能源局2009预算/dek.mdb.sql   quota database, table deb (UTF-8 SQL)
  data/图标/主材.txt                        main-material list (GBK, CR LF)
  data/图标/拉线.txt                        guy lengths by pole height (GBK, CR LF)
  data/图标/钢绞线.txt                      steel-strand weight per metre (GBK, CR LF)

The programs build each database from its ".sql" file on first start. Codes are stable:
rows are numbered in the order of the tables below, so adding rows at the end of a group
keeps every other code, and a retired row (None) keeps its number unused. Run from anywhere:
    python3 tools/gen_material_data.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jpeg_gray  # noqa: E402
from material_catalog import GROUPS, QUOTAS, MAIN_MATERIALS  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# Lower bounds of the GB2312 first-level ranges of each pinyin initial (no i, u, v).
_INITIALS = [
    (0xB0A1, "a"), (0xB0C5, "b"), (0xB2C1, "c"), (0xB4EE, "d"), (0xB6EA, "e"), (0xB7A2, "f"),
    (0xB8C1, "g"), (0xB9FE, "h"), (0xBBF7, "j"), (0xBFA6, "k"), (0xC0AC, "l"), (0xC2E8, "m"),
    (0xC4C3, "n"), (0xC5B6, "o"), (0xC5BE, "p"), (0xC6DA, "q"), (0xC8BB, "r"), (0xC8F6, "s"),
    (0xCBFA, "t"), (0xCDDA, "w"), (0xCEF4, "x"), (0xD1B9, "y"), (0xD4D1, "z"),
]


def initials(text):
    """Mnemonic letters: each first-level GB2312 character becomes its pinyin initial;
    ASCII letters and digits are kept in lower case; everything else is kept as it is."""
    out = []
    for ch in text:
        try:
            b = ch.encode("gb2312")
        except UnicodeEncodeError:
            out.append(ch.lower())
            continue
        if len(b) == 1:
            out.append(ch.lower())
            continue
        code = b[0] * 256 + b[1]
        letter = ""
        if 0xB0A1 <= code <= 0xD7F9:
            for bound, initial in _INITIALS:
                if code >= bound:
                    letter = initial
        out.append(letter or ch)
    return "".join(out).replace(" ", "")


def quote(text):
    return "'" + str(text).replace("'", "''") + "'"


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


# ---------------------------------------------------------------------------------------
# Photos: simple grey line drawings of the material kinds, 64 x 48 pixels.

def _canvas(w=64, h=48):
    return [[235] * w for _ in range(h)]


def _rect(img, x0, y0, x1, y1, v):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = v


def _circle(img, cx, cy, r, v, fill=False):
    for y in range(len(img)):
        for x in range(len(img[0])):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r and (fill or d2 >= (r - 2) ** 2):
                img[y][x] = v


def photo_pole():
    img = _canvas()
    for y in range(2, 46):  # tapered concrete pole
        half = 2 + (y - 2) // 14
        _rect(img, 32 - half, y, 32 + half, y + 1, 110)
    _rect(img, 14, 8, 50, 11, 60)  # cross-arm
    for x in (16, 32, 47):
        _rect(img, x - 1, 4, x + 2, 8, 160)
    return img


def photo_conductor():
    img = _canvas()
    _circle(img, 32, 24, 18, 70, fill=True)
    for cx, cy in [(32, 24), (24, 20), (40, 20), (24, 29), (40, 29), (32, 15), (32, 33)]:
        _circle(img, cx, cy, 5, 200)
    return img


def photo_insulator():
    img = _canvas()
    _rect(img, 30, 4, 34, 44, 90)
    for y in range(8, 40, 8):
        _rect(img, 18, y, 46, y + 4, 150)
    return img


def photo_transformer():
    img = _canvas()
    _rect(img, 16, 14, 48, 42, 100)
    for x in (20, 26, 32, 38, 44):
        _rect(img, x, 16, x + 2, 40, 170)
    for x in (22, 32, 42):
        _rect(img, x - 1, 4, x + 2, 14, 60)
    return img


def photo_hardware():
    img = _canvas()
    _circle(img, 32, 24, 16, 80)
    _rect(img, 14, 22, 50, 26, 80)
    return img


PHOTOS = {
    "pole": photo_pole,
    "conductor": photo_conductor,
    "insulator": photo_insulator,
    "transformer": photo_transformer,
    "hardware": photo_hardware,
}


def photo_hex(kind):
    img = PHOTOS[kind]()
    return jpeg_gray.encode(img, len(img[0]), len(img), quality=80).hex().upper()


# ---------------------------------------------------------------------------------------

ZCK_SCHEMA = """\
-- Material library "常用材料库/通用.pck": one row per material (table ZCK).
-- BM code, MC name, GG size (规格), DW unit, YSFL class, ZJF mnemonic letters,
-- TP photo (JPEG), Ini parameter text, PX sort key, DH second code (the pole table joins
-- on it; equal to BM here), ppbz (the pole table takes Ini of rows above 1), CLYT ERP
-- description, SCJG unit price in yuan.
CREATE TABLE ZCK (
  ID INTEGER PRIMARY KEY,
  BM TEXT NOT NULL,
  MC TEXT, GG TEXT, DW TEXT, YSFL TEXT, ZJF TEXT,
  TP BLOB, Ini TEXT, PX REAL, DH TEXT, ppbz INTEGER DEFAULT 0, CLYT TEXT, SCJG REAL
);
CREATE INDEX ZCK_BM ON ZCK(BM);
CREATE INDEX ZCK_MC ON ZCK(MC);
CREATE INDEX ZCK_DH ON ZCK(DH);
"""

DEB_SCHEMA = """\
-- Quota database "DEK/国家能源局2009预算/dek.mdb": one row per quota item (table deb).
-- BH code, XM item text, DW unit, ZJF mnemonic letters; JJ base price, RGF labour,
-- CLF material and JXF machine cost in yuan.
CREATE TABLE deb (
  ID INTEGER PRIMARY KEY,
  BH TEXT NOT NULL,
  XM TEXT, DW TEXT, ZJF TEXT, JJ REAL, RGF REAL, CLF REAL, JXF REAL
);
CREATE INDEX deb_BH ON deb(BH);
"""


def pit_ini(subs, soil, depth):
    lines = ["[附属材料]"]
    for i, (mc, gg, qty) in enumerate(subs):
        lines.append("FSCL%d=%s,%s,%s" % (i, mc, gg, qty))
    lines += ["[土石方量]", "地质类型=" + soil, "坑深=" + depth]
    return "\n".join(lines) + "\n"


def zck_rows():
    rows = []
    px = 0
    for group in GROUPS:
        prefix = group["prefix"]
        for n, item in enumerate(group["items"], start=1):
            if item is None:   # a retired row keeps its number from being given again
                continue
            mc, gg, dw, price = item[:4]
            extra = item[4] if len(item) > 4 else {}
            px += 1
            bm = "%s%03d" % (prefix, n)
            rows.append({
                "ID": px, "BM": bm, "MC": mc, "GG": gg, "DW": dw, "YSFL": group["class"],
                "ZJF": initials(mc + gg), "PX": px, "DH": bm,
                "ppbz": extra.get("ppbz", 0), "Ini": extra.get("ini"),
                "CLYT": "%s,%s,%s" % (mc, gg, dw) if gg else "%s,%s" % (mc, dw),
                "SCJG": price, "photo": extra.get("photo"),
            })
    return rows


def write_zck(path):
    out = [ZCK_SCHEMA]
    for r in zck_rows():
        tp = "X'%s'" % photo_hex(r["photo"]) if r["photo"] else "NULL"
        ini = quote(r["Ini"]) if r["Ini"] else "NULL"
        out.append(
            "INSERT INTO ZCK(ID,BM,MC,GG,DW,YSFL,ZJF,TP,Ini,PX,DH,ppbz,CLYT,SCJG) VALUES("
            + ",".join([str(r["ID"]), quote(r["BM"]), quote(r["MC"]), quote(r["GG"]), quote(r["DW"]),
                        quote(r["YSFL"]), quote(r["ZJF"]), tp, ini, number(r["PX"]), quote(r["DH"]),
                        str(r["ppbz"]), quote(r["CLYT"]), number(r["SCJG"])])
            + ");")
    write_text(path, "\n".join(out) + "\n", "utf-8")
    return len(out) - 1


def write_deb(path):
    out = [DEB_SCHEMA]
    for i, (bh, xm, dw, rgf, clf, jxf) in enumerate(QUOTAS, start=1):
        jj = round(rgf + clf + jxf, 2)
        out.append("INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(%d,%s,%s,%s,%s,%s,%s,%s,%s);"
                   % (i, quote(bh), quote(xm), quote(dw), quote(initials(xm)), number(jj), number(rgf),
                      number(clf), number(jxf)))
    write_text(path, "\n".join(out) + "\n", "utf-8")
    return len(out) - 1


def write_main_materials(path):
    lines = ['"%s","%s","%s","%s",%d' % row for row in MAIN_MATERIALS]
    data = ("\r\n".join(lines) + "\r\n").encode("gbk")
    with open(path, "wb") as f:
        f.write(data)
    return len(lines)


# Guy-wire lengths in metres by the number after the first "-" of a pole template's name
# (its height in metres): a plain guy anchored at 45 degrees from about a metre below the
# top, plus the tail at the strain clamps; a V guy has two legs; a bow guy is shorter; a
# horizontal guy adds the span to its stub pole. Columns: key, 普通, V型, 弓型, 水平.
def guy_lengths(height):
    plain = round((height * 0.85 - 1.0) * 1.414 + 1.5, 1)
    return (plain, round(plain * 2.04, 1), round(plain * 0.8, 1), round(plain + 4.0, 1))


def pole_heights():
    heights = set()
    for kind, _voltage, _name, model in ((r[0], r[1], r[2], r[3]) for r in MAIN_MATERIALS):
        if kind != "杆塔" or "-" not in model:
            continue
        digits = ""
        for ch in model.split("-", 1)[1]:
            if not ch.isdigit():
                break
            digits += ch
        if digits:
            heights.add(int(digits))
    return sorted(heights | {8, 9, 10, 11, 12, 13, 15, 18})


# Weight of zinc-coated steel strand in kg per metre (GB/T 1179 1x7 and 1x19 strands).
STRAND_WEIGHTS = [("GJ-25", "0.212"), ("GJ-35", "0.296"), ("GJ-50", "0.400"), ("GJ-70", "0.573"),
                  ("GJ-100", "0.800")]


def write_guy_tables(folder):
    rows = ["%d,%s" % (h, ",".join("%g" % v for v in guy_lengths(h))) for h in pole_heights()]
    for name, lines in (("拉线.txt", rows), ("钢绞线.txt", ["%s,%s" % s for s in STRAND_WEIGHTS])):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))
    return len(rows)


def write_text(path, text, encoding):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="\n") as f:
        f.write(text)


def main():
    zck = write_zck(os.path.join(ROOT, "常用材料库", "通用.pck.sql"))
    deb = write_deb(os.path.join(ROOT, "DEK", "国家能源局2009预算", "dek.mdb.sql"))
    os.makedirs(os.path.join(ROOT, "图标"), exist_ok=True)
    main_rows = write_main_materials(os.path.join(ROOT, "图标", "主材.txt"))
    guy_rows = write_guy_tables(os.path.join(ROOT, "图标"))
    print("ZCK rows: %d, deb rows: %d, main materials: %d, guy rows: %d" % (zck, deb, main_rows, guy_rows))


if __name__ == "__main__":
    main()
