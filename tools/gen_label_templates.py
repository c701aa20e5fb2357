#!/usr/bin/env python3
"""Writes the label styles of the multi-line tool under data/元素/8.标注: templates
"标注<style>.mx" whose head carries the line's material list, whose first text is the line
model (role 5, set into the gap of the line) and whose span text "50M" (role 3) takes the
length of the segment. The line runs through the gap at 4/9 of the head's height, between
the two texts.

Every file is GBK with CR LF line ends, as the program reads them. Run from anywhere:
    python3 tools/gen_label_templates.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

MODEL = "JKLYJ-10/70"
MATERIAL = "JKLYJ-10/70,,,DX010,3*L,0"

# (style name, text height in world units)
STYLES = [("常规", 300), ("常规小字", 250)]


def q(text):
    return '"' + text + '"'


def text_record(s, left, top, height, role):
    w = len(s) * height // 2
    h = height + 100
    pts = [(left, top), (left, top), (left + w, top), (left + w, top - h), (left, top - h),
           (w, -h), (0, 1), (0, 0), (height, 0), (0, 0)]
    return dict(kind=5, role=role, text=s, aux="宋体", lw=1, ls=0, points=pts,
                box=(left, top, left + w, top - h))


def label(height):
    h = height + 100
    model = text_record(MODEL, 0, h, height, 5)
    length_top = -height // 2
    span = text_record("50M", 0, length_top, height, 3)
    left, top = 0, h
    right = model["box"][2]
    bottom = span["box"][3]
    box = (left, top, right, bottom)
    through = bottom + (top - bottom) * 4 // 9      # where the line runs through the gap
    corner = [(left, top), (left, top), (right, bottom)]
    head = dict(kind=0, role=0, text="", aux="宋体", lw=1, ls=4, points=corner + [(left, through)], box=box)
    group = dict(kind=10, role=0, text=MATERIAL, aux="", lw=1, ls=3, points=corner + [(left, through)], box=box)
    return [head, group, model, span]


def record_text(r):
    pts = r["points"]
    header = [0, 0, 0, r["role"], 0, r["kind"], q(r["text"]), q(r["aux"]), 1, r["lw"], r["ls"], 0, 0,
              len(pts) - 1, *r["box"]]
    lines = [",".join(str(v) for v in header)]
    flat = ["%d,%d" % p for p in pts]
    lines += [",".join(flat[i:i + 8]) for i in range(0, len(flat), 8)]
    return lines


def main():
    folder = os.path.join(ROOT, "元素", "8.标注")
    os.makedirs(folder, exist_ok=True)
    for name, height in STYLES:
        records = label(height)
        records[0]["text"] = "标注" + name
        lines = []
        for r in records:
            lines += record_text(r)
        with open(os.path.join(folder, "标注" + name + ".mx"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


if __name__ == "__main__":
    main()
