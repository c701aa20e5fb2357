"""Prints a workbook as JSON for the companion tests: per sheet its cells (value and number
format), merged ranges, column widths, row heights, page setup and fonts of the cells."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            cells[c.coordinate] = {
                "value": c.value, "format": c.number_format, "bold": bool(c.font.b),
                "font": c.font.name, "size": c.font.sz, "rotation": c.alignment.textRotation,
                "halign": c.alignment.horizontal, "border": c.border.left.style,
            }
    widths = {k: v.width for k, v in ws.column_dimensions.items() if v.width}
    heights = {str(k): v.height for k, v in ws.row_dimensions.items() if v.height}
    out.append({
        "name": ws.title, "cells": cells,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": widths, "heights": heights,
        "orientation": ws.page_setup.orientation, "paper": ws.page_setup.paperSize,
        "margins": [ws.page_margins.left, ws.page_margins.right, ws.page_margins.top, ws.page_margins.bottom],
        "center": bool(ws.print_options.horizontalCentered),
        "max_row": ws.max_row, "max_col": get_column_letter(ws.max_column),
    })
json.dump(out, sys.stdout, ensure_ascii=False)
