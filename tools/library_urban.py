"""Templates of urban and cable work and of 400 V service, besides the poles and lines of
library_content.py: ring-main units and box-type substations, fault indicators, cable
terminations and joints of every 10 kV cable size, service drops and the outgoing lines of
the JP cabinet, earthing rings, and the templates of "9.其它", the project modules and the
quota models.
"""
from library_content import GROUNDING, LINES, bill_list, equipment_list, line_list, material_list, number

# --- equipment placed on the plan -------------------------------------------------------------

# Outdoor ring-main units by their bays (incoming + outgoing), and an indoor unit of panels.
# (template name, main part, quantity, bays, metres of foundation channel)
RING_MAIN_UNITS = [
    ("环网箱HXGN15-12二进二出", ("环网箱", "HXGN15-12/630 二进二出", "台"), 1, 4, 5),
    ("环网箱HXGN15-12二进四出", ("环网箱", "HXGN15-12/630 二进四出", "台"), 1, 6, 7),
    ("环网箱HXGN15-12二进六出", ("环网箱", "HXGN15-12/630 二进六出", "台"), 1, 8, 9),
    ("环网柜HXGN-12二进四出", ("环网柜", "HXGN-12/630", "面"), 6, 6, 8),
]


def ring_main_unit_list(name, main, qty, bays, channel):
    indoor = main[0] == "环网柜"
    parts = [("基础槽钢", "[10", "m", channel), ("防火堵料", "有机", "kg", 10), ("电缆标志牌", "PVC 80×50", "块", bays)]
    if indoor:
        parts += [("接地扁钢", "-40×4", "kg", 20), ("设备标识牌", "不锈钢 300×200", "块", qty)]
        quotas = [("YX6-21", qty), ("YX6-25", channel / 10), ("YX9-2", 1)]
    else:
        parts += [("接地角钢", "∠50×5×2500", "根", 4), ("接地扁钢", "-40×4", "kg", 40),
                  ("设备标识牌", "不锈钢 300×200", "块", 1), ("警示牌", "止步 高压危险", "块", 1)]
        quotas = [("YX6-20", 1), ("YX6-25", channel / 10), ("YX9-2", 1), ("YX7-1", 4), ("YX7-2", 3.2), ("YX7-5", 1)]
    return equipment_list(name, main, qty, parts, quotas)


# (template name, kVA) of the European-style box-type substations.
BOX_SUBSTATIONS = [("箱式变电站YBM-10/0.4-400", 400), ("箱式变电站YBM-10/0.4-630", 630), ("箱式变电站YBM-10/0.4-800", 800)]


def box_substation_list(name, kva):
    parts = [("基础槽钢", "[10", "m", 8), ("接地角钢", "∠50×5×2500", "根", 6), ("接地扁钢", "-40×4", "kg", 80),
             ("防火堵料", "有机", "kg", 15), ("设备标识牌", "不锈钢 300×200", "块", 1), ("警示牌", "止步 高压危险", "块", 2)]
    quotas = [("YX6-5" if kva <= 630 else "YX6-6", 1), ("YX9-1", 1), ("YX6-25", 0.8), ("YX7-1", 6), ("YX7-2", 6.4),
              ("YX7-5", 1)]
    return material_list(name, ("箱式变电站", "YBM-10/0.4-%d" % kva, "台"), 1, parts, "T", quotas=quotas)


# Fault indicators: three on an overhead line (one per phase), one set on a cable.
FAULT_INDICATORS = [
    ("故障指示器CS-2F", ("故障指示器", "CS-2F", "只"), 3, [("YX6-22", 3)]),
    ("电缆故障指示器EKL4", ("电缆故障指示器", "EKL4", "套"), 1, [("YX6-22", 1)]),
]

# --- cable terminations and joints ------------------------------------------------------------

CABLE_SIZES = [model.split("×")[1] for model, *_ in LINES if model.startswith("YJV22-8.7/15-3×")]


