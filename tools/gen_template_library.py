#!/usr/bin/env python3
"""Writes the bundled template library under data/ so that a new user can draw a 10 kV /
400 V rural line, an urban cable and the 400 V service on the first start:

  元素/1.杆型 .. 5.电缆, 8.标注, 9.其它, A.工程模块, T.照片, Z.安装图   element templates
  自动 (1.10kV线路, 2.常用, 3.400V线路, 标准10kV.mx)                  quick templates
  定额, 点, 标注/其他标注, 标注/平直标注, 符号/2.图例, dell            the other roots
  元素/6.管道自动 and 定额手册附录                                     the civil works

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
import library_civil as civil_lib  # noqa: E402
import library_content as lc  # noqa: E402
import library_urban as lu  # noqa: E402
import library_drawings as dr  # noqa: E402
from template_records import (ANNOTATION_HEAD, BETWEEN, POINT_HEAD, Shape, assemble, file_text, group,  # noqa: E402
                              template)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

OWNED = ["元素", "自动", "定额", "点", "标注", "符号/2.图例", "dell", "定额手册附录"]


def file_name(name):
    return name.replace("/", "／") + ".mx"


def write(rel, data):
    path = os.path.join(ROOT, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_text(rel, text):
    write(rel, text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gbk"))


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


def pole_records(name, material=None):
    """A pole group; material, when given, replaces the library list (a pole of a quick
    template fitted to its conductor)."""
    mark, style = lc.POLE_STYLE[name]
    sub = 1000 if lc.is_400v(name) else 0
    return group(dr.pole_group(name, mark, pole_radius(name), style), (0, 0), material or lc.pole_list(name), sub=sub)


LINE_SPECS = {spec[0]: spec for spec in lc.LINES}


def line_records(model, y=0, start=0, end=dr.SPAN_LENGTH, span=True, name=None, material=None):
    """A line group from start to end: the wire, its model label and (unless span is False) the
    span label. name and material stand for a line template of its own (a service drop)."""
    _, mc, dw, count, kv10 = LINE_SPECS[model]
    style = 1 if "YJV" in model else 0
    shape = dr.line_group(name or model, y, start, end, dr.WIRE_10KV if kv10 else dr.WIRE_400V, style, span)
    material = material or lc.line_list(model, mc, dw, count, kv10)
    return group(shape, (start, y), material, role=BETWEEN, sub=0 if kv10 else 1000)


def poles():
    for name, _, _ in lc.POLES:
        write_template("元素/1.杆型", assemble(name, [pole_records(name)], (0, 0)))


def lines():
    for model, *_ in lc.LINES:
        write_template("元素/2.线路", assemble(model, [line_records(model)], (0, 0)))
    for name, conductor, phases in lu.SERVICE_DROPS:
        LINE_SPECS.setdefault(conductor, (conductor, "集束绝缘导线", "千米", 1, False))
        material = lu.service_drop_list(name, conductor, phases)
        write_template("元素/2.线路", assemble(name, [line_records(conductor, name=name, material=material)], (0, 0)))
    for core in lu.JP_OUTGOING:
        name, material = lu.jp_outgoing_list(core)
        model = "YJV22-0.6/1-4×" + core
        LINE_SPECS.setdefault(model, (model, "低压电力电缆", "千米", 1, False))
        write_template("元素/2.线路", assemble(name, [line_records(model, name=name, material=material)], (0, 0)))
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
    for name, drawing, main, qty, parts, low, quotas in lc.EQUIPMENT:
        shape = EQUIPMENT_DRAWINGS[drawing](name)
        write_template("元素/3.设备", template(name, shape, (0, 0), material=lc.equipment_list(name, main, qty, parts, quotas),
                                              sub=1000 if low else 0))
    for name, main, qty, bays, channel in lu.RING_MAIN_UNITS:
        shape = dr.ring_main_unit(name[3:], bays, indoor=main[0] == "环网柜")
        write_template("元素/3.设备", template(name, shape, (0, 0),
                                              material=lu.ring_main_unit_list(name, main, qty, bays, channel)))
    for name, kva in lu.BOX_SUBSTATIONS:
        shape = dr.box_substation(name.replace("箱式变电站", ""))
        write_template("元素/3.设备", template(name, shape, (0, 0), material=lu.box_substation_list(name, kva)))
    for name, main, qty, quotas in lu.FAULT_INDICATORS:
        shape = dr.fault_indicator(name)
        write_template("元素/3.设备", template(name, shape, (0, 0), material=lc.equipment_list(name, main, qty, [], quotas)))


def cables():
    for kind, name, material in lu.cable_accessories():
        label = name.replace("10kV电缆", "").replace("终端头", "终端")   # the cable's label says the rest
        if kind == "joint":
            shape = dr.cable_joint(label)
        else:
            shape = dr.cable_end(label, kind == "outdoor")
        write_template("元素/5.电缆", template(name, shape, (0, 0), material=material))


def guys():
    for name, kind, gg, metres, clamps, extra in lc.GUYS:
        label = gg if name != kind else kind
        shape = dr.guy(kind, label)
        write_template("元素/4.拉线", template(name, shape, (0, 0),
                                              material=lc.guy_list(name, kind, gg, metres, clamps, extra)))


OTHER_DRAWINGS = {"ground": dr.ground_mark, "cable_head": dr.cable_head, "earth_ring": dr.earth_ring}


def others():
    for name, drawing, spec in lu.OTHERS:
        if drawing in OTHER_DRAWINGS:
            shape = OTHER_DRAWINGS[drawing](name)
        else:
            shape = dr.marker_box(name, drawing.split(":")[1])
        write_template("元素/9.其它", template(name, shape, (0, 0), material=lu.other_list(name, spec)))
    for name, word, main, qty, parts in lu.MODULES:
        s = Shape()
        s.rect(0, -800, 2600, 0, width=30)
        s.text(name, 1300, -120, 300, anchor="centre")
        s.text("工程模块:" + word, 1300, -450, 250, anchor="centre")
        write_template("元素/A.工程模块", template(name, s, (0, 0), material=lc.material_list(name, main, qty, parts)))


# Crossing templates: placed across a span, the project overview marks them with the pole
# numbers of that span. What is crossed is drawn as two parallel edges across the line.
CROSSINGS = [("导线跨越公路", "公路"), ("导线跨越铁路", "铁路"), ("导线跨越电力线", "电力线"),
             ("导线跨越通信线", "通信线"), ("导线跨越河流", "河流"), ("导线跨越经济作物", "经济作物")]


def crossings():
    for code, word in CROSSINGS:
        s = Shape()
        s.line(-150, -700, -150, 700, width=20)
        s.line(150, -700, 150, 700, width=20)
        s.text(word, 250, 700, 250)
        material = ",".join([code, "普通土", "", code, "D1", "0"])
        write_template("元素/9.其它", template(code, s, (0, 0), material=material))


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
        rows = inst.number_rows(parts)
        l, t, r, b = shape.extent()
        shape.text(name + " 安装图", 0, t + 1200, 500, anchor="centre")
        if rows:
            shape.number_table(rows, l, b - 600)
        write_template("元素/Z.安装图", template(name, shape, (0, 0)))


def part_drawings():
    for mc, gg in inst.PARTS:
        write_template("元素/Z.部件图", template(inst.part_name(mc, gg), inst.part_drawing(mc, gg), (0, 0)))


def civil():
    """The catalogues of manholes and duct trenches and the pipeline templates made of them."""
    write_text(civil_lib.MANHOLE_FILE, civil_lib.manhole_catalogue())
    write_text(civil_lib.TRENCH_FILE, civil_lib.trench_catalogue())
    for records in civil_lib.templates():
        write_template(civil_lib.FOLDER, records)


# --- quick templates ----------------------------------------------------------------------

QUICK = {
    "1.10kV线路": [("10kV直线杆Z-12", ["JKLYJ-10/70"]), ("10kV直线杆Z-12", ["JKLYJ-10/120"]),
                  ("10kV直线杆Z-15", ["JKLYJ-10/240"]), ("10kV直线杆Z-12", ["LGJ-70/10"]),
                  ("10kV直线杆Z-12", ["LGJ-120/20"]), ("10kV耐张杆NJ-12", ["JKLYJ-10/70"]),
                  ("10kV耐张杆NJ-12", ["LGJ-120/20"]), ("10kV直线杆Z-18", ["JKLYJ-10/240"]),
                  ("10kV双回直线杆SZ-18", ["JKLYJ-10/240", "JKLYJ-10/240"])]
    # Tension and terminal poles of 15 m for the heavier insulated conductors.
    + [(pole + "-15", ["JKLYJ-10/" + s]) for pole in ("10kV耐张杆NJ", "10kV终端杆D") for s in ("120", "150", "185", "240")],
    "2.常用": [("10kV直线杆Z-12", ["JKLYJ-10/70"]), ("10kV/0.4kV同杆直线杆TZ-15", ["JKLYJ-10/70", "JKLYJ-1/70"]),
             ("400V直线杆Z4-10", ["JKLYJ-1/70"])],
    "3.400V线路": [("400V直线杆Z4-10", ["JKLYJ-1/70"]), ("400V直线杆Z4-10", ["JKLYJ-1/120"]),
                  ("400V集束直线杆JZ4-10", ["JKLYJ-1/4×70"]), ("400V耐张杆NJ4-10", ["JKLYJ-1/70"]),
                  ("400V直线杆Z4-12", ["JKLYJ-1/150"]), ("400V集束耐张杆JNJ4-10", ["JKLYJ-1/4×120"])],
}


def fitted_pole_list(pole, models):
    """The pole's list with the strain fittings of its 10 kV conductor: insulated clamps and
    covers for JKLYJ, bolted clamps for bare LGJ, each of the conductor's size."""
    high = [m for m in models if m.startswith("JKLYJ-10/") or m.startswith("LGJ-")]
    if not high or lc.is_400v(pole):
        return lc.pole_list(pole)
    return lc.pole_list(pole, insulated=high[0].startswith("JKLYJ"), section=lc.section_of(high[0]))


def quick_template(pole, models, name=None):
    r = pole_radius(pole)
    groups = [pole_records(pole, fitted_pole_list(pole, models))]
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
    for folder, name, main, entries in lu.QUOTA_MODELS:
        s = Shape()
        s.rect(0, -700, 3000, 0, width=20)
        s.text(name, 1500, -100, 300, anchor="centre")
        s.text(main[0], 1500, -400, 220, anchor="centre")
        write_template("定额/" + folder, template(name, s, (0, 0), material=lu.quota_list(name, main, entries)))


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
    cables()
    civil()
    others()
    crossings()
    photos()
    installation_drawings()
    part_drawings()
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
