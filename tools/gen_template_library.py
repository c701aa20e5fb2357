#!/usr/bin/env python3
"""Writes the bundled template library under data/ so that a new user can draw a 10 kV /
400 V rural line on the first start:

  元素/1.杆型 .. 4.拉线, 8.标注, 9.其它, A.工程模块, T.照片, Z.安装图   element templates
  自动 (1.10kV线路, 2.常用, 3.400V线路, 标准10kV.mx)                  quick templates
  定额, 点, 标注/其他标注, 标注/平直标注, 符号/2.图例, dell            the other roots

Every material list is built from the rows of the material library (tools/material_catalog.py)
and the installation bills (tools/gen_tolm_sql.py), so that every code exists in ZCK with the
unit the list counts in. Files are GBK with CR LF line ends, as the program reads them. The
folders written here are emptied first, so that a template renamed here leaves no old file.
Run from anywhere:
    python3 tools/gen_template_library.py
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import install_drawings as inst  # noqa: E402
import jpeg_gray  # noqa: E402
import library_content as lc  # noqa: E402
import library_drawings as dr  # noqa: E402
from template_records import (ANNOTATION_HEAD, BETWEEN, POINT_HEAD, Shape, assemble, file_text, group,  # noqa: E402
                              template)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

OWNED = ["元素", "自动", "定额", "点", "标注", "符号/2.图例", "dell"]


def file_name(name):
    return name.replace("/", "／") + ".mx"


def write(rel, data):
    path = os.path.join(ROOT, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_text(rel, text):
    write(rel, text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gb18030"))


def write_template(folder, records):
    write_text(folder + "/" + file_name(records[0].text), file_text(records))


# The label styles "元素/8.标注/标注*.mx" of the multi-line tool are written by
# tools/gen_label_templates.py and survive the clean-up.
KEPT_LABEL_STYLES = ("元素", "8.标注")


def clean():
    kept = {}
    labels = os.path.join(ROOT, *KEPT_LABEL_STYLES)
    if os.path.isdir(labels):
        for name in os.listdir(labels):
            if name.startswith("标注") and name.endswith(".mx"):
                with open(os.path.join(labels, name), "rb") as f:
                    kept[name] = f.read()
    for rel in OWNED:
        shutil.rmtree(os.path.join(ROOT, *rel.split("/")), ignore_errors=True)
    for name, data in kept.items():
        write("/".join(KEPT_LABEL_STYLES) + "/" + name, data)


# --- element templates ------------------------------------------------------------------

def pole_radius(name):
    return dr.POLE_R_400V if lc.is_400v(name) else dr.POLE_R_10KV


def pole_records(name, mark, parts):
    sub = 1000 if lc.is_400v(name) else 0
    return group(dr.pole_group(name, mark, pole_radius(name)), (0, 0), lc.pole_list(name, parts), sub=sub)


def line_spec(model):
    return next(spec for spec in lc.LINES if spec[0] == model)


def line_records(model, y=0, start=0, end=dr.SPAN_LENGTH, span=True):
    _, mc, dw, count, kv10 = line_spec(model)
    style = 1 if "YJV" in model else 0
    shape = dr.line_group(model, y, start, end, dr.WIRE_10KV if kv10 else dr.WIRE_400V, style, span)
    return group(shape, (start, y), lc.line_list(model, mc, dw, count, kv10), role=BETWEEN, sub=0 if kv10 else 1000)


def poles():
    for name, mark, parts in lc.POLES:
        write_template("元素/1.杆型", assemble(name, [pole_records(name, mark, parts)], (0, 0)))


def lines():
    for model, *_ in lc.LINES:
        write_template("元素/2.线路", assemble(model, [line_records(model)], (0, 0)))
    write_text("元素/8.标注/说明.txt", "本类目列出「2.线路」中的线路模板,放置时只放其标注:型号与档距。\n")


EQUIPMENT_DRAWINGS = {
    "breaker": lambda label: dr.breaker(label, True),
    "load_switch": lambda label: dr.breaker(label, False),
    "isolator": dr.isolator,
    "fuse": dr.fuse,
    "arrester": dr.arrester,
    "metering": lambda label: dr.metering_box(label),
    "metering10": lambda label: dr.metering_box(label, "10kV"),
    "meter_box": lambda label: dr.metering_box(label, "表"),
}


def equipment():
    for transformer, kva in lc.STATIONS:
        name = transformer + "杆上变台"
        shape = dr.transformer_station(transformer)
        write_template("元素/3.设备", template(name, shape, (0, 0), material=lc.station_list(name, transformer, kva)))
    for name, drawing, main, qty, parts, low in lc.EQUIPMENT:
        shape = EQUIPMENT_DRAWINGS[drawing](name)
        write_template("元素/3.设备", template(name, shape, (0, 0), material=lc.equipment_list(name, main, qty, parts, low),
                                              sub=1000 if low else 0))


def guys():
    for name, kind, gg, metres, clamps, extra in lc.GUYS:
        label = gg if name != kind else kind
        shape = dr.guy(kind, label)
        write_template("元素/4.拉线", template(name, shape, (0, 0), material=lc.guy_list(name, gg, metres, clamps, extra)))


def others():
    for name, drawing, spec in lc.OTHERS:
        if drawing == "ground":
            shape = dr.ground_mark(name)
        elif drawing == "cable_head":
            shape = dr.cable_head(name)
        else:
            shape = dr.marker_box(name, drawing.split(":")[1])
        material = lc.bill_list(name) if spec is None else lc.equipment_list(name, *spec, False)
        write_template("元素/9.其它", template(name, shape, (0, 0), material=material))
    for name, word, main, qty, parts in lc.MODULES:
        s = Shape()
        s.rect(0, -800, 2600, 0, width=30)
        s.text(name, 1300, -120, 300, anchor="centre")
        s.text("工程模块:" + word, 1300, -450, 250, anchor="centre")
        write_template("元素/A.工程模块", template(name, s, (0, 0), material=lc.material_list(name, main, qty, parts)))


def photos():
    for name, kind in [("10kV直线杆Z-12", "straight"), ("10kV耐张杆NJ-12", "strain"), ("10kV转角杆J1-12", "strain"),
                       ("10kV终端杆D-12", "strain"), ("400V直线杆Z4-10", "low"), ("S11-M-200/10杆上变台", "station")]:
        img = inst.photo(kind)
        data = jpeg_gray.encode(img, len(img[0]), len(img), quality=85)
        write("元素/T.照片/%s/正面.jpg" % name.replace("/", "／"), data)


def installation_drawings():
    for name, parts in lc.BILLS:
        if name.startswith("10kV") or name.startswith("400V"):
            height = int(name.split("-")[-1])
            mark = name.split("杆")[1].split("-")[0].rstrip("1")
            kind = ("400" if name.startswith("400V") else "") + {"Z4": "Z", "NJ4": "NJ"}.get(mark, mark)
            shape = inst.pole_head_drawing(kind, height, parts)
        elif "拉线" in name:
            shape = inst.guy_drawing(parts, name.startswith("水平"))
        elif "变压器" in name:
            shape = inst.station_drawing(parts)
        elif "断路器" in name:
            shape = inst.breaker_drawing(parts)
        elif "接地" in name:
            shape = inst.ground_drawing(parts)
        else:
            shape = inst.cable_head_drawing(parts)
        shape.text(name + " 安装图", 0, shape.extent()[1] + 1200, 500, anchor="centre")
        write_template("元素/Z.安装图", template(name, shape, (0, 0)))


# --- quick templates ----------------------------------------------------------------------

QUICK = {
    "1.10kV线路": [("10kV直线杆Z-12", ["JKLYJ-10/70"]), ("10kV直线杆Z-12", ["JKLYJ-10/120"]),
                  ("10kV直线杆Z-15", ["JKLYJ-10/240"]), ("10kV直线杆Z-12", ["LGJ-70/10"]),
                  ("10kV直线杆Z-12", ["LGJ-120/20"]), ("10kV耐张杆NJ-12", ["JKLYJ-10/70"]),
                  ("10kV直线杆Z-12", ["YJV22-8.7/15-3×70"])],
    "2.常用": [("10kV直线杆Z-12", ["JKLYJ-10/70"]), ("10kV直线杆Z-12", ["JKLYJ-10/70", "JKLYJ-1/70"]),
             ("400V直线杆Z4-10", ["JKLYJ-1/70"])],
    "3.400V线路": [("400V直线杆Z4-10", ["JKLYJ-1/70"]), ("400V直线杆Z4-10", ["JKLYJ-1/120"]),
                  ("400V直线杆Z4-10", ["JKLYJ-1/4×70"]), ("400V耐张杆NJ4-10", ["JKLYJ-1/70"]),
                  ("400V直线杆Z4-12", ["JKLYJ-1/150"])],
}


def quick_template(pole, models, name=None):
    mark, parts = next((m, p) for n, m, p in lc.POLES if n == pole)
    r = pole_radius(pole)
    groups = [pole_records(pole, mark, parts)]
    for i, model in enumerate(models):
        groups.append(line_records(model, -1100 * i, r, dr.SPAN_LENGTH - r, span=i == 0))
    return assemble(name or "-".join([pole] + models), groups, (0, 0))


def quick_templates():
    for folder, items in QUICK.items():
        for pole, models in items:
            write_template("自动/" + folder, quick_template(pole, models))
    write_template("自动", quick_template("10kV直线杆Z-12", ["JKLYJ-10/70"], "标准10kV"))


# --- the other roots ----------------------------------------------------------------------

def quota_models():
    for folder, name, main, entries in lc.QUOTA_MODELS:
        s = Shape()
        s.rect(0, -700, 3000, 0, width=20)
        s.text(name, 1500, -100, 300, anchor="centre")
        s.text(main[0], 1500, -400, 220, anchor="centre")
        write_template("定额/" + folder, template(name, s, (0, 0), material=lc.quota_list(name, main, entries)))


POINTS = {
    "": ["控制点", "水准点", "高程点", "树木", "水井", "路灯"],
    "1.地物": ["房屋", "坟墓", "通信杆"],
    "2.电力": ["变电站", "配电室", "箱式变电站", "开闭所", "电缆井"],
}


def points():
    for folder, kinds in POINTS.items():
        for kind in kinds:
            write_template("点" + ("/" + folder if folder else ""), template(kind, dr.point_symbol(kind), (0, 0),
                                                                            head_kind=POINT_HEAD))


def annotations():
    for kind in ["交叉跨越", "拆除标记", "指北针", "高程标注", "引出说明", "图名", "剖切符号"]:
        write_template("标注/其他标注", template(kind, dr.annotation(kind), (0, 0), head_kind=ANNOTATION_HEAD))
    for kind in ["尺寸", "档距", "斜线"]:
        for short in (False, True):
            name = kind + "标注" + ("c" if short else "")
            write_template("标注/平直标注", template(name, dr.dimension(kind, short), (0, 0), head_kind=ANNOTATION_HEAD,
                                                    more_points=[(1000, 0)]))


def legends():
    for kind in ["图例-杆塔", "图例-线路", "图例-设备"]:
        write_template("符号/2.图例", template(kind, dr.legend(kind), (0, 0), block=True))


def defaults():
    for root, sub in (("元素", "1.杆型"), ("自动", "2.常用"), ("定额", "1.杆塔工程"), ("点", "")):
        write_text(root + "/Default", sub + "\n")
    write_text("dell/说明.txt", "删除元素的备份文件(dell*.del)存放在这里,退出程序时清除。\n")


def main():
    clean()
    poles()
    lines()
    equipment()
    guys()
    others()
    photos()
    installation_drawings()
    quick_templates()
    quota_models()
    points()
    annotations()
    legends()
    defaults()
    count = sum(len([f for f in files if f.endswith(".mx")]) for _, _, files in os.walk(ROOT))
    print("template files under data/: %d" % count)


if __name__ == "__main__":
    main()