def cable_accessories():
    """(folder kind, template name, material list) of the outdoor and indoor terminations and
    the joint of every 10 kV cable size."""
    out = []
    for s in CABLE_SIZES:
        outdoor = "10kV电缆户外终端头3×" + s
        out.append(("outdoor", outdoor, material_list(outdoor, ("电缆终端头", "WLS-10/3×" + s, "套"), 1, [
            ("电缆终端支架", "∠63×6×1500", "副", 1), ("电缆保护管", "Φ150钢管×3m", "根", 1), ("电缆抱箍", "Φ190", "副", 3),
            ("氧化锌避雷器", "HY5WS-17/50", "只", 3), ("绝缘穿刺线夹", "JJC-10/70-240", "只", 3),
            ("绝缘罩", "JYZ-10", "只", 3), ("接地引下线", "BV-35", "m", 8), ("电缆标志牌", "PVC 80×50", "块", 1),
        ], quotas=[("YX8-3", 1), ("YX6-12", 1), ("YX8-10", 0.3), ("YX3-12", 3)])))
        indoor = "10kV电缆户内终端头3×" + s
        out.append(("indoor", indoor, material_list(indoor, ("电缆终端头", "NLS-10/3×" + s, "套"), 1, [
            ("接地引下线", "BV-35", "m", 2), ("防火堵料", "有机", "kg", 2), ("电缆标志牌", "PVC 80×50", "块", 1),
        ], quotas=[("YX8-5", 1)])))
        joint = "10kV电缆中间接头3×" + s
        out.append(("joint", joint, material_list(joint, ("电缆中间接头", "JLS-10/3×" + s, "套"), 1, [
            ("电缆接头保护盒", "玻璃钢 1800×400", "个", 1), ("电缆标志桩", "C20 150×150×800", "个", 1),
            ("电缆标志牌", "PVC 80×50", "块", 2),
        ], quotas=[("YX8-6", 1)])))
    return out


# --- 400 V service ----------------------------------------------------------------------------

# Service drops from a pole to a house: a bundled conductor of two cores (one phase) or four
# (three phases), tapped off the line by piercing clamps, held by a strain clamp at each end
# and entering the house through a conduit. (template name, conductor, phases)
SERVICE_DROPS = [("接户线JKLYJ-1/2×16", "JKLYJ-1/2×16", 1), ("接户线JKLYJ-1/2×25", "JKLYJ-1/2×25", 1),
                 ("接户线JKLYJ-1/4×16", "JKLYJ-1/4×16", 3), ("接户线JKLYJ-1/4×25", "JKLYJ-1/4×25", 3)]


def service_drop_list(name, conductor, phases):
    cores = 2 if phases == 1 else 4
    parts = [("低压穿刺线夹", "KT-25", "只", cores), ("集束导线耐张线夹", "PA-25", "套", 2),
             ("接户线支架", "∠50×5×600", "副", 1), ("膨胀螺栓", "M12×120", "套", 2),
             ("进户线管", "PVC Φ32" if phases == 1 else "PVC Φ50", "m", 3)]
    return line_list(conductor, "集束绝缘导线", "千米", 1, False, name=name, parts=parts, quotas=[("YX5-16", 1)],
                     stringing=False)


# The cable from the JP cabinet of a station up its pole to the first low-voltage line:
# terminated at both ends, in a steel pipe up the pole, tapped onto the line by piercing clamps.
JP_OUTGOING = ["70", "120", "185", "240"]


def jp_outgoing_list(core):
    name = "JP柜出线YJV22-0.6/1-4×" + core
    parts = [("低压电缆终端头", "1kV-4×" + core, "套", 2), ("电缆保护管", "Φ100钢管×3m", "根", 1),
             ("电缆抱箍", "Φ190", "副", 2),
             ("绝缘穿刺线夹", "JJC-1/16-120" if int(core) <= 120 else "JJC-1/95-240", "只", 4)]
    return name, line_list("YJV22-0.6/1-4×" + core, "低压电力电缆", "千米", 1, False, name=name, parts=parts,
                           quotas=[("YX8-8", 2), ("YX8-10", 0.3)])


# --- others and modules -----------------------------------------------------------------

OTHERS = [
    ("接地装置E-4", "ground", None),
    ("电缆终端头YJV22-10", "cable_head", None),
    ("电缆分支箱DFW-12", "marker:分", (("电缆分支箱", "DFW-12/630", "台"), 1,
                                    [("电缆终端头", "NLS-10/3×240", "套", 3)] + GROUNDING, [("YX6-18", 1), ("YX8-5", 3)])),
    ("低压电缆分支箱DFX-1", "marker:分", (("低压电缆分支箱", "DFX-1/400", "台"), 1,
                                       [("低压电缆终端头", "1kV-4×120", "套", 4), ("接地引下线", "BV-35", "m", 6)],
                                       [("YX6-18", 1), ("YX8-8", 4)])),
    ("杆号牌及警示牌", "marker:牌", (("杆号牌", "搪瓷 320×260", "块"), 1,
                                 [("警示牌", "禁止攀登 高压危险", "块", 1), ("相位牌", "黄绿红", "套", 1)], [])),
    ("杆塔防撞墩", "marker:墩", (("杆塔防撞墩", "C25 Φ600×1200", "个"), 1,
                             [("反光警示贴", "红白 1000×200", "张", 2), ("防撞警示带", "黄黑 50mm", "卷", 1)], [])),
    ("线路标志桩", "marker:桩", (("线路标志桩", "C20 120×120×1000", "个"), 1, [], [])),
    ("防鸟装置", "marker:鸟", (("驱鸟器", "QN-1", "只"), 1, [("防鸟刺", "FNC-1", "只", 6)], [])),
    # Three rings, one per phase, where a line that has none is to be earthed for work.
    ("验电接地环YDH-10", "earth_ring", (("验电接地环", "YDH-10/50-240", "只"), 3, [], [("YX3-13", 3)])),
]

