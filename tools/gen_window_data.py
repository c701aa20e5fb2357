#!/usr/bin/env python3
"""Writes the main window's shipped data under data/: the tool tables, the tool hints,
the caption file, the text substitution list, the "Default" files of "符号" and "图框", the
four drawing frames (as finished frames in 符号/1.常用 and as macro masters in 图框) and the
title-block data "cs.txt" those finished frames carry.

Every file is GBK with CR LF line ends, as the program reads them. Run from anywhere:
    python3 tools/gen_window_data.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# Sub-tool captions of the 13 tool groups (0..12); a caption is the tooltip of the button.
SUBTOOLS = {
    0: ["选择元素(点选或窗选)", "全部选择", "移动选中元素", "删除选中元素", "阵列复制", "放缩选中元素",
        "旋转选中元素", "镜像复制"],
    1: ["添加点符号", "等分点", "捕捉元素关键点", "两捕捉点画直线", "两捕捉点画圆", "两捕捉点画半圆弧",
        "两捕捉点画椭圆", "两捕捉点画曲线"],
    2: ["画直线", "画矩形", "画折线", "画多边形", "画正多边形", "拉伸矩形", "画定边长四边形",
        "画梯形", "画多线(电缆)", "从线端点续画多线"],
    3: ["圆心半径画圆", "直径画圆", "三点画圆", "画圆弧", "画椭圆", "画圆环", "画同心圆", "两圆公切线"],
    4: ["画贝塞尔曲线", "徒手画线", "区域填充", "编辑曲线控制点", "折线转为曲线", "画拱形曲线",
        "修改文字大小", "修改线宽"],
    5: ["替换点符号", "移动线的顶点", "修改圆的大小", "修改圆弧", "修改椭圆", "移动曲线顶点",
        "修改文字", "定义点符号"],
    6: ["剪切直线:单击两条相交直线,再单击要剪去的一段",
        "打断线:单击直线、折线或矩形上的打断点(单击两线交点则两线都打断)",
        "打断圆或圆弧:单击圆或圆弧上的打断点;单击椭圆要保留的一半",
        "线与圆互剪:单击一条线(或矩形)和一个圆(或圆弧),再单击要剪去的一段",
        "倒角:依次单击角的两条边,再输入斜角边长和角度",
        "圆角:依次单击角的两条边,再输入圆角半径",
        "延伸两线至交点:依次单击两条直线",
        "两圆互剪:依次单击两个圆(或圆和圆弧),再单击圆上要保留的一段"],
    7: ["放置标注符号", "标注宽度或高度", "标注两点间长度", "标注半径或直径", "标注角度", "引线箭头",
        "定义标注类型", "波浪线标记"],
    8: ["单行文字", "竖排文字", "多行文字", "查找替换文字", "旋转文字", "编辑文字", "文本文件",
        "文字替换表"],
    9: [],
    10: ["工程概况", "分解模板或块", "模板查找替换", "统计本页模板数", "输出图片", "模板材料",
         "块材料", "数字求和"],
    11: ["自动放置", "杆线路由", "设定编号", "拉线", "添加元素到库", "放置库元素", "拖画路由",
         "生成杆塔明细表", "管道工程量", "施工状态", "线路交叉", "档距文字"],
    12: ["", "", "", "", "", "", "", "", "绘制道路"],
}

# What the hint line says while a sub-tool is active.
HINTS = {
    0: ["单击或拖动窗口选择元素", "选中本页全部元素", "拖动选择框移动选中元素", "删除框内或框外的元素",
        "在复制面板设定后单击复制目标点", "拖动角点放缩选中元素", "先点旋转中心,再拖动边点旋转",
        "单击选择框的边或一条直线翻转复制"],
    1: ["在点库中选择点符号后单击放置", "单击元素得到等分点", "单击或窗选元素取得关键点",
        "依次单击两个捕捉点画直线", "两个捕捉点为直径画圆", "两个捕捉点间画半圆弧",
        "两个捕捉点为长轴画椭圆", "两个捕捉点间画曲线"],
    2: ["拖动画直线", "拖动画矩形", "逐段拖动画折线,双击或回车结束", "逐段拖动画多边形,双击或回车结束",
        "拖动画正多边形", "单击矩形后拖动边点拉伸", "拖出矩形后拖动顶点改变四边形", "拖出矩形后拖动顶点改变梯形",
        "逐点单击画多线,双击结束", "单击线端点后续画多线"],
    3: ["按下定圆心,拖动定半径", "拖动定直径画圆", "依次单击三点画圆", "先画直径,再定弧的位置",
        "先画圆,再拖动边点成椭圆", "按下定圆心,拖动画圆环", "每单击一次添加一个同心圆",
        "依次单击两个圆画公切线"],
    4: ["逐段拖动画曲线,右键结束", "按住左键徒手画线", "单击封闭区域内部填充", "单击曲线后拖动控制点,双击或回车结束",
        "单击折线转为曲线", "单击两点后拖动定拱高", "单击文字修改大小", "单击元素修改线宽"],
    5: ["在点库选择新符号后单击旧符号", "单击线后拖动顶点,回车、双击或单击别处结束", "单击圆后拖动边点,回车或双击结束",
        "单击圆弧后拖动端点,回车或双击结束", "单击椭圆后拖动轴点,回车或双击结束", "单击曲线后拖动顶点,回车或双击结束",
        "单击文字进行修改,回车或单击别处结束", "窗选元素定义为点符号"],
    6: ["依次单击两条相交直线,再在交点旁单击要剪去的一段",
        "单击直线、折线或矩形上的打断点;单击两线交点则两线都打断",
        "单击圆或圆弧上的打断点;单击椭圆要保留的一半",
        "依次单击一条线(或矩形)和一个圆(或圆弧),再单击要剪去的一段",
        "依次单击角的两条边,再输入斜角边长(MM)和角度",
        "依次单击角的两条边,再输入圆角半径(MM)",
        "依次单击两条直线,两线延伸(或缩短)到交点",
        "依次单击两个圆(或圆和圆弧),再单击圆上要保留的一段"],
    7: ["在标注库选择后单击放置", "选择元素后标注宽度或高度", "依次单击两点标注长度",
        "单击圆或圆弧标注半径", "依次单击两条直线标注角度", "拖动画引线箭头", "窗选元素定义标注类型",
        "依次单击两点画波浪线"],
    8: ["单击位置后输入文字", "单击位置后输入竖排文字", "单击位置后输入多行文字", "查找、替换当前页的文字",
        "单击文字后拖动边点旋转", "单击文字进行修改", "打开或保存文本文件", "按替换表替换文字"],
    # The template group has no buttons: choosing it highlights the templates of the page.
    9: ["单击高亮的模板,调整它的材料"],
    10: ["单击生成工程概况,拖动选择范围", "单击模板或块将其分解", "查找并替换本页模板",
         "统计本页模板总数", "拖动选择输出范围", "单击模板调整材料", "单击块调整材料",
         "单击数字求和"],
    11: ["按向导设置自动放置参数", "先在元素库选择杆型并按确定,再单击起点;在档距框输入档距后按放置,按完成画终端杆", "单击编号标签重新编号",
         "按住杆塔拖向拉线方向放置拉线", "窗选元素添加到元素库", "在元素库选择后单击放置", "单击起点后逐档拖动画路由,右键拖动画导线",
         "保存图纸并生成杆塔明细表", "统计管道工程量;人孔、管沟计算:元素库选「管道自动」模板后按「人孔管沟计算」",
         "单击模板标注新建、拆除或原有",
         "依次单击两条交叉线路", "单击档距文字进行修改"],
    # The roads run the multi-line sub-tool 8 alone, with no buttons.
    12: ["", "", "", "", "", "", "", "",
         "在道路参数中设定宽度,逐点单击画道路中线,双击结束;与已有道路的交叉处自动断开"],
}

# Input labels of the coordinate panel, by (group, sub-tool): {box index: caption}.
START = {0: "&A起点X:", 4: "&B起点Y:", 1: "&C终点X:", 5: "&D终点Y:"}
LABELS = {
    (0, 0): {0: "&A角点X:", 4: "&B角点Y:", 1: "&C对角X:", 5: "&D对角Y:"},
    (0, 2): {0: "&A目标X:", 4: "&B目标Y:"},
    (0, 4): {0: "&A基点X:", 4: "&B基点Y:"},
    (0, 5): {0: "&A放缩率:"},
    (0, 6): {3: "&G旋转角:"},
    (1, 0): {0: "&A位置X:", 4: "&B位置Y:"},
    (1, 3): START,
    (1, 4): {0: "&A直径起X:", 4: "&B直径起Y:", 1: "&C直径终X:", 5: "&D直径终Y:"},
    (2, 0): {**START, 2: "&E长度:", 3: "&G角度:"},
    (2, 1): {0: "&A角点X:", 4: "&B角点Y:", 1: "&C对角X:", 5: "&D对角Y:", 2: "&E宽度:", 6: "&F高度:",
             3: "面积:"},
    (2, 2): {0: "&A起点X:", 4: "&B起点Y:", 1: "&C下点X:", 5: "&D下点Y:", 2: "点数:"},
    (2, 3): {0: "&A起点X:", 4: "&B起点Y:", 1: "&C下点X:", 5: "&D下点Y:", 2: "点数:"},
    (2, 4): {**START, 2: "&E边长:", 3: "&G角度:", 6: "边数:"},
    (3, 0): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C半径:"},
    (3, 1): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C直径:"},
    (3, 2): {0: "&A一点X:", 4: "&B一点Y:", 1: "&C二点X:", 5: "&D二点Y:", 2: "&E三点X:", 6: "&F三点Y:"},
    (3, 3): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C半径:", 3: "&G起始角:", 7: "&H终止角:"},
    (3, 4): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C长半轴:", 5: "&D短半轴:", 3: "&G旋转角:"},
    (3, 5): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C外半径:", 5: "环宽:"},
    (3, 6): {0: "&A圆心X:", 4: "&B圆心Y:", 1: "&C半径:", 5: "直径:"},
    (7, 2): START,
    (7, 5): {0: "&A箭头X:", 4: "&B箭头Y:", 1: "&C终点X:", 5: "&D终点Y:"},
    (8, 4): {3: "&G旋转角:"},
    (12, 8): {**START, 2: "&E长度:", 3: "&G角度:"},
}

GROUP_ICONS = ["sr%02d.png" % g for g in range(16)]


def q(text):
    return '"' + text + '"'


def write_gbk(rel, lines):
    path = os.path.join(ROOT, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


def rows_of(items, per_line):
    return [",".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]


def tool_tables():
    tips = []
    for g in range(16):
        names = SUBTOOLS.get(g, [])
        tips += [q(names[s] if s < len(names) else "") for s in range(12)]
    write_gbk("图标/sr30.txt", rows_of(tips, 12))
    write_gbk("图标/pc30.txt", rows_of([q(n) for n in GROUP_ICONS], 4))
    labels = []
    for g in range(16):
        for s in range(12):
            row = LABELS.get((g, s), {})
            labels += [q(row.get(k, "")) for k in range(12)]
    write_gbk("图标/sdlab.txt", rows_of(labels, 12))
    hints = []
    for g in range(13):
        names = HINTS.get(g, [])
        hints += [q(names[s] if s < len(names) else "") for s in range(12)]
    write_gbk("图标/帮助.txt", rows_of(hints, 12))
    write_gbk("图标/题目.ico", [",".join(q(t) for t in ["Zarn", "配电网工程", "设计绘图系统", "2008"])])


# The project overview the quantities tool writes into the frame. Items 1 to 4 hold nothing
# but their number and macro (the transformer item may say more): an item with nothing to
# tell is dropped and the items after it move up. The guy-wire line carries no number, so
# that it never leaves a gap in the numbering.
OVERVIEW = [
    "工程概况：",
    "1、&kV10",
    "2、&kV400",
    "3、&TQGK采用双杆式台架；",
    "4、&KYGK",
    "本工程新建拉线&LX组。",
]


def overview_template():
    write_gbk("图标/gcgk.txt", OVERVIEW)


# The substitution list of the text tool's sub-tool 7 ("文字替换"): one "old,new" pair a
# line. A page's text that reads exactly the old text gets the new one: the spellings a
# drawing collects from older drawings, other designers and typing on the canvas become
# the forms the material lists and the companions use.
SUBSTITUTIONS = [
    ("10KV", "10kV"), ("10kv", "10kV"), ("0.4KV", "0.4kV"), ("0.4kv", "0.4kV"), ("400v", "400V"),
    ("380v", "380V"), ("220v", "220V"),
    ("JKLYJ-10-70", "JKLYJ-10/70"), ("JKLYJ-10-95", "JKLYJ-10/95"), ("JKLYJ-10-120", "JKLYJ-10/120"),
    ("JKLYJ-10-150", "JKLYJ-10/150"), ("JKLYJ-10-185", "JKLYJ-10/185"), ("JKLYJ-10-240", "JKLYJ-10/240"),
    ("LGJ-50", "LGJ-50/8"), ("LGJ-70", "LGJ-70/10"), ("LGJ-95", "LGJ-95/20"), ("LGJ-120", "LGJ-120/20"),
    ("LGJ-150", "LGJ-150/25"), ("LGJ-185", "LGJ-185/30"), ("LGJ-240", "LGJ-240/30"),
    ("GJ35", "GJ-35"), ("GJ50", "GJ-50"),
    ("φ190*12m", "Φ190×12m"), ("Φ190*12m", "Φ190×12m"), ("φ190*15m", "Φ190×15m"), ("Φ190*15m", "Φ190×15m"),
    ("砼杆", "混凝土电杆"), ("水泥杆", "混凝土电杆"), ("变压器台", "柱上变压器台"), ("跌落保险", "跌落式熔断器"),
    ("避雷器", "氧化锌避雷器"),
]


def substitution_list():
    write_gbk("图标/文字替换.txt", [old + "," + new for old, new in SUBSTITUTIONS])


# --- drawing frames -------------------------------------------------------------------

class Frame:
    """Collects the records of one frame template in world units (0.01 mm, y up)."""

    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.records = []

    def polyline(self, pts, width=20):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        box = (min(xs), max(ys), max(xs), min(ys))
        self.records.append(dict(kind=1, text="", aux="", fill=1, lw=width, ls=0, color=0,
                                 points=[pts[0]] + pts, box=box, code=0))

    def rect(self, left, bottom, right, top, width=20):
        self.polyline([(left, top), (right, top), (right, bottom), (left, bottom), (left, top)], width)

    def line(self, x1, y1, x2, y2, width=20):
        self.polyline([(x1, y1), (x2, y2)], width)

    def text(self, s, cx, cy, height=350, code=0, left=None):
        units = sum(2 if ord(c) > 255 else 1 for c in s) or 3
        if not s.strip():
            s = "   "
        w = int(round(units * height * 0.5))
        h = height + 100
        x1 = int(round(cx - w / 2)) if left is None else left
        y1 = int(round(cy + h / 2))
        p = [(x1, y1), (x1, y1), (x1 + w, y1), (x1 + w, y1 - h), (x1, y1 - h),
             (w, -h), (0, 1), (0, 0), (height, 0), (0, 0)]
        self.records.append(dict(kind=5, text=s, aux="宋体", fill=1, lw=1, ls=0, color=0,
                                 points=p, box=(x1, y1, x1 + w, y1 - h), code=code))


TITLE_LABELS = ["设计单位", "工程名称", "审    定", "审    核", "制 图 人", "主要设计", "校    对",
                "设计证号", "工程阶段", "比    例", "日    期", "图    号"]


def draw_frame(frame, values):
    W, H = frame.width, frame.height
    frame.rect(0, 0, W, H, 20)                       # paper edge
    left, bottom, right, top = 2500, 500, W - 500, H - 500
    frame.rect(left, bottom, right, top, 70)         # drawing border
    # Title block: 180 mm x 40 mm at the lower right, five rows of 8 mm.
    tw, row = 18000, 800
    tl, tb = right - tw, bottom
    frame.rect(tl, tb, right, tb + 5 * row, 50)
    for r in range(1, 5):
        frame.line(tl, tb + r * row, right, tb + r * row)
    cols = [tl, tl + 2200, tl + 6000, tl + 8200, tl + 12000, tl + 14200, right]
    for x in cols[1:2]:
        frame.line(x, tb, x, tb + 5 * row)
    for x in cols[2:-1]:
        frame.line(x, tb, x, tb + 3 * row)
    mid = lambda a, b: (a + b) / 2
    rows_top = [tb + 4 * row, tb + 3 * row]          # 设计单位, 工程名称 span the block
    for i, y in enumerate(rows_top):
        frame.text(TITLE_LABELS[i], mid(cols[0], cols[1]), y + row / 2)
        frame.text(values[i], mid(cols[1], right), y + row / 2)
    grid = [[(2, 0), (5, 1), (8, 2)], [(3, 0), (6, 1), (9, 2)], [(4, 0), (7, 1), (10, 2)]]
    for r, cells in enumerate(grid):
        y = tb + (2 - r) * row + row / 2
        for label, c in cells:
            frame.text(TITLE_LABELS[label], mid(cols[2 * c], cols[2 * c + 1]), y)
            frame.text(values[label], mid(cols[2 * c + 1], cols[2 * c + 2]), y)
    # The project overview lands in this text (the quantities tool moves and fills it).
    frame.text("工程概况", 0, bottom + 2150, 350, code=10000, left=3600)


def head_records(frame):
    W, H = frame.width, frame.height
    box = (0, H, W, 0)
    n = len(frame.records) + 2
    corner = [(0, H), (0, H), (W, 0)]
    head = dict(kind=0, text=frame.name, aux="宋体", fill=1, lw=1, ls=n, color=0,
                points=corner + [(W // 2, H // 2)], box=box, code=0)
    block = dict(kind=20, text="图框", aux="宋体", fill=1, lw=1, ls=n - 1, color=0,
                 points=corner + [(W // 2, H // 2)], box=box, code=0)
    return [head, block] + frame.records


def record_text(r):
    pts = r["points"]
    header = [0, 0, r["code"], 0, 0, r["kind"], q(r["text"]), q(r["aux"]), r["fill"], r["lw"],
              r["ls"], r["color"], 0, len(pts) - 1, *r["box"]]
    lines = [",".join(str(v) for v in header)]
    flat = ["%d,%d" % p for p in pts]
    lines += rows_of(flat, 8)
    return lines


FRAMES = [("A3标准横放图框", 42000, 29700), ("A3标准竖放图框", 29700, 42000),
          ("A4标准横放图框", 29700, 21000), ("A4标准竖放图框", 21000, 29700)]

MACROS = ["&DWMC", "&PCMC", "&SDR", "&SHR", "&ZTR", "&ZYR", "&HDR", "&SJH", "&GCJD", "1:2000",
          "    年  月", "    "]
FILLED = ["XX电力勘察设计有限公司", "XX县XX年农网改造升级工程", " ", " ", " ", " ", " ", " ",
          "施工图设计", "1:2000", "    年  月", "    "]


def frames():
    for name, w, h in FRAMES:
        for folder, values in (("图框", MACROS), ("符号/1.常用", FILLED)):
            f = Frame(name, w, h)
            draw_frame(f, values)
            lines = []
            for r in head_records(f):
                lines += record_text(r)
            write_gbk(folder + "/" + name + ".mx", lines)


def title_block_data():
    # "cs.txt": the title-block fields Text8(0..7) and the stage, as the finished frames of
    # 符号/1.常用 carry them, so that 图框设置 opens with what the frames show.
    fields = [""] * 8
    fields[0] = FILLED[MACROS.index("&DWMC")]
    fields[7] = FILLED[MACROS.index("&PCMC")]
    write_gbk("cs.txt", fields + [FILLED[MACROS.index("&GCJD")]])


def library_defaults():
    # The roots of the template library proper write their own "Default" files
    # (tools/gen_template_library.py).
    for root, sub in (("符号", "1.常用"), ("图框", "")):
        write_gbk(root + "/Default", [sub])


if __name__ == "__main__":
    tool_tables()
    overview_template()
    substitution_list()
    frames()
    title_block_data()
    library_defaults()
