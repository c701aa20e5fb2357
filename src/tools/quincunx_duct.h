// The quincunx duct (梅花管道): a centre hole, five or six outer holes around it that touch
// it and each other, and the protective duct that encloses them, drawn as circles at a
// fixed origin; the copy-and-place tool of the select group then places them.
#pragma once

#include "common/element_record.h"

#include <QString>

inline constexpr WorldPoint kQuincunxOrigin{3000, 116000};

struct QuincunxRequest {
    int outerChoice = 0;         // wkgs: entry 0 gives five outer holes, any other six
    QString diameterText = QStringLiteral("8");   // Text19(0): the centre hole in mm
    bool centreHole = true;      // kzt(0) "含中间小孔"
    bool enclosingDuct = true;   // kzt(1) "含外围保护管道"
};

struct QuincunxDuct {
    QString error;               // "输入直径不合法" or "输入直径超出范围[3,500]"; title "出错提示"
    int diameter = 0;            // the diameter as accepted (what Text19(0) then shows)
    ElementList circles;         // centre, outer holes, duct (as kept)
    BoxRect frame;               // the duct's box, the selection frame
    double angleStep = 0;        // the angle between outer holes
};

QuincunxDuct BuildQuincunxDuct(const QuincunxRequest& req);
