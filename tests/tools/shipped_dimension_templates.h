// The length dimension templates as the program ships them under "标注/平直标注/":
// "尺寸标注.mx" and its variant "尺寸标注c.mx" for short lengths, whose arrowheads stand
// outside the extension lines. Tests read the shipped files as the library does.
#pragma once

#include "common/element_record_text.h"
#include "common/gbk.h"

#include <QFile>
#include <gtest/gtest.h>

inline ElementList ShippedLengthTemplate(bool shortVariant) {
    const QString path = QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/标注/平直标注/") +
                         (shortVariant ? QStringLiteral("尺寸标注c.mx") : QStringLiteral("尺寸标注.mx"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    GbkCodec codec;
    ItemReader in(f.readAll());
    ElementList list;
    RecordFileState state;
    EXPECT_EQ(ReadElementRecords(in, list, 7, state, codec), RecordReadError::None);
    list.Count = 7;
    return list;
}
