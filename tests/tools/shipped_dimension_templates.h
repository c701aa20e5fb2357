// The length dimension templates as the template library ships them under
// "标注/平直标注/": "尺寸标注.mx" and its variant "尺寸标注c.mx" for short lengths, whose
// arrowheads stand outside the extension lines. Tests read them as the library does.
#pragma once

#include "common/element_record_text.h"
#include "common/gbk.h"

#include <gtest/gtest.h>

inline const char* const kShippedPlain = R"(0,0,0,0,0,30,"尺寸标注",,1,1,7,0,0,4,0,122000,1000,121370
0,122000,0,122000,1000,121370,0,121350,1000,121350
0,0,0,0,0,1,"",,1,20,0,0,0,2,0,121700,0,121370
0,121370,0,121370,0,121700
0,0,0,0,0,1,"",,1,20,0,0,0,2,1000,121700,1000,121370
1000,121370,1000,121370,1000,121700
0,0,0,0,0,1,"",,1,20,0,0,0,2,0,121550,1000,121550
0,121550,0,121550,1000,121550
0,0,0,0,0,7,"",,0,10,0,0,0,4,0,121600,200,121500
0,121550,0,121550,200,121600,200,121500,0,121550
0,0,0,0,0,7,"",,0,10,0,0,0,4,800,121600,1000,121500
1000,121550,1000,121550,800,121500,800,121600,1000,121550
0,0,0,0,0,5,"a","宋体",1,1,0,0,0,9,425,122000,575,121600
425,122000,425,122000,575,122000,575,121600,425,121600,150,-400,0,1,0,0
300,0,0,0
)";
inline const char* const kShippedShort = R"(0,0,0,0,0,30,"尺寸标注c",,1,1,7,0,0,4,0,122000,1800,121370
0,122000,0,122000,1800,121370,400,121350,1400,121350
0,0,0,0,0,1,"",,1,20,0,0,0,2,400,121700,400,121370
400,121370,400,121370,400,121700
0,0,0,0,0,1,"",,1,20,0,0,0,2,1400,121700,1400,121370
1400,121370,1400,121370,1400,121700
0,0,0,0,0,1,"",,1,20,0,0,0,2,0,121550,1800,121550
0,121550,0,121550,1800,121550
0,0,0,0,0,7,"",,0,10,0,0,0,4,200,121600,400,121500
400,121550,400,121550,200,121500,200,121600,400,121550
0,0,0,0,0,7,"",,0,10,0,0,0,4,1400,121600,1600,121500
1400,121550,1400,121550,1600,121600,1600,121500,1400,121550
0,0,0,0,0,5,"a","宋体",1,1,0,0,0,9,825,122000,975,121600
825,122000,825,122000,975,122000,975,121600,825,121600,150,-400,0,1,0,0
300,0,0,0
)";

inline ElementList ReadShippedTemplate(const char* text) {
    GbkCodec codec;
    ItemReader in(codec.encode(QString::fromUtf8(text)));
    ElementList list;
    RecordFileState state;
    EXPECT_EQ(ReadElementRecords(in, list, 7, state, codec), RecordReadError::None);
    list.Count = 7;
    return list;
}

inline ElementList ShippedLengthTemplate(bool shortVariant) {
    return ReadShippedTemplate(shortVariant ? kShippedShort : kShippedPlain);
}
