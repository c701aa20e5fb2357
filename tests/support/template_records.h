// Records of the library's template files, for tests that write one: the two heads every
// template starts with, and the connecting line of a line model or label.
#pragma once

#include "common/element_record.h"

#include <QString>

// The file head over frame, with its insertion point and `records` records after it, then
// the template head: the same frame, carrying the material list, over one record fewer.
inline ElementList TemplateFileHeads(BoxRect frame, WorldPoint insertion, const QString& material, int records) {
    ElementList l;
    ElementRecord head;
    head.Kind = ElementKind::HeaderRecord;
    head.LineStyle = std::int16_t(records);
    head.Points = {{frame.Left, frame.Top}, {frame.Left, frame.Top}, {frame.Right, frame.Bottom}, insertion};
    head.Box = frame;
    l.append(head);
    ElementRecord group = head;
    group.Kind = ElementKind::TemplateHead;
    group.Text = material;
    group.LineStyle = std::int16_t(records - 1);
    l.append(group);
    return l;
}

// The connecting line of a line model or label, from the origin to (length, 0).
inline ElementRecord ConnectingLine(int length, int width) {
    ElementRecord wire;
    wire.Kind = ElementKind::Line;
    wire.Role = ElementRole::ConnectingLine;
    wire.LineWidth = std::int16_t(width);
    wire.Points = {{0, 0}, {0, 0}, {length, 0}};
    wire.Box = {0, 0, length, 0};
    return wire;
}