BILL_QUOTAS = {"接地装置E-4": [("YX7-1", 4), ("YX7-2", 3.6), ("YX7-5", 1)],
               "电缆终端头YJV22-10": [("YX8-3", 1), ("YX6-12", 1), ("YX8-10", 0.3)]}


def other_list(name, spec):
    if spec is None:
        return bill_list(name, BILL_QUOTAS.get(name, ()))
    main, qty, parts, quotas = spec
    return equipment_list(name, main, qty, parts, quotas)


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
    ("1.杆塔工程", "直线杆组立18m", ("YX2-15", "1"), [("YX1-1", 1), ("YX1-16", 7.3), ("YX2-2", 1), ("YX2-5", 1), ("YX3-1", 1)]),
    ("1.杆塔工程", "双回路直线杆组立18m", ("YX2-15", "1"), [("YX1-1", 1), ("YX1-16", 7.3), ("YX2-2", 1), ("YX2-5", 1),
                                                   ("YX3-4", 3)]),
    ("1.杆塔工程", "耐张杆组立12m", ("YX2-13", "1"), [("YX1-2", 1), ("YX1-8", 3.5), ("YX2-1", 1), ("YX2-5", 1), ("YX3-2", 1)]),
    ("1.杆塔工程", "钢管杆组立13m", ("YX2-20", "1"), [("YX1-2", 1), ("YX1-16", 14.9), ("YX2-21", 6.5), ("YX3-2", 1)]),
    ("1.杆塔工程", "低压直线杆组立10m", ("YX2-12", "1"), [("YX1-1", 1), ("YX1-8", 2.2), ("YX2-1", 1), ("YX3-6", 1)]),
    ("2.架线工程", "10kV绝缘线架设", ("YX5-2", "0.001*L"), []),
    ("2.架线工程", "钢芯铝绞线架设", ("YX5-5", "0.001*L"), []),
    ("2.架线工程", "低压绝缘线架设", ("YX5-10", "0.001*L"), []),
    ("2.架线工程", "低压接户线", ("YX5-16", "1"), []),
    ("2.架线工程", "跨越公路", ("YX5-20", "1"), []),
    ("3.设备安装", "杆上变台200kVA", ("YX6-2", "1"), [("YX6-11", 1), ("YX6-12", 1), ("YX6-15", 1), ("YX9-1", 1),
                                                     ("YX7-1", 4), ("YX7-5", 1)]),
    ("3.设备安装", "柱上断路器安装", ("YX6-8", "1"), [("YX6-12", 2), ("YX9-2", 1), ("YX7-1", 4)]),
    ("3.设备安装", "箱式变电站630kVA", ("YX6-5", "1"), [("YX9-1", 1), ("YX6-25", 0.8), ("YX7-1", 6), ("YX7-5", 1)]),
    ("3.设备安装", "环网箱安装", ("YX6-20", "1"), [("YX9-2", 1), ("YX6-25", 0.7), ("YX7-1", 4), ("YX7-5", 1)]),
    ("3.设备安装", "故障指示器安装", ("YX6-22", "3"), []),
    ("4.拉线接地", "普通拉线", ("YX4-1", "1"), [("YX1-20", 1.2), ("YX2-8", 1)]),
    ("4.拉线接地", "普通拉线GJ-70", ("YX4-2", "1"), [("YX1-20", 1.5), ("YX2-8", 1)]),
    ("4.拉线接地", "接地装置", ("YX7-1", "4"), [("YX7-2", 3), ("YX7-5", 1)]),
    ("5.电缆工程", "10kV电缆敷设", ("YX8-2", "0.01*L"), []),
    ("5.电缆工程", "10kV电缆户外终端头", ("YX8-3", "1"), [("YX6-12", 1)]),
    ("5.电缆工程", "10kV电缆户内终端头", ("YX8-5", "1"), []),
    ("5.电缆工程", "10kV电缆中间接头", ("YX8-6", "1"), []),
]


def quota_list(name, main, entries):
    fields = [name, "普通土", "", main[0], "D" + main[1], "0"]
    fields += ["%s[D%s" % (bh, number(q)) for bh, q in entries]
    return ",".join(fields)

